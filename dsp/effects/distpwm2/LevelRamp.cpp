#include "dsp/effects/distpwm2/LevelRamp.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

namespace
{

// The ramp keeps the length it has at 44.1 kHz whatever the rate.
constexpr double kRampLen = 4410;

} // namespace

void LevelRamp::set_target(double val)
{
    const double step_new = (val - _cur) / kRampLen;
    const bool at_rest = (_start == _target);
    if (at_rest || step_new * _step < 0 || std::fabs(step_new) > std::fabs(_step))
    {
        _step = step_new;
    }
    _start = _cur;
    _target = val;
}

void LevelRamp::advance(int nbr_spl)
{
    _blk_beg = float(_cur);
    if (_step != 0)
    {
        _cur += _step * nbr_spl;
        if ((_cur - _target) * _step >= 0)
        {
            _cur = _target;
            _start = _target;
            _step = 0;
        }
    }
    _blk_end = float(_cur);
    _active = (_blk_beg != 0 || _blk_beg != _blk_end);
}

void LevelRamp::snap()
{
    _cur = _target;
    _start = _target;
    _step = 0;
    _active = false;
}

} // namespace distpwm2
} // namespace pi
} // namespace mfx
