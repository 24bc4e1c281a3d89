#include "dsp/effects/common/SlewLimiter.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace common
{

void SlewLimiter::set_sample_freq(float sample_freq)
{
    _sample_freq = sample_freq;
    update_steps();
}

void SlewLimiter::set_rates(float rise, float fall)
{
    _rate_rise = rise;
    _rate_fall = fall;
    update_steps();
}

void SlewLimiter::process_block(float* dst, const float* src, int nbr_spl)
{
    float y = _state;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // When the input lies below the fall bound, that bound wins.
        y = std::max(std::min(src[pos], y + _step_rise), y - _step_fall);
        dst[pos] = y;
    }
    _state = y;
}

void SlewLimiter::update_steps()
{
    _step_rise = _rate_rise / _sample_freq;
    _step_fall = _rate_fall / _sample_freq;
}

} // namespace common
} // namespace pi
} // namespace mfx
