/*
 * Moves a value linearly to its target with a per-sample step fixed by set_target, and snaps once
 * the target is reached or passed.
 */
#include "dsp/effects/dly1/Glide.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace dly1
{

void Glide::set_time(double time)
{
    _time = time;
    update_inv_len();
}

void Glide::set_sample_freq(double sample_freq)
{
    _step *= _sample_freq / sample_freq;
    _sample_freq = sample_freq;
    update_inv_len();
}

void Glide::set_target(double val)
{
    // A zero glide time jumps straight to the new value.
    if (_time == 0)
    {
        _start = val;
        _target = val;
        _cur = val;
        _step = 0;
        return;
    }
    const double step_new = (val - _cur) * _inv_len;
    const bool running = (_start != _target);
    // Example: stepping +0.01 towards 1, a new target of 1.2 from 0.5 would give +0.7 / len. If
    // that is not faster, the old step is kept.
    const bool keep = running && step_new * _step > 0 && std::fabs(step_new) <= std::fabs(_step);
    if (!keep)
    {
        _step = step_new;
    }
    _start = _cur;
    _target = val;
}

void Glide::advance(int nbr_spl)
{
    if (_step == 0)
    {
        return;
    }
    _cur += _step * nbr_spl;
    // The product is non-negative once _cur has reached or passed the target, whichever the
    // direction.
    if ((_cur - _target) * _step >= 0)
    {
        snap();
    }
}

void Glide::snap()
{
    _start = _target;
    _cur = _target;
    _step = 0;
}

void Glide::update_inv_len()
{
    _inv_len = (_time > 0) ? 1 / (_time * _sample_freq) : 0;
}

} // namespace dly1
} // namespace pi
} // namespace mfx
