/*
 * Wraps Dist3Proc as a plug-in. Parameter values live in a ParamStateSet; each parameter's change
 * notification raises its group's flag, which in turn raises one global flag. Each block handles
 * incoming messages, advances the smoothing, recomputes only the flagged groups, then passes the
 * audio to the processor in sub-blocks. do_reset must run first: it sizes the processor and forces
 * every group through.
 */
#include "dsp/effects/dist3/Dist3.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dist3
{

namespace
{

constexpr double kRampTime = 0.01;  // s

// Reads and lowers a change flag.
bool take(fstb::util::NotificationFlagInterface& flag)
{
    const bool state = flag.get_state();
    flag.reset();
    return state;
}

struct ParamSetup
{
    // Default in natural units, set at construction.
    double def;  // natural
    // Whether changes glide over kRampTime; switches and enums jump.
    bool glides;
    int group;
};

} // namespace

Dist3::Dist3()
: _param_proc(_state_set)
{
    // Rows follow the Param order, since the loop indexes them by parameter number.
    const ParamSetup setup[Param_NBR_ELT] = {
        { 30, true, Group_INPUT },       // HPF_FREQ
        { 1, true, Group_SHAPE },        // GAIN
        { 64000, true, Group_INPUT },    // SLEW_RATE_IN
        { 0, false, Group_SHAPE },       // CLASS
        { 0, true, Group_BIAS },         // BIAS_STATIC
        { 0, true, Group_BIAS },         // BIAS_DYNAMIC
        { 512, true, Group_BIAS },       // BIAS_LPF_FREQ
        { 0, false, Group_BIAS },        // BIAS_SOURCE
        { 0, false, Group_SHAPE },       // TYPE
        { 16000, true, Group_OUTPUT },   // SLEW_RATE_OUT
        { 0, false, Group_PSU },         // PSU_ON
        { 1, true, Group_PSU },          // PSU_LOAD
        { 55, true, Group_PSU },         // PSU_FREQ
        { 20480, true, Group_OUTPUT },   // LPF_FREQ
    };
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.set_val_nat(desc_set, index, setup[index].def);
        _state_set.use_notif(index).add_observer(_param_change_flag_group[setup[index].group]);
        if (setup[index].glides)
        {
            _state_set.set_smoothing_time(index, kRampTime);
        }
    }
    for (auto& flag : _param_change_flag_group)
    {
        // Each group flag also raises the global flag, so update_param can skip every group with
        // one test.
        flag.add_observer(_param_change_flag);
    }
}

piapi::PluginInterface::State Dist3::do_get_state() const
{
    return _state;
}

double Dist3::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // Out-of-range indexes give 0; in range, the value is the normalised target, not the smoothed
    // value.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Dist3::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    // Sized before update_param, since the processor's filter setters depend on the sample rate.
    _proc.reset(sample_freq, max_buf_len);
    _proc.clear_buffers();
    // Forced, so every group is pushed whether or not its flag is up.
    update_param(true);
    // Makes the first block start at the targets instead of gliding from earlier values.
    _param_proc.request_ramp_skip();
    _proc.clear_buffers();
    _state = State_ACTIVE;

    latency = Dist3Proc::compute_latency(sample_freq);
    return 0;
}

void Dist3::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(Dist3Proc::NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    // Dist3Proc::clear_buffers also snaps the ramps, so the ramp skip is only needed when no clear
    // is requested.
    if (_param_proc.is_clear_requested())
    {
        _proc.clear_buffers();
    }
    else if (_param_proc.is_ramp_skipped())
    {
        _proc.skip_ramps();
    }

    // With bias feedback the sub-blocks are at most FeedbackDelay::DELAY long; with a delay of 16,
    // a block of 40 samples runs as 16, 16 and 8.
    const int sub_len = _proc.is_bias_feedback() ? FeedbackDelay::DELAY : nbr_spl;
    for (int pos = 0; pos < nbr_spl; pos += sub_len)
    {
        const int len = std::min(sub_len, nbr_spl - pos);
        // With one channel, the second pointers stay null and the processor reads only the first.
        const float* src[Dist3Proc::NBR_CHN] = { proc._src_buf_arr[0] + pos, nullptr };
        float* dst[Dist3Proc::NBR_CHN] = { proc._dst_buf_arr[0] + pos, nullptr };
        if (nbr_chn > 1)
        {
            src[1] = proc._src_buf_arr[1] + pos;
            dst[1] = proc._dst_buf_arr[1] + pos;
        }
        _proc.process_sub_block(dst, src, len, nbr_chn);
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        // Outputs beyond the processed channels get a copy of the first output.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

void Dist3::update_param(bool force)
{
    // take runs before force is checked, so a forced update still lowers the flags.
    if (!take(_param_change_flag) && !force)
    {
        return;
    }
    for (int group = 0; group < Group_NBR_ELT; ++group)
    {
        if (take(_param_change_flag_group[group]) || force)
        {
            update_group(group);
        }
    }
}

void Dist3::update_group(int group)
{
    switch (group)
    {
    case Group_INPUT:
        _proc.set_hpf_freq(read_end(Param_HPF_FREQ));
        _proc.set_slew_rate_in(read_end(Param_SLEW_RATE_IN));
        break;
    case Group_OUTPUT:
        _proc.set_lpf_freq(read_end(Param_LPF_FREQ));
        _proc.set_slew_rate_out(read_end(Param_SLEW_RATE_OUT));
        break;
    case Group_BIAS:
        _proc.set_bias(read_end(Param_BIAS_STATIC), read_end(Param_BIAS_DYNAMIC));
        _proc.set_bias_lpf_freq(read_end(Param_BIAS_LPF_FREQ));
        // Enums use the rounded target; continuous values use the smoothed value at the end of the
        // block.
        _proc.set_bias_feedback(read_target_int(Param_BIAS_SOURCE) == 1);
        break;
    case Group_PSU:
        // The load is inverted before it reaches the supply: load 10 gives a ripple level of 0.1,
        // and load 0.1 gives 10.
        _proc.set_psu(_state_set.get_target_nat(Param_PSU_ON) >= 0.5,
                      1 / read_end(Param_PSU_LOAD), read_end(Param_PSU_FREQ));
        break;
    // Group_SHAPE lands here.
    default:
        _proc.set_gain(read_end(Param_GAIN));
        _proc.set_class_b(read_target_int(Param_CLASS) == 1);
        _proc.set_type(read_target_int(Param_TYPE));
        break;
    }
}

int Dist3::read_target_int(int index) const
{
    // Rounds the natural target to the nearest integer, so 0.6 on a two-item switch reads as 1.
    return int(std::nearbyint(float(_state_set.get_target_nat(index))));
}

} // namespace dist3
} // namespace pi
} // namespace mfx
