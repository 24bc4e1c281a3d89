/*
 * Moog ladder filter effect running four times oversampled, with a choice of output mode and
 * ladder variant. Each block is cut into chunks of at most MAX_CHUNK samples; every chunk is
 * upsampled, filtered by the channel's ladder, DC-blocked and downsampled. In plain four-pole
 * low-pass mode without self-modulation the ladder runs by block, and two channels share one loop
 * unless one ladder at a time was asked for. Otherwise it runs sample by sample, so the weights
 * can mix the stage outputs and the output can modulate the cutoff. Parameter changes raise one of
 * three group flags that update_param reads at the start of each block.
 */
#include "dsp/effects/moog1/MoogLpf.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/fnc.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace moog1
{

namespace
{

// Design values for the _coef_42 and _coef_21 sets, passed to Oversampling4x::design.
constexpr double kTbw42 = 0.255;
constexpr double kTbw21 = 0.01;
// At 44100 Hz this is 26460 Hz, 0.15 of the oversampled rate 176400 Hz.
constexpr float kLadderMaxFreqRatio = 0.6f;  // Of the plain sample rate
// The shapers see signal / scale: full saturation near 0.19 of full scale.
constexpr float kLadderScale = 0.125f;
constexpr float kDcBlockFreq = 5;           // Hz
// Modulation amplitude 1 means 8 octaves of cutoff per unit of modulator.
constexpr float kFmOctavesPerUnit = 8;
constexpr float kSelfFmLimit = 1;           // Octaves
// Square root of 2, the damping of a second-order Butterworth section.
constexpr float kButterworthDamp = 1.4142135f;
constexpr double kRampTime = 0.01;          // s, for the modulation amplitudes
// Row 0 of _weight_table, which takes only the low-pass output; runs_ladder_by_block depends on
// that.
constexpr int kModeLp4 = 0;                 // Plain four-pole low-pass

// First-order high-pass by the bilinear transform
void set_dc_blocker(dsp::iir::OnePole& flt, float inv_fs_ovr)
{
    const float k = common::FilterDesign::fastcot(kDcBlockFreq * inv_fs_ovr);
    // H(z) = k (1 - z^-1) / ((1 + k) + (1 - k) z^-1): the numerator is 0 at z = 1, so DC is
    // removed.
    const float b[2] = { k / (1 + k), -k / (1 + k) };
    const float a[2] = { 1, (1 - k) / (1 + k) };
    flt.set_z_eq(b, a);
}

} // namespace

// Columns: stage[0] (shaped input), stage[1], stage[2], stage[3], low-pass
const float MoogLpf::_weight_table[NBR_MODES][NBR_WEIGHTS] =
{
    { 0,  0,  0,     0,    1    },  // LP4
    { 0,  0,  1,     0,    0    },  // LP2
    { 0,  0,  4,    -8,    4    },  // BP4
    { 0,  2, -2,     0,    0    },  // BP2
    { 1, -4,  6,    -4,    1    },  // HP4
    { 1, -2,  1,     0,    0    },  // HP2
    { 1, -4,  8,    -8,    4    },  // N4
    { 1, -2,  2,     0,    0    },  // N2
    { 1, -4, 10.25f, -12.5f, 6.25f },  // N2X
    { 1,  0,  0,     0,    0    }   // PK
};

// Shared by all instances, designed once under _coef_init_flag by the first constructor.
double MoogLpf::_coef_42[common::Oversampling4x::NBR_COEF_42];
double MoogLpf::_coef_21[common::Oversampling4x::NBR_COEF_21];
std::once_flag MoogLpf::_coef_init_flag;

// one_ladder_at_a_time turns off the paired two-channel path even when it would apply.
MoogLpf::MoogLpf(bool one_ladder_at_a_time)
: _one_ladder_at_a_time(one_ladder_at_a_time)
, _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    // Starts with the LP4 weights, matching the MODE value 0 set below.
    std::copy(std::begin(_weight_table[0]), std::end(_weight_table[0]), _weight.begin());
    dsp::mix::Align::setup();

    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_MODE, 0);
    _state_set.set_val_nat(desc_set, Param_VARIANT, 0);
    _state_set.set_val_nat(desc_set, Param_CUTOFF, 20480);
    _state_set.set_val_nat(desc_set, Param_RESO, 0);
    _state_set.set_val_nat(desc_set, Param_GAIN_COMP, 0.5);
    _state_set.set_val_nat(desc_set, Param_SC_FM, 0);
    _state_set.set_val_nat(desc_set, Param_SC_FM_AMP, 0);
    _state_set.set_val_nat(desc_set, Param_SELF_FM, 0);
    _state_set.set_val_nat(desc_set, Param_SELF_FM_AMP, 0);
    _state_set.set_val_nat(desc_set, Param_SELF_FM_LPF, 20480);

    // Group of each parameter index in order, 0 mode/variant, 1 ladder, 2 modulation; it needs
    // exactly Param_NBR_ELT entries.
    const int group_of[Param_NBR_ELT] = { 0, 0, 1, 1, 1, 2, 2, 2, 2, 2 };
    fstb::util::NotificationFlagCascadeSingle* group_flag[3] =
    {
        &_param_change_flag_mode, &_param_change_flag_ladder, &_param_change_flag_fm
    };
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(*group_flag[group_of[index]]);
    }
    for (auto* flag : group_flag)
    {
        // Every group flag also raises _param_change_flag, so update_param can skip the groups
        // when nothing changed.
        flag->add_observer(_param_change_flag);
    }
    // Only the two modulation amplitudes are smoothed.
    _state_set.set_smoothing_time(Param_SC_FM_AMP, kRampTime);
    _state_set.set_smoothing_time(Param_SELF_FM_AMP, kRampTime);

    std::call_once(_coef_init_flag, [] {
        common::Oversampling4x::design(_coef_42, _coef_21, kTbw42, kTbw21);
    });
    for (Channel& chn : _chn_arr)
    {
        chn._us_sig.set_coefs(_coef_42, _coef_21);
        chn._us_sc.set_coefs(_coef_42, _coef_21);
        chn._ds.set_coefs(_coef_42, _coef_21);
    }
}

piapi::PluginInterface::State MoogLpf::do_get_state() const
{
    return _state;
}

double MoogLpf::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // An out-of-range index reads as 0.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int MoogLpf::do_reset(double sample_freq, int, int& latency)
{
    const float fs = float(sample_freq);
    // E.g. 44100 Hz gives 1 / 176400.
    _inv_fs_ovr = 1 / (fs * common::Oversampling4x::RATIO);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Chunks of at most 64 samples whatever the block length
    _buf_sig.assign(NBR_CHN * OVR_BUF_LEN, 0);
    _buf_mod.assign(NBR_CHN * OVR_BUF_LEN, 0);

    for (Channel& chn : _chn_arr)
    {
        // The ladder runs at the oversampled rate with its cutoff bound at kLadderMaxFreqRatio of
        // the plain rate.
        chn._flt_ptr->init(fs * common::Oversampling4x::RATIO, fs * kLadderMaxFreqRatio, kLadderScale);
        set_dc_blocker(chn._dc_block, _inv_fs_ovr);
    }

    latency = common::Oversampling4x::compute_latency(_coef_42, _coef_21, sample_freq);

    // Raising every group and forcing makes the first update set all parameters.
    _param_change_flag_mode.set();
    _param_change_flag_ladder.set();
    _param_change_flag_fm.set();
    update_param(true);
    _param_proc.request_ramp_skip();
    // Cleared after update_fm has set the ramp targets, so the ramps jump straight to them.
    clear_buffers();
    _state = State_ACTIVE;
    return 0;
}

void MoogLpf::do_process_block(piapi::ProcInfo& proc)
{
    // At most two channels are processed, never more than either side supplies.
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    // A modulation ramp spans one processing call, except in a block without
    // ramps (the first one after a reset).
    _sc_amp.set_len(nbr_spl);
    _self_fm_amp.set_len(nbr_spl);
    if (_param_proc.is_ramp_skipped())
    {
        _sc_amp.jump_to_target();
        _self_fm_amp.jump_to_target();
    }

    // E.g. 150 samples give chunks of 64, 64 and 22.
    for (int pos = 0; pos < nbr_spl; pos += MAX_CHUNK)
    {
        const int len = std::min(nbr_spl - pos, int(MAX_CHUNK));
        // Each ramp advances before its chunk, so _val_beg and _val_cur bracket that chunk.
        _sc_amp.advance(len);
        _self_fm_amp.advance(len);
        if (nbr_chn == NBR_CHN && runs_ladder_by_block() && !_one_ladder_at_a_time)
        {
            process_chunk_pair(proc, pos, len);
        }
        else
        {
            for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
            {
                process_chunk(proc, chn_index, pos, len);
            }
        }
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        // Extra output channels get a copy of output channel 0.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

// Without the stage mix and the self-modulation the ladder needs no output
// sample by sample.
bool MoogLpf::runs_ladder_by_block() const
{
    return !_self_fm_flag && _mode == kModeLp4;
}

// Both channels' up-samplers, ladders, DC blockers and down-samplers, each
// pair in one loop.
void MoogLpf::process_chunk_pair(const piapi::ProcInfo& proc, int pos, int len)
{
    // E.g. 64 plain samples become 256 oversampled ones.
    const int len_ovr = len * common::Oversampling4x::RATIO;
    float* sig[NBR_CHN] = { sig_buf(0), sig_buf(1) };
    const float* mod[NBR_CHN] = { mod_buf(0), mod_buf(1) };
    const float* src[NBR_CHN] = { proc._src_buf_arr[0] + pos, proc._src_buf_arr[1] + pos };
    common::Oversampling4x::Upsampler::process_block_pair(_chn_arr[0]._us_sig, _chn_arr[1]._us_sig, sig, src, len);
    for (int chn_index = 0; chn_index < NBR_CHN; ++chn_index)
    {
        // The side chains have no paired path and go one channel at a time.
        upsample_side_chain(proc, chn_index, pos, len);
    }

    FltInterface& flt_0 = *_chn_arr[0]._flt_ptr;
    FltInterface& flt_1 = *_chn_arr[1]._flt_ptr;
    if (_sc_fm_flag)
    {
        // sig is both source and destination: the ladder filters in place.
        flt_0.process_block_pair_pitch_mod(flt_1, sig, sig, mod, len_ovr);
    }
    else
    {
        flt_0.process_block_pair(flt_1, sig, sig, len_ovr);
    }

    dsp::iir::OnePole::process_block_pair(_chn_arr[0]._dc_block, _chn_arr[1]._dc_block, sig, sig, len_ovr);
    float* dst[NBR_CHN] = { proc._dst_buf_arr[0] + pos, proc._dst_buf_arr[1] + pos };
    common::Oversampling4x::Downsampler::process_block_pair(_chn_arr[0]._ds, _chn_arr[1]._ds, dst, sig, len);
}

void MoogLpf::process_chunk(const piapi::ProcInfo& proc, int chn_index, int pos, int len)
{
    Channel& chn = _chn_arr[chn_index];
    const int len_ovr = len * common::Oversampling4x::RATIO;
    float* sig = sig_buf(chn_index);
    const float* mod = mod_buf(chn_index);

    chn._us_sig.process_block(sig, proc._src_buf_arr[chn_index] + pos, len);
    upsample_side_chain(proc, chn_index, pos, len);
    if (runs_ladder_by_block())
    {
        if (_sc_fm_flag)
        {
            chn._flt_ptr->process_block_pitch_mod(sig, sig, mod, len_ovr);
        }
        else
        {
            chn._flt_ptr->process_block(sig, sig, len_ovr);
        }
        chn._dc_block.process_block(sig, sig, len_ovr);
    }
    else
    {
        const float fm_amp = _self_fm_flag ? _self_fm_amp._val_beg : 0.0f;
        // The ramp's step is per plain sample while this loop runs per oversampled sample, hence
        // the quarter.
        const float fm_step = _self_fm_flag ? _self_fm_amp._step * 0.25f : 0.0f;
        process_sample_path(chn_index, len_ovr, fm_amp, fm_step);
    }

    chn._ds.process_block(proc._dst_buf_arr[chn_index] + pos, sig, len);
}

// The channel's side chain at the ladder's rate, when it modulates the cutoff.
void MoogLpf::upsample_side_chain(const piapi::ProcInfo& proc, int chn_index, int pos, int len)
{
    Channel& chn = _chn_arr[chn_index];
    const int len_ovr = len * common::Oversampling4x::RATIO;
    float* mod = mod_buf(chn_index);

    if (!_sc_fm_flag)
    {
        return;
    }
    // A side chain that the caller did not supply is silence.
    if (chn_index < proc._sc_chn_count)
    {
        // Side-chain inputs follow the main inputs in _src_buf_arr.
        const float* sc = proc._src_buf_arr[proc._src_chn_count + chn_index];
        chn._us_sc.process_block(mod, sc + pos, len);
        // Scales the upsampled side chain by the amplitude ramp, with the values at the start and
        // end of this chunk.
        dsp::mix::Align::scale_1_vlrauto(mod, len_ovr, _sc_amp._val_beg, _sc_amp._val_cur);
    }
    else
    {
        dsp::mix::Align::clear(mod, len_ovr);
    }
}

// Mixes the stage outputs and feeds the output back to the cutoff, so the
// ladder runs one sample at a time.
void MoogLpf::process_sample_path(int chn_index, int len_ovr, float fm_amp, float fm_step)
{
    Channel& chn = _chn_arr[chn_index];
    float* sig = sig_buf(chn_index);
    const float* mod = mod_buf(chn_index);
    FltInterface& flt = *chn._flt_ptr;
    const std::array<float, NBR_WEIGHTS>& w = _weight;
    float last = chn._last_out;
    float stage[FltInterface::NBR_STAGES];
    for (int i = 0; i < len_ovr; ++i)
    {
        // The current output is not known yet, so the previous one drives the modulation: a
        // one-sample delay.
        float fm = fm_amp * last;
        fm = chn._self_fm_lpf[0].process_sample(fm);
        fm = chn._self_fm_lpf[1].process_sample(fm);
        // Clamped after the two low-pass sections, so the side chain can still add beyond one
        // octave.
        fm = fstb::limit(fm, -kSelfFmLimit, kSelfFmLimit);
        if (_sc_fm_flag)
        {
            fm += mod[i];
        }
        const float y = flt.process_sample_pitch_mod(sig[i], fm, stage);
        // w[4] weighs the low-pass output, w[0] to w[3] the stage inputs, as in _weight_table.
        const float mix = w[4] * y + w[0] * stage[0] + w[1] * stage[1] + w[2] * stage[2] + w[3] * stage[3];
        const float out = chn._dc_block.process_sample(mix);
        sig[i] = out;
        last = out;
        fm_amp += fm_step;
    }
    chn._last_out = last;
}

void MoogLpf::update_param(bool force)
{
    if (_param_change_flag.get_state())
    {
        _param_change_flag.reset();
    }
    else if (!force)
    {
        return;
    }

    // A forced update runs every group whether or not its flag is set.
    if (_param_change_flag_mode.get_state() || force)
    {
        _param_change_flag_mode.reset();
        update_mode_variant();
    }
    if (_param_change_flag_ladder.get_state() || force)
    {
        _param_change_flag_ladder.reset();
        update_ladder();
    }
    if (_param_change_flag_fm.get_state() || force)
    {
        _param_change_flag_fm.reset();
        update_fm();
    }
}

void MoogLpf::update_mode_variant()
{
    // Rounded to the nearest integer; a mode out of range keeps the previous one.
    const int mode = fstb::conv_int_nearest(float(_state_set.get_target_nat(Param_MODE)));
    if (mode >= 0 && mode < NBR_MODES)
    {
        _mode = mode;
        std::copy(std::begin(_weight_table[mode]), std::end(_weight_table[mode]), _weight.begin());
    }

    // The new variant takes over the complete ladder state: no reset, no click.
    const int variant = fstb::conv_int_nearest(float(_state_set.get_target_nat(Param_VARIANT)));
    // The variant is range-checked here because use_flt indexes without a check.
    if (variant != _variant && variant >= 0 && variant < NBR_VARIANTS)
    {
        for (Channel& chn : _chn_arr)
        {
            FltInterface& flt_new = chn.use_flt(variant);
            flt_new.use_data() = chn._flt_ptr->use_data();
            chn._flt_ptr = &flt_new;
        }
        _variant = variant;
    }
}

void MoogLpf::update_ladder()
{
    // Block-end values: the ladder takes one setting per block.
    const float freq = float(_state_set.get_block_end_nat(Param_CUTOFF));
    const float reso = float(_state_set.get_block_end_nat(Param_RESO));
    const float gain_comp = float(_state_set.get_block_end_nat(Param_GAIN_COMP));
    for (Channel& chn : _chn_arr)
    {
        chn._flt_ptr->set_param(freq, reso, gain_comp);
    }
}

void MoogLpf::update_fm()
{
    // A switch: 0.5 and above is on.
    _sc_fm_flag = (_state_set.get_block_end_nat(Param_SC_FM) >= 0.5);
    _sc_amp.set_target(kFmOctavesPerUnit * float(_state_set.get_block_end_nat(Param_SC_FM_AMP)));

    _self_fm_flag = (_state_set.get_block_end_nat(Param_SELF_FM) >= 0.5);
    if (!_self_fm_flag)
    {
        for (Channel& chn : _chn_arr)
        {
            // Turning self-modulation on again starts from silence, not a stale output.
            chn._last_out = 0;
        }
    }
    _self_fm_amp.set_target(kFmOctavesPerUnit * float(_state_set.get_block_end_nat(Param_SELF_FM_AMP)));

    // Second-order Butterworth low-pass by the bilinear transform
    const float freq = float(_state_set.get_block_end_nat(Param_SELF_FM_LPF));
    // Bilinear transform with k from fastcot; DC gain is sum(b) / sum(a) = 4 / 4 = 1.
    const float k = common::FilterDesign::fastcot(freq * _inv_fs_ovr);
    const float k2 = k * k;
    const float d = k2 + kButterworthDamp * k + 1;
    const float b[3] = { 1 / d, 2 / d, 1 / d };
    const float a[3] = { 1, 2 * (1 - k2) / d, (k2 - kButterworthDamp * k + 1) / d };
    for (Channel& chn : _chn_arr)
    {
        for (dsp::iir::Biquad& biq : chn._self_fm_lpf)
        {
            // Both sections get the same coefficients, a fourth-order cascade of two Butterworth
            // sections.
            biq.set_z_eq(b, a);
        }
    }
}

void MoogLpf::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._us_sig.clear_buffers();
        chn._us_sc.clear_buffers();
        chn._ds.clear_buffers();
        chn._last_out = 0;
        chn._flt_ptr->clear_buffers();
        chn._dc_block.clear_buffers();
        for (dsp::iir::Biquad& biq : chn._self_fm_lpf)
        {
            biq.clear_buffers();
        }
    }
    // Cleared state must not start with a ramp left from before.
    _sc_amp.jump_to_target();
    _self_fm_amp.jump_to_target();
}

MoogLpf::Channel::Channel() = default;

FltInterface& MoogLpf::Channel::use_flt(int variant)
{
    // Variant 0 is _flt_std, 1 _flt_quant, 2 _flt_flip; variant must lie in 0 to NBR_VARIANTS - 1.
    FltInterface* flt_arr[NBR_VARIANTS] = { &_flt_std, &_flt_quant, &_flt_flip };
    return *flt_arr[variant];
}

void MoogLpf::Ramp::set_target(float target)
{
    _target = target;
    // The step covers the distance from the current value in _len samples, e.g. 0 to 8 in 128
    // gives 0.0625.
    _step = (_target - _val_cur) * _inv_len;
    _remaining = _len;
}

void MoogLpf::Ramp::set_len(int len)
{
    if (len == _len)
    {
        return;
    }
    _len = len;
    _inv_len = 1.0f / float(len);
    // A ramp in progress is restarted over the new length from where it stands.
    if (_remaining > 0 && _step != 0)
    {
        _step = (_target - _val_cur) / float(len);
        _remaining = len;
    }
}

void MoogLpf::Ramp::advance(int len)
{
    _val_beg = _val_cur;
    if (_remaining > 0)
    {
        _val_cur += float(len) * _step;
        _remaining -= len;
        // When the count runs out the value snaps exactly to the target and the ramp stops,
        // undoing any rounding error.
        if (_remaining <= 0)
        {
            _remaining = 0;
            _step = 0;
            _val_cur = _target;
        }
    }
}

void MoogLpf::Ramp::jump_to_target()
{
    // Both start and current values are set, so the next chunk sees no ramp at all.
    _val_beg = _target;
    _val_cur = _target;
    _step = 0;
    _remaining = 0;
}

} // namespace moog1
} // namespace pi
} // namespace mfx
