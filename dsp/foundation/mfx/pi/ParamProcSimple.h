// Applies the parameter and reset events of a block to a parameter state set.
#pragma once

namespace mfx
{
namespace piapi
{
class ProcInfo;
}

namespace pi
{

class ParamStateSet;

class ParamProcSimple
{
public:
    explicit ParamProcSimple(ParamStateSet& state_set);

    // Applies the events in array order; all take effect at the block start.
    void handle_msg(const piapi::ProcInfo& proc);
    // The next block applies its changes without ramps.
    void request_ramp_skip();

    // Flags of the current block, valid after handle_msg.
    bool is_ramp_skipped() const;
    bool is_clear_requested() const;

private:
    ParamStateSet* _state_set_ptr;
    bool _skip_ramp_flag = false;
    bool _clear_buf_flag = false;
    bool _req_skip_ramp_flag = false;
    bool _req_clear_buf_flag = false;
};

} // namespace pi
} // namespace mfx
