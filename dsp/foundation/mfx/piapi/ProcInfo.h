// Arguments of one processing call. The caller owns every buffer and event;
// they are valid during the call only. Inputs and outputs do not overlap.
#pragma once

namespace mfx
{
namespace piapi
{

class EventTs;

class ProcInfo
{
public:
    float* const* _dst_buf_arr = nullptr;        // One buffer per destination channel
    const float* const* _src_buf_arr = nullptr;  // One buffer per source channel
    int _src_chn_count = 0;
    int _dst_chn_count = 0;
    int _spl_count = 0;  // 1 to the max_buf_len of the last reset
    const EventTs* const* _event_arr = nullptr;  // Sorted by ascending timestamp
    int _event_count = 0;
    // Side-chain buffers that follow the source buffers in _src_buf_arr.
    int _sc_chn_count = 0;
};

} // namespace piapi
} // namespace mfx
