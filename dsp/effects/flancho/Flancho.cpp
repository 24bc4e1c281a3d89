/*
 * Runs the flanger/chorus plug-in around one FlanchoChn per output channel. The constructor sets
 * the defaults, ties each parameter's notification to a group flag and designs the oversampling
 * filters that every instance shares. do_reset must come first: it sets the rates, sizes the
 * oversampled buffers and forces every setting onto the channels. do_process_block then cuts each
 * host block into sub-blocks of at most MAX_SUB_BLOCK samples. Before each sub-block, update_param
 * applies only the groups whose flags were raised. Each channel then makes its wet signal, either
 * directly or between an upsampler and a downsampler, and blends it with the dry input.
 */
#include "dsp/effects/flancho/Flancho.h"

#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace flancho
{

namespace
{

// Design inputs for the oversampling filters, used only once in the constructor.
constexpr double kTbw42 = 0.225513;
constexpr double kTbw21 = 0.0159287;
// Upper bound on the phase set applied in update_param.
constexpr double kMaxPhaseSet = 0.999;
// Depth factor of the second channel: a depth of 0.5 makes it sweep 0.375.
constexpr double kRightDepth = 0.75;
constexpr double kStereoPhase = 0.25;  // Of an LFO period, spread over the channels

} // namespace

// Shared by all instances, filled once under _coef_init_flag, then handed to every channel's
// samplers.
double Flancho::_coef_42[common::Oversampling4x::NBR_COEF_42];
double Flancho::_coef_21[common::Oversampling4x::NBR_COEF_21];
std::once_flag Flancho::_coef_init_flag;

Flancho::Flancho()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_SPEED, 0.5);
    _state_set.set_val_nat(desc_set, Param_DEPTH, 0.5);
    _state_set.set_val_nat(desc_set, Param_DELAY, 0.004);
    _state_set.set_val_nat(desc_set, Param_FDBK, 0);
    _state_set.set_val_nat(desc_set, Param_WF_TYPE, WfType_SINE);
    _state_set.set_val_nat(desc_set, Param_WF_SHAPE, 0);
    _state_set.set_val_nat(desc_set, Param_NBR_VOICES, 1);
    _state_set.set_val_nat(desc_set, Param_MIX, 0.5);
    _state_set.set_val_nat(desc_set, Param_MIX_MODE, 0);
    _state_set.set_val_nat(desc_set, Param_PHASE_SET, 0);
    _state_set.set_val_nat(desc_set, Param_OVRSPL, 0);

    // Indexed by Param, so its order must follow the Param enum. Slots that share a group, such as
    // the two Group_DEPTH_FDBK entries, make a change to either parameter re-apply the whole
    // group.
    static constexpr Group kGroupOfParam[Param_NBR_ELT] = {
        Group_SPEED, Group_DEPTH_FDBK, Group_DELAY, Group_DEPTH_FDBK, Group_WF, Group_WF,
        Group_VOICES, Group_PHASE_SET, Group_MIX, Group_MIX, Group_OVRSPL,
    };
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(_group_flags[kGroupOfParam[index]]);
    }

    // Several instances may be built at once; call_once runs the design a single time and makes
    // the other callers wait until it has finished.
    std::call_once(_coef_init_flag, [] {
        common::Oversampling4x::design(_coef_42, _coef_21, kTbw42, kTbw21);
    });
    for (Channel& chn : _chn_arr)
    {
        // Both channels share the Hermite interpolator and the two scratch vectors. This works
        // because process_sub_block runs the channels one after the other.
        chn._chn = std::make_shared<FlanchoChn>(
            _interp_hermite, _buf_reader.data(), TMP_BUF_LEN, _buf_tap.data(), TMP_BUF_LEN);
        chn._chn->set_chn_phase(0);
        chn._us.set_coefs(_coef_42, _coef_21);
        chn._ds.set_coefs(_coef_42, _coef_21);
    }
}

piapi::PluginInterface::State Flancho::do_get_state() const
{
    return _state;
}

// Returns the normalised target, or 0 for an index outside the set; the category and the note are
// ignored.
double Flancho::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Flancho::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    // Rounded to float precision, so that the float rate update_param derives from it equals this
    // value exactly when the ratio is 1.
    _sample_freq = double(float(sample_freq));
    _state_set.set_sample_freq(_sample_freq);
    _state_set.clear_buffers();

    // Enough for a whole host block at the oversampled rate, and every sub-block is no longer than
    // the host block.
    const std::size_t ovr_len = std::size_t(max_buf_len) * common::Oversampling4x::RATIO;
    _buf_ovr_in.assign(ovr_len, 0);
    _buf_ovr_out.assign(ovr_len, 0);

    // Sized for the oversampled rate first, so switching later never allocates.
    for (Channel& chn : _chn_arr)
    {
        chn._chn->set_sample_freq(_sample_freq * common::Oversampling4x::RATIO, true, _interp_lerp);
        chn._chn->set_sample_freq(_sample_freq, false, _interp_hermite);
    }
    // With the flag off, the forced update below switches oversampling on only if the parameter
    // asks for it. A _nbr_dst of 0 never matches a real output count, so the first block spreads
    // the channel phases.
    _ovrspl_flag = false;
    _ovrspl_ratio = 1;
    _nbr_src = 0;
    _nbr_dst = 0;

    // Every group is forced once the rates and buffers are ready. The clear then sets the delays
    // from the new settings, and the first block skips the parameter ramps.
    update_param(true);
    clear_buffers();
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Flancho::do_process_block(piapi::ProcInfo& proc)
{
    // Only the first NBR_CHN outputs are written. A change in the output count respreads the LFO
    // phases; going from one output to two, for example, gives the second channel a phase offset
    // of 0.25.
    const int nbr_dst = std::min(proc._dst_chn_count, int(NBR_CHN));
    if (nbr_dst != _nbr_dst && nbr_dst >= 1)
    {
        set_chn_phases(nbr_dst);
    }
    _nbr_src = proc._src_chn_count;
    _nbr_dst = nbr_dst;

    _param_proc.handle_msg(proc);
    // Read once per host block and acted on after the first sub-block's parameter update, so the
    // delays are reset from the new values.
    bool clear_flag = _param_proc.is_clear_requested();
    // A block of 150 samples runs as 64, 64 and 22, and the parameters are read again before each
    // part.
    for (int pos = 0; pos < proc._spl_count; pos += MAX_SUB_BLOCK)
    {
        const int nbr_spl = std::min(proc._spl_count - pos, MAX_SUB_BLOCK);
        // Mix at the end of the previous sub-block, so that the blend glides from it to the new
        // value.
        float mix_beg = _mix;
        _state_set.process_block(nbr_spl);
        update_param(false);
        // A steady block starts at its mix and feedback rather than gliding to them.
        if (pos == 0 && _param_proc.is_ramp_skipped())
        {
            mix_beg = _mix;
            for (Channel& chn : _chn_arr)
            {
                chn._chn->skip_fdbk_ramp();
            }
        }
        if (clear_flag)
        {
            clear_buffers();
            clear_flag = false;
        }
        process_sub_block(proc, pos, nbr_spl, mix_beg);
    }
}

void Flancho::set_chn_phases(int nbr_dst)
{
    // Spreads kStereoPhase over the outputs: one output gets 0, two outputs get 0 and 0.25.
    const double step = (nbr_dst == 1) ? 0 : kStereoPhase / (nbr_dst - 1);
    for (int c = 0; c < nbr_dst; ++c)
    {
        _chn_arr[c]._chn->set_chn_phase(c * step);
    }
}

void Flancho::process_sub_block(piapi::ProcInfo& proc, int pos, int nbr_spl, float mix_beg)
{
    // With fewer sources than outputs, such as mono in and stereo out, every output reads source
    // 0.
    const bool src_per_chn = _nbr_src >= _nbr_dst;
    for (int c = 0; c < _nbr_dst; ++c)
    {
        Channel& chn = _chn_arr[c];
        const float* src = proc._src_buf_arr[src_per_chn ? c : 0] + pos;
        float* dst = proc._dst_buf_arr[c] + pos;
        if (!_ovrspl_flag)
        {
            chn._chn->process_block(dst, src, nbr_spl);
            // Blends the dry input with the wet output in place, the mix moving from mix_beg to
            // _mix across the sub-block.
            dsp::mix::Align::copy_xfade_2_1_vlrauto(dst, src, dst, nbr_spl, mix_beg, _mix);
        }
        else
        {
            // The wet path and the blend run on RATIO times more samples, and only the downsampler
            // returns to the host rate.
            const int nbr_ovr = nbr_spl * common::Oversampling4x::RATIO;
            // With a single source the previous channel's upsampled input serves again.
            if (c == 0 || src_per_chn)
            {
                chn._us.process_block(_buf_ovr_in.data(), src, nbr_spl);
            }
            // update_param has already set this channel to the oversampled rate, so it takes
            // nbr_ovr samples.
            chn._chn->process_block(_buf_ovr_out.data(), _buf_ovr_in.data(), nbr_ovr);
            dsp::mix::Align::copy_xfade_2_1_vlrauto(
                _buf_ovr_out.data(), _buf_ovr_in.data(), _buf_ovr_out.data(), nbr_ovr, mix_beg, _mix);
            chn._ds.process_block(dst, _buf_ovr_out.data(), nbr_spl);
        }
    }
}

void Flancho::update_param(bool force)
{
    // Clears the flag even on a forced pass, so that a notification raised before the pass does
    // not trigger the group a second time.
    auto take = [&](Group group) {
        const bool raised = force || _group_flags[group].get_state();
        _group_flags[group].reset();
        return raised;
    };
    // Discrete settings read the target, while continuous ones read the value at the end of the
    // current sub-block, which follows the ramp.
    auto target = [&](Param index) { return _state_set.get_target_nat(index); };
    auto end = [&](Param index) { return _state_set.get_block_end_nat(index); };

    if (take(Group_OVRSPL))
    {
        const bool on = target(Param_OVRSPL) >= 0.5;
        // On a switch each channel gets the new rate with the fast coefficient path and the
        // interpolator for that rate: linear when oversampled, Hermite otherwise.
        if (on != _ovrspl_flag)
        {
            _ovrspl_flag = on;
            _ovrspl_ratio = on ? common::Oversampling4x::RATIO : 1;
            const float rate = float(_sample_freq) * float(_ovrspl_ratio);
            for (Channel& chn : _chn_arr)
            {
                chn._chn->set_sample_freq(rate, true,
                    on ? static_cast<dsp::rspl::InterpolatorInterface&>(_interp_lerp) : _interp_hermite);
            }
        }
    }
    if (take(Group_SPEED))
    {
        for (Channel& chn : _chn_arr)
        {
            // The speed in Hz gives the period: 0.5 Hz gives 2 s, and the 0.01 Hz minimum gives
            // 100 s.
            chn._chn->set_period(1 / end(Param_SPEED));
        }
    }
    if (take(Group_DELAY))
    {
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_delay(end(Param_DELAY));
        }
    }
    if (take(Group_DEPTH_FDBK))
    {
        const double depth = end(Param_DEPTH);
        _chn_arr[0]._chn->set_depth(depth);
        _chn_arr[1]._chn->set_depth(kRightDepth * depth);
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_fdbk(end(Param_FDBK));
        }
    }
    if (take(Group_WF))
    {
        // Rounded to the nearest enum index; set_wf_type falls back to sine for an index out of
        // range.
        const WfType type = WfType(std::lrint(target(Param_WF_TYPE)));
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_wf_type(type);
            chn._chn->set_wf_shape(end(Param_WF_SHAPE));
            chn._chn->update_lfo_param();
        }
    }
    if (take(Group_VOICES))
    {
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_nbr_voices(int(std::lrint(target(Param_NBR_VOICES))));
        }
    }
    // The LFOs jump only when the phase set really changes: a steady-state
    // request notifies every parameter.
    const bool phase_set_raised = take(Group_PHASE_SET);
    // Capped at 0.999 of a turn before it is compared with the last applied value.
    const double phase_set = std::min(target(Param_PHASE_SET), kMaxPhaseSet);
    if (force || (phase_set_raised && phase_set != _phase_set))
    {
        _phase_set = phase_set;
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_phase_set(phase_set);
        }
    }
    if (take(Group_MIX))
    {
        // Only the end point is stored; the glide from the old mix comes from mix_beg in
        // do_process_block.
        _mix = float(target(Param_MIX));
        const bool sub = target(Param_MIX_MODE) >= 0.5;
        for (Channel& chn : _chn_arr)
        {
            chn._chn->set_mix_sub(sub);
        }
    }
}

// Clears every channel's delay line, its LFOs and both oversampling filters, whether oversampling
// is on or not.
void Flancho::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._chn->clear_buffers();
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
    }
}

} // namespace flancho
} // namespace pi
} // namespace mfx
