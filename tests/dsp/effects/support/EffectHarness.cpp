/*
 * Feeds a plug-in the way its host would. reset sizes one buffer per channel to the maximum block
 * length and keeps pointer lists to those buffers. process then splits the input into blocks,
 * copies each block into the source buffers, calls the plug-in and appends the destination buffers
 * to the output. reset must come before any processing, since the buffers and pointer lists are
 * built there. Each plug-in call is bracketed by reads of the global allocation count.
 */
#include "dsp/effects/support/EffectHarness.h"

#include "dsp/effects/support/AllocCounter.h"
#include "mfx/piapi/ParamDescInterface.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace ondrix_test
{

EffectHarness::EffectHarness(mfx::piapi::PluginInterface& plugin, int nbr_src, int nbr_dst, int nbr_sc)
: _plugin(plugin)
, _nbr_src(nbr_src)
, _nbr_dst(nbr_dst)
, _nbr_sc(nbr_sc)
{
}

mfx::piapi::EventTs EffectHarness::make_param_event(int index, float nrm)
{
    mfx::piapi::EventTs evt;
    evt._type = mfx::piapi::EventType_PARAM;
    evt._evt._param = { mfx::piapi::ParamCateg_GLOBAL, index, nrm };
    return evt;
}

mfx::piapi::EventTs EffectHarness::make_param_event_nat(const mfx::piapi::PluginDescInterface& desc, int index, double nat)
{
    const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    return make_param_event(index, float(param.conv_nat_to_nrm(nat)));
}

mfx::piapi::EventTs EffectHarness::make_reset_event(bool no_ramp, bool clear)
{
    mfx::piapi::EventTs evt;
    evt._type = mfx::piapi::EventType_RESET;
    evt._evt._reset = { no_ramp, clear };
    return evt;
}

int EffectHarness::reset(double sample_freq, int max_len)
{
    // Each buffer holds max_len samples, and process_block copies without checking, so no block
    // may be longer than this max_len. Side-chain buffers come after the sources in the same
    // array.
    _src_buf_list.assign(_nbr_src + _nbr_sc, Buffer(max_len));
    _dst_buf_list.assign(_nbr_dst, Buffer(max_len));
    _src_ptr_list.clear();
    for (Buffer& buf : _src_buf_list)
    {
        _src_ptr_list.push_back(buf.data());
    }
    _dst_ptr_list.clear();
    for (Buffer& buf : _dst_buf_list)
    {
        _dst_ptr_list.push_back(buf.data());
    }
    // The plug-in writes the latency through this reference; -1 is returned if it leaves the value
    // untouched.
    int latency = -1;
    _plugin.reset(sample_freq, max_len, latency);
    return latency;
}

Signal EffectHarness::process(const Signal& in, int blk_len, const std::vector<mfx::piapi::EventTs>& events)
{
    // The length comes from channel 0. For example, 1000 samples with blk_len 256 give blocks of
    // 256, 256, 256 and 232.
    const int len = int(in[0].size());
    std::vector<int> blk_len_list;
    for (int pos = 0; pos < len; pos += blk_len)
    {
        blk_len_list.push_back(std::min(blk_len, len - pos));
    }
    return process_blocks(in, blk_len_list, events);
}

Signal EffectHarness::process_blocks(const Signal& in, const std::vector<int>& blk_len_list,
                                     const std::vector<mfx::piapi::EventTs>& events)
{
    Signal out(_nbr_dst);
    int pos = 0;
    for (std::size_t i = 0; i < blk_len_list.size(); ++i)
    {
        // A single empty list, so blocks after the first get no events without building a vector
        // each time.
        static const std::vector<mfx::piapi::EventTs> no_event;
        process_block(in, out, pos, blk_len_list[i], (i == 0) ? events : no_event);
        pos += blk_len_list[i];
    }
    return out;
}

void EffectHarness::process_block(const Signal& in, Signal& out, int pos, int len,
                                  const std::vector<mfx::piapi::EventTs>& events)
{
    for (int chn = 0; chn < _nbr_src + _nbr_sc; ++chn)
    {
        std::copy_n(in[chn].begin() + pos, len, _src_buf_list[chn].begin());
    }
    _evt_ptr_list.clear();
    for (const mfx::piapi::EventTs& evt : events)
    {
        _evt_ptr_list.push_back(&evt);
    }

    mfx::piapi::ProcInfo proc;
    proc._dst_buf_arr = _dst_ptr_list.data();
    proc._src_buf_arr = _src_ptr_list.data();
    proc._src_chn_count = _nbr_src;
    proc._dst_chn_count = _nbr_dst;
    proc._spl_count = len;
    proc._event_arr = _evt_ptr_list.data();
    proc._event_count = int(_evt_ptr_list.size());
    proc._sc_chn_count = _nbr_sc;
    // Only the plug-in call lies between the two reads; the harness's own appends to out happen
    // afterwards and are not charged to it.
    const long nbr_alloc_beg = AllocCounter::get_count();
    _plugin.process_block(proc);
    _nbr_alloc_in_process += AllocCounter::get_count() - nbr_alloc_beg;

    for (int chn = 0; chn < _nbr_dst; ++chn)
    {
        out[chn].insert(out[chn].end(), _dst_buf_list[chn].begin(), _dst_buf_list[chn].begin() + len);
    }
}

} // namespace ondrix_test
