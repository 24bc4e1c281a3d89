/*
 * Holds one normalised parameter that moves in linear ramps. set_val picks the target and a
 * per-sample step from the ramp time and sample rate. process_block advances the ramp by whole
 * blocks, records the block's begin and end values, and notifies observers when they move.
 */
#include "mfx/pi/ParamState.h"

#include <cmath>

namespace mfx
{
namespace pi
{

void ParamState::set_desc(const piapi::ParamDescInterface& desc)
{
    _desc_ptr = &desc;
}

const piapi::ParamDescInterface& ParamState::use_desc() const
{
    return *_desc_ptr;
}

void ParamState::set_ramp_time(double seconds)
{
    _ramp_time = seconds;
    update_step_factor();
}

void ParamState::set_sample_freq(double sample_freq)
{
    _sample_freq = sample_freq;
    update_step_factor();
}

void ParamState::set_val(double nrm)
{
    if (_ramp_time == 0)
    {
        _ramp_beg = nrm;
        _target = nrm;
        _current = nrm;
        _step = 0;
    }
    else
    {
        // The step covers the distance in ramp-time samples: a 0.01 s ramp at 48 kHz is 480
        // samples, so going 0 to 0.48 steps by 0.001.
        const double step_new = (nrm - _current) * _step_factor;
        // A ramp never slows down while its target moves further or back in
        // the same direction; it speeds up or turns round at once.
        const bool ramp_running = (_target != _ramp_beg);
        if (!ramp_running || step_new * _step <= 0 || std::fabs(step_new) > std::fabs(_step))
        {
            _step = step_new;
        }
        _ramp_beg = _current;
        _target = nrm;
    }
    _notif.notify_observers();
}

void ParamState::jump_to_target()
{
    _ramp_beg = _target;
    _current = _target;
    _val_blk_beg = _target;
    _val_blk_end = _target;
    _step = 0;
}

bool ParamState::process_block(int nbr_spl)
{
    if (_step != 0)
    {
        _val_blk_beg = _current;
        _current += _step * nbr_spl;
        // A product of zero or more means the target was reached or passed. For example, 0.9 +
        // 0.001 * 200 gives 1.1 past a target of 1, so the value is clamped to 1.
        if ((_current - _target) * _step >= 0)
        {
            _current = _target;
            _ramp_beg = _target;
            _step = 0;
        }
        _val_blk_end = _current;
        _notif.notify_observers();
    }
    else
    {
        _val_blk_end = _target;
        // Once the value is settled, observers hear only the first block whose start value
        // changes.
        if (_val_blk_beg != _target)
        {
            _val_blk_beg = _target;
            _notif.notify_observers();
        }
    }
    return _val_blk_end != _val_blk_beg;
}

void ParamState::update_step_factor()
{
    const double len = _ramp_time * _sample_freq;
    // A zero length gives an infinite factor instead of a division by zero.
    _step_factor = (len > 0) ? 1 / len : std::numeric_limits<double>::infinity();
}

} // namespace pi
} // namespace mfx
