/*
 * Keeps a linear glide as a per-sample step and a count of samples left. advance moves it by whole
 * blocks and lands exactly on the target when the count runs out, so each block ramps from get_beg
 * to get_cur.
 */
#include "dsp/effects/rirev/BlockRamp.h"

namespace mfx
{
namespace pi
{
namespace rirev
{

void BlockRamp::set_target(float target)
{
    _target = target;
    _step = (target - _cur) * _inv_len;
    _remaining = _len;
}

void BlockRamp::set_length(int len)
{
    if (len == _len)
    {
        return;
    }
    _len = len;
    _inv_len = 1.0f / float(len);
    // Only a running glide is re-timed, with its step recomputed from the current value.
    if (_remaining > 0 && _step != 0)
    {
        _step = (_target - _cur) * _inv_len;
        _remaining = len;
    }
}

void BlockRamp::advance(int nbr_spl)
{
    _beg = _cur;
    if (_remaining > 0)
    {
        _cur += float(nbr_spl) * _step;
        _remaining -= nbr_spl;
        if (_remaining <= 0)
        {
            _remaining = 0;
            _step = 0;
            _cur = _target;
        }
    }
}

void BlockRamp::jump_to(float val)
{
    _beg = val;
    _cur = val;
    _target = val;
    _step = 0;
    _remaining = 0;
}

} // namespace rirev
} // namespace pi
} // namespace mfx
