/*
 * Implements a one-parameter gain plug-in for tests. The descriptor owns the parameter set, and
 * the plug-in builds its parameter state from it. Each block passes the events to the parameter
 * processor, advances the smoothed state by the block length, and, when the change flag is raised,
 * reads the block's start and end gain. It then multiplies the audio by a linear ramp between the
 * two. Two counters record gain recomputations and blocks that carry a clear request, for tests to
 * read back.
 */
#include "dsp/support/TestGain.h"

#include "mfx/pi/param/TplLin.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <memory>

namespace ondrix_test
{

TestGainDesc::TestGainDesc()
: _desc_set(Param_NBR_ELT, 0)
{
    // Linear range 0 to 2, shown with two decimals.
    auto gain = std::make_shared<mfx::pi::param::TplLin>(0, 2, "Gain\nG", "x", 0, "%.2f");
    _desc_set.put_glob_param(Param_GAIN, gain);
}

const mfx::pi::ParamDescSet& TestGainDesc::use_desc_set() const
{
    return _desc_set;
}

mfx::piapi::PluginDescInfo TestGainDesc::do_get_info() const
{
    return { "testgain", "Test gain\nGain", { "test" } };
}

void TestGainDesc::do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const
{
    nbr_i = 1;
    nbr_o = 1;
    nbr_s = 0;
}

bool TestGainDesc::do_prefer_stereo() const
{
    return false;
}

int TestGainDesc::do_get_nbr_param(mfx::piapi::ParamCateg categ) const
{
    return _desc_set.get_param_count(categ);
}

const mfx::piapi::ParamDescInterface& TestGainDesc::do_get_param_info(mfx::piapi::ParamCateg categ, int index) const
{
    return _desc_set.access_param(categ, index);
}

TestGain::TestGain()
: _param_proc(_state_set)
{
    const mfx::pi::ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(mfx::piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, TestGainDesc::Param_GAIN, TestGainDesc::kGainDefault);
    // The flag is raised whenever the gain parameter changes, and block processing reads it to
    // decide whether to recompute the ramp.
    _state_set.use_notif(TestGainDesc::Param_GAIN).add_observer(_param_change_flag);
    // Changes glide over 10 ms rather than jumping.
    _state_set.set_smoothing_time(TestGainDesc::Param_GAIN, kSmoothingTime);
}

const TestGainDesc& TestGain::use_desc() const
{
    return _desc;
}

int TestGain::get_nbr_gain_updates() const
{
    return _nbr_gain_updates;
}

int TestGain::get_nbr_clears() const
{
    return _nbr_clears;
}

mfx::piapi::PluginInterface::State TestGain::do_get_state() const
{
    return _state;
}

double TestGain::do_get_param_val(mfx::piapi::ParamCateg, int index, int) const
{
    // Returns the normalised target, not the smoothed value of the current block.
    return _state_set.get_target_nrm(index);
}

int TestGain::do_reset(double sample_freq, int, int& latency)
{
    _state_set.set_sample_freq(sample_freq);
    // Buffers are cleared before the gain is read, so the ramp comes from the reset state, and the
    // ramp skip is requested after it.
    _state_set.clear_buffers();
    update_gain();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    latency = 0;
    return 0;
}

void TestGain::do_process_block(mfx::piapi::ProcInfo& proc)
{
    // Events must be handled before the state advances, so that a change in this block starts its
    // glide here.
    _param_proc.handle_msg(proc);
    _state_set.process_block(proc._spl_count);
    if (_param_change_flag.get_state())
    {
        update_gain();
    }
    if (_param_proc.is_clear_requested())
    {
        ++_nbr_clears;
    }

    // The gain moves linearly over the block and reaches its end value at
    // the first sample of the next block.
    const int n = proc._spl_count;
    const float step = (_gain_end - _gain_beg) / float(n);
    // Only channels present on both sides are written, and any extra destination channels are left
    // as they were.
    const int nbr_chn = std::min(proc._src_chn_count, proc._dst_chn_count);
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        const float* src = proc._src_buf_arr[chn];
        float* dst = proc._dst_buf_arr[chn];
        for (int pos = 0; pos < n; ++pos)
        {
            // For example, a block of 64 going from 1 to 0.5 steps by -0.0078125, so the last
            // sample gets 1 - 63 * 0.0078125, about 0.508.
            dst[pos] = src[pos] * (_gain_beg + step * float(pos));
        }
    }
}

void TestGain::update_gain()
{
    // Clearing the flag first means the next block recomputes only after a new notification.
    _param_change_flag.reset();
    _gain_beg = float(_state_set.get_block_beg_nat(TestGainDesc::Param_GAIN));
    _gain_end = float(_state_set.get_block_end_nat(TestGainDesc::Param_GAIN));
    ++_nbr_gain_updates;
}

} // namespace ondrix_test
