// Drives a library effect as the engine does: aligned channel buffers,
// blocks with their events, side-chain buffers after the sources.
#pragma once

#include "fstb/AllocAlign.h"
#include "mfx/piapi/EventTs.h"
#include "mfx/piapi/PluginDescInterface.h"
#include "mfx/piapi/PluginInterface.h"

#include <vector>

namespace ondrix_test
{

// Channels of samples
using Signal = std::vector<std::vector<float>>;

class EffectHarness
{
public:
    EffectHarness(mfx::piapi::PluginInterface& plugin, int nbr_src = 2, int nbr_dst = 2, int nbr_sc = 0);

    static mfx::piapi::EventTs make_param_event(int index, float nrm);
    // The value in natural units, converted by the effect's descriptor.
    static mfx::piapi::EventTs make_param_event_nat(const mfx::piapi::PluginDescInterface& desc, int index, double nat);
    static mfx::piapi::EventTs make_reset_event(bool no_ramp, bool clear);

    // Returns the latency.
    int reset(double sample_freq, int max_len);

    // in holds the source channels, then the side-chain channels. The
    // events go with the first block; the last block may be shorter.
    Signal process(const Signal& in, int blk_len, const std::vector<mfx::piapi::EventTs>& events = {});
    Signal process_blocks(const Signal& in, const std::vector<int>& blk_len_list,
                          const std::vector<mfx::piapi::EventTs>& events = {});

    // Allocations made inside the effect's processing calls so far.
    long get_nbr_alloc_in_process() const { return _nbr_alloc_in_process; }

private:
    using Buffer = std::vector<float, fstb::AllocAlign<float, 16>>;

    void process_block(const Signal& in, Signal& out, int pos, int len,
                       const std::vector<mfx::piapi::EventTs>& events);

    mfx::piapi::PluginInterface& _plugin;
    int _nbr_src;
    int _nbr_dst;
    int _nbr_sc;
    std::vector<Buffer> _src_buf_list;  // Sources, then side chains
    std::vector<Buffer> _dst_buf_list;
    std::vector<const float*> _src_ptr_list;
    std::vector<float*> _dst_ptr_list;
    std::vector<const mfx::piapi::EventTs*> _evt_ptr_list;
    long _nbr_alloc_in_process = 0;
};

// A parameter event in the natural units of the effect that Desc describes
template <class Desc>
mfx::piapi::EventTs nat_event_for(int index, double nat)
{
    return EffectHarness::make_param_event_nat(Desc(), index, nat);
}

} // namespace ondrix_test
