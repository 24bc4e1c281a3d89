#include "dsp/effects/distpwm/PulseGen.h"

namespace mfx
{
namespace pi
{
namespace distpwm
{

void PulseGen::clear_buffers()
{
    _armed = false;
    _t = 0;
    _x1 = 0;
}

float PulseGen::process_sample(float x)
{
    float e = LEVEL;
    if (_armed)
    {
        if (x < -THRESHOLD)
        {
            _armed = false;
        }
    }
    else if (x > THRESHOLD)
    {
        _armed = true;
        // Time since the crossing, and the rising edge spread over this sample
        _t = (x - THRESHOLD) / (x - _x1);
        e = 2 * LEVEL * _t - LEVEL;
    }

    const float u = _t - _width;
    if (u >= 0 && u <= 1)
    {
        e += (-LEVEL - e) * u;
        _t = NO_PULSE;
    }
    else if (u > 1)
    {
        e = -LEVEL;
    }

    _x1 = x;
    _t += 1;
    return e;
}

} // namespace distpwm
} // namespace pi
} // namespace mfx
