/*
 * Once per block, handle_msg turns pending requests into the block's flags, then applies reset and
 * parameter events to the shared state set. The flags hold until the next call.
 */
#include "mfx/pi/ParamProcSimple.h"

#include "mfx/pi/ParamStateSet.h"
#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/ProcInfo.h"

namespace mfx
{
namespace pi
{

ParamProcSimple::ParamProcSimple(ParamStateSet& state_set)
: _state_set_ptr(&state_set)
{
}

void ParamProcSimple::handle_msg(const piapi::ProcInfo& proc)
{
    // Requests made since the last block become this block's flags and are consumed here.
    _skip_ramp_flag = _req_skip_ramp_flag;
    _clear_buf_flag = _req_clear_buf_flag;
    _req_skip_ramp_flag = false;
    _req_clear_buf_flag = false;

    for (int i = 0; i < proc._event_count; ++i)
    {
        const piapi::EventTs& evt = *proc._event_arr[i];
        if (evt._type == piapi::EventType_RESET)
        {
            // A reset event can only raise a flag; it never clears a request that is already set.
            _skip_ramp_flag = _skip_ramp_flag || evt._evt._reset._no_ramp;
            _clear_buf_flag = _clear_buf_flag || evt._evt._reset._clear_buf;
        }
        else if (evt._type == piapi::EventType_PARAM)
        {
            // Every parameter is global: the event's category is not used.
            // An index outside the effect's parameters is ignored.
            const int index = evt._evt._param._index;
            if (index >= 0 && index < _state_set_ptr->get_nbr_param())
            {
                _state_set_ptr->set_val(index, evt._evt._param._val);
            }
        }
    }

    // Ramps are skipped after every value is written, so this block's new values jump too.
    if (_skip_ramp_flag)
    {
        _state_set_ptr->skip_ramps();
    }
}

void ParamProcSimple::request_ramp_skip()
{
    _req_skip_ramp_flag = true;
}

bool ParamProcSimple::is_ramp_skipped() const
{
    return _skip_ramp_flag;
}

bool ParamProcSimple::is_clear_requested() const
{
    return _clear_buf_flag;
}

} // namespace pi
} // namespace mfx
