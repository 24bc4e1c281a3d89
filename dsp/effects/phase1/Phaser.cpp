/*
 * Runs the phaser: parameter changes raise per-group flags, and each block is cut into slices of
 * at most 64 samples. Changed groups are pushed to both PhasedVoice objects before each slice is
 * rendered. A slice writes the dry signal with a falling-mix gain ramp, then adds the voice
 * outputs with the matching wet ramp, routed by the channel counts and the stereo layout. do_reset
 * sizes the buffers and must run before processing.
 */
#include "dsp/effects/phase1/Phaser.h"

#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace phase1
{

namespace
{

// Update group (1 to 6) of each parameter, in index order
constexpr std::array<int, Param_NBR_ELT> kGroupOfParam = { 1, 1, 2, 2, 4, 1, 5, 1, 3, 3, 1, 4, 4, 6, 6 };

// dst = src x the gain ramping from g0 to g1 across the block
void copy_ramped(float* dst, const float* src, float g0, float g1, int nbr_spl)
{
    // Fast paths for a silent or a unity ramp.
    if (g0 == 0 && g1 == 0)
    {
        std::fill(dst, dst + nbr_spl, 0.0f);
        return;
    }
    if (g0 == 1 && g1 == 1)
    {
        std::copy(src, src + nbr_spl, dst);
        return;
    }
    // The last sample gets g0 + step x (nbr_spl - 1), one step short of g1, which is where the
    // next slice starts: 0.5 to 0.3 over 64 samples ends at 0.303125.
    const float step = (g1 - g0) / float(nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = src[pos] * (g0 + step * float(pos));
    }
}

} // namespace

Phaser::Phaser()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_SPEED, 2);
    _state_set.set_val_nat(desc_set, Param_DEPTH, 0);
    _state_set.set_val_nat(desc_set, Param_FDBK_LEVEL, 0);
    _state_set.set_val_nat(desc_set, Param_FDBK_COLOR, 0);
    _state_set.set_val_nat(desc_set, Param_MIX, 0.5);
    _state_set.set_val_nat(desc_set, Param_PHASE_OFFSET, 0);
    _state_set.set_val_nat(desc_set, Param_PHASE_SET, 0);
    _state_set.set_val_nat(desc_set, Param_HOLD, 0);
    _state_set.set_val_nat(desc_set, Param_BPF_FREQ, 640);
    _state_set.set_val_nat(desc_set, Param_BPF_Q, 0.1);
    _state_set.set_val_nat(desc_set, Param_DIRECTION, 0);
    _state_set.set_val_nat(desc_set, Param_MONO_MIX, 0);
    _state_set.set_val_nat(desc_set, Param_STEREO_MIX, StereoMix_SPAT_MIX);
    _state_set.set_val_nat(desc_set, Param_AP_DELAY, 0);
    _state_set.set_val_nat(desc_set, Param_AP_COEF, -0.5);

    // Each parameter notifies its group's flag (groups count from 1), and every group flag
    // cascades into _param_change_flag, so update_param needs only one test when nothing changed.
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(_group_flag_arr[size_t(kGroupOfParam[size_t(index)] - 1)]);
    }
    for (auto& flag : _group_flag_arr)
    {
        flag.add_observer(_param_change_flag);
    }
}

piapi::PluginInterface::State Phaser::do_get_state() const
{
    return _state;
}

double Phaser::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Phaser::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    latency = 0;
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();
    // Raising every group makes the first update_param apply all settings.
    for (auto& flag : _group_flag_arr)
    {
        flag.set();
    }

    // Rounds up to a multiple of 4 (61 gives 64); each buffer holds four such rows.
    _row_len = (max_buf_len + 3) & ~3;
    _work_buf.assign(size_t(4 * _row_len), 0.0f);
    _scratch_buf.assign(size_t(4 * _row_len), 0.0f);
    for (PhasedVoice& voice : _voice_arr)
    {
        voice.prepare(sample_freq, _scratch_buf.data(), _row_len);
    }

    _mix_prev = _mix;
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void Phaser::do_process_block(piapi::ProcInfo& proc)
{
    _param_proc.handle_msg(proc);
    // A skipped ramp drops the pending mix transition.
    if (_param_proc.is_ramp_skipped())
    {
        _mix_prev = _mix;
    }
    for (int pos = 0; pos < proc._spl_count; pos += kMaxSlice)
    {
        // 150 samples run as slices of 64, 64 and 22.
        const int nbr_spl = std::min(proc._spl_count - pos, kMaxSlice);
        _state_set.process_block(nbr_spl);
        // Follows process_block so that get_nat reads the values at the end of this slice.
        update_param();
        // Clearing happens only on the first slice, after its settings are applied, and it cancels
        // the mix ramp.
        if (pos == 0 && _param_proc.is_clear_requested())
        {
            for (PhasedVoice& voice : _voice_arr)
            {
                voice.clear_buffers();
            }
            _mix_prev = _mix;
        }
        process_slice(proc, pos, nbr_spl);
        _mix_prev = _mix;
    }
}

float Phaser::get_nat(int index) const
{
    return float(_state_set.get_block_end_nat(index));
}

void Phaser::update_param()
{
    if (!_param_change_flag.get_state())
    {
        return;
    }
    _param_change_flag.reset();
    for (int group = 1; group <= kNbrGroups; ++group)
    {
        auto& flag = _group_flag_arr[size_t(group - 1)];
        if (flag.get_state())
        {
            flag.reset();
            apply_group(group);
        }
    }
}

void Phaser::apply_group(int group)
{
    // Both voices get the same settings; group 4 only sets the plugin's mix and routing fields.
    for (PhasedVoice& voice : _voice_arr)
    {
        switch (group)
        {
        case 1:
            // Depth becomes a network index from 0 to 3; hold and direction are two-entry enums
            // split at 0.5, with index 1 meaning On and Up.
            voice.set_rotation(get_nat(Param_SPEED), int(std::lround(get_nat(Param_DEPTH))), get_nat(Param_PHASE_OFFSET),
                               get_nat(Param_HOLD) >= 0.5f, get_nat(Param_DIRECTION) >= 0.5f);
            break;
        case 2:
            voice.set_feedback(get_nat(Param_FDBK_LEVEL), get_nat(Param_FDBK_COLOR));
            break;
        case 3:
            voice.set_band_pass(get_nat(Param_BPF_FREQ), get_nat(Param_BPF_Q));
            break;
        case 5:
            voice.set_phase_set(get_nat(Param_PHASE_SET));
            break;
        case 6:
            voice.set_all_pass(get_nat(Param_AP_DELAY), get_nat(Param_AP_COEF));
            break;
        default:
            break;
        }
    }
    if (group == 4)
    {
        _mix = get_nat(Param_MIX);
        _mono_mixed = get_nat(Param_MONO_MIX) >= 0.5f;
        _stereo_mix = int(std::lround(get_nat(Param_STEREO_MIX)));
    }
}

// Adds gain_scale x the wet ramp x (o0 + o1) to dst; o1 may be null.
void Phaser::add_wet(float* dst, const float* o0, const float* o1, float gain_scale, int nbr_spl) const
{
    // The ramp is scaled by gain_scale and added onto the dry signal already in dst.
    const float g0 = gain_scale * _wet_beg;
    const float step = gain_scale * (_wet_end - _wet_beg) / float(nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float wet = (o1 != nullptr) ? o0[pos] + o1[pos] : o0[pos];
        dst[pos] += wet * (g0 + step * float(pos));
    }
}

void Phaser::process_slice(piapi::ProcInfo& proc, int pos, int nbr_spl)
{
    const int nbr_src = proc._src_chn_count;
    const int nbr_dst = proc._dst_chn_count;
    const float* src_0 = proc._src_buf_arr[0] + pos;
    const float* src_1 = (nbr_src > 1) ? proc._src_buf_arr[1] + pos : src_0;
    float* dst_0 = proc._dst_buf_arr[0] + pos;
    float* dst_1 = (nbr_dst > 1) ? proc._dst_buf_arr[1] + pos : nullptr;

    // Two sources into one destination always take the mono mix: the
    // layouts with a voice per side would write a missing destination.
    const bool mono_mix = nbr_src == 2 && (_stereo_mix == StereoMix_SPAT_MIX || nbr_dst == 1);
    const float* input_0 = src_0;
    if (mono_mix)
    {
        float* mix = row(0);
        for (int i = 0; i < nbr_spl; ++i)
        {
            mix[i] = 0.5f * (src_0[i] + src_1[i]);
        }
        input_0 = mix;
    }

    for (int chn = 0; chn < nbr_dst; ++chn)
    {
        // With mono in and stereo out, both sides take the left source as the dry signal.
        const float* dry = (nbr_src >= nbr_dst) ? proc._src_buf_arr[chn] + pos : src_0;
        copy_ramped(proc._dst_buf_arr[chn] + pos, dry, 1 - _mix_prev, 1 - _mix, nbr_spl);
    }
    _wet_beg = _mix_prev;
    _wet_end = _mix;

    float* const out[2] = { row(1), row(2) };
    const float* o0 = out[0];
    const float* o1 = out[1];
    // Two voices run only for stereo input and output with the separated or the bi-mono layout.
    const bool two_voices = nbr_src == 2 && !mono_mix;

    _voice_arr[0].process_block(out, input_0, nbr_spl);
    if (!two_voices)
    {
        // A mono output gets o0, or o0 + o1 when mono mix is Mixed.
        if (dst_1 == nullptr)
        {
            add_wet(dst_0, o0, _mono_mixed ? o1 : nullptr, 1, nbr_spl);
        }
        else
        {
            // Mono input in bi-mono with Left mono mix puts o0 on both sides; otherwise the left
            // side gets o0 and the right side gets o1.
            const bool same = nbr_src == 1 && _stereo_mix == StereoMix_BI_MONO && !_mono_mixed;
            add_wet(dst_0, o0, nullptr, 1, nbr_spl);
            add_wet(dst_1, same ? o0 : o1, nullptr, 1, nbr_spl);
        }
        return;
    }

    // One voice per side
    const bool sep = _stereo_mix == StereoMix_SPAT_SEP;
    // Separated layout: voice 0's o0 goes on the left and voice 1's o1 on the right.
    if (sep)
    {
        add_wet(dst_0, o0, nullptr, 1, nbr_spl);
    }
    else
    {
        // Bi-mono: each side gets its own voice's o0 at gain 2, or o0 + o1 at gain 1 when mono mix
        // is Mixed.
        add_wet(dst_0, o0, _mono_mixed ? o1 : nullptr, _mono_mixed ? 1 : 2, nbr_spl);
    }
    // This overwrites rows 1 and 2, so voice 0's output must already be in dst_0.
    _voice_arr[1].process_block(out, src_1, nbr_spl);
    if (sep)
    {
        add_wet(dst_1, o1, nullptr, 1, nbr_spl);
    }
    else
    {
        add_wet(dst_1, o0, _mono_mixed ? o1 : nullptr, _mono_mixed ? 1 : 2, nbr_spl);
    }
}

} // namespace phase1
} // namespace pi
} // namespace mfx
