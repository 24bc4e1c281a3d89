/*
 * Converts the per-second constants of the curves into per-sample steps at the given rate.
 * Clearing zeroes only the running states and keeps the settings.
 */
#include "dsp/effects/common/ShaperState.h"

#include "dsp/effects/common/FilterDesign.h"

namespace mfx
{
namespace pi
{
namespace common
{

namespace
{

constexpr double kMsTime = 0.001;          // s
constexpr float kBounceGravity = 2500000;  // per s^2
constexpr float kBounceRiseLimit = 2000;   // per s

} // namespace

ShaperState::ShaperState()
{
    // Gives valid coefficients before any call to set_sample_freq.
    set_sample_freq(44100);
}

void ShaperState::set_sample_freq(float sample_freq)
{
    _ms_coef = FilterDesign::one_pole_coef(sample_freq, kMsTime);
    _attract.set_sample_freq(sample_freq);
    _rand_walk.set_sample_freq(sample_freq);
    // At 44100 Hz, gravity is about 0.0013 per sample squared and the rise limit about 0.045 per
    // sample.
    _bounce_gravity = kBounceGravity / (sample_freq * sample_freq);
    _bounce_rise_limit = kBounceRiseLimit / sample_freq;
}

void ShaperState::clear_buffers()
{
    _ms_state = 0;
    _attract.clear_buffers();
    _rand_walk.clear_buffers();
    _bounce_pos = 0;
    _bounce_speed = 0;
    _bounce_prev_x = 0;
}

} // namespace common
} // namespace pi
} // namespace mfx
