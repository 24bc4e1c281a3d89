/*
 * Runs the double distortion block by block. Parameter messages are applied and smoothed, and
 * changed values are pushed into the filters and stages. Each channel is then split into bands,
 * its high band is shaped and leveled, and the low band is blended back before the result is
 * copied to the caller's buffers. Per-parameter notifications feed one cascade flag for the global
 * parameters and one per stage, and these all feed a single top flag. do_reset must run before
 * processing, since it sizes the buffers, sets every filter and forces a full parameter update.
 */
#include "dsp/effects/dist2/Disto2x.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dist2
{

namespace
{

using common::FilterDesign;

// Glide time, in seconds, for the parameters marked as gliding in the constructor.
constexpr double kRampTime = 0.01;  // s
constexpr float kHpfOutFreq = 30;   // Hz: removes the offset the stages' bias leaves
constexpr float kAlphaLow = 0.61804f;
constexpr float kAlphaHigh = 1.6180401f;
// Damping term of the second-order Butterworth low-pass prototype used for the input LPF.
constexpr float kButterworthDamp = 1.41421354f;
// Added to each sample's power so the followers' state stays above zero once a sample has been
// processed. This keeps the square roots and the division by rms_out in update_density_gain
// finite.
constexpr float kPowerFloor = 1e-30f;
constexpr float kDensityGainMax = 2;   // output RMS limit
constexpr double kPowAtkTime = 0.001;  // s
constexpr double kPowRlsTime = 0.05;   // s

// Reads and lowers a change flag.
bool take(fstb::util::NotificationFlagInterface& flag)
{
    // Reading, then resetting, means each change is acted on once.
    const bool state = flag.get_state();
    flag.reset();
    return state;
}

// Second-order all-pass coefficients (c0, c1) at prewarping factor k
void design_allpass_2p(dsp::iir::AllPass2p& ap, float k, float alpha)
{
    // Bilinear transform of the analog all-pass (s² − αs + 1)/(s² + αs + 1) with d = k² + αk + 1.
    // Normalizing gives c1 = 2(1 − k²)/d for z⁻¹ and c0 = (k² − αk + 1)/d for z⁻².
    const float k2 = k * k;
    const float inv_d = FilterDesign::rcp_refined(k2 + alpha * k + 1);
    ap.set_coefs((k2 - alpha * k + 1) * inv_d, 2 * (1 - k2) * inv_d);
}

} // namespace

Disto2x::Disto2x()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);

    // Natural default of each parameter and whether it glides. Gliding ones get the 10 ms
    // smoothing, while the frequencies jump.
    struct Default { int index; double nat; bool glides; };
    const Default global_defaults[] = {
        { Param_XOVER_FREQ, 30, false }, { Param_LPF_FREQ, 20480, false },
        { Param_GAIN_ATK, 1, true }, { Param_GAIN_SUS, 1, true },
        { Param_S12_MIX, 1, true }, { Param_LB_MIX, 0, true },
        { Param_DENSITY, 1, true }, { Param_THRESHOLD, 0, true },
    };
    for (const Default& d : global_defaults)
    {
        _state_set.set_val_nat(desc_set, d.index, d.nat);
        // Every global parameter notifies the global cascade flag, so any of them triggers
        // update_global.
        _state_set.use_notif(d.index).add_observer(_param_change_flag_global);
        if (d.glides)
        {
            _state_set.set_smoothing_time(d.index, kRampTime);
        }
    }
    // Defaults by offset within a stage block: HPF 30 Hz, bias 0, type 0, gain 1 and LPF 20480 Hz.
    // Only bias and gain glide.
    const Default stage_defaults[Disto2xDesc::NBR_STAGE_PARAMS] = {
        { 0, 30, false }, { 1, 0, true }, { 2, 0, false }, { 3, 1, true }, { 4, 20480, false }
    };
    for (int stage = 0; stage < NBR_STAGES; ++stage)
    {
        // Assumes each stage's parameters form a contiguous block of NBR_STAGE_PARAMS starting at
        // Param_S1_HPF_FREQ, so the base for stage 1 must land on Param_S2_HPF_FREQ.
        const int base = Param_S1_HPF_FREQ + stage * Disto2xDesc::NBR_STAGE_PARAMS;
        for (const Default& d : stage_defaults)
        {
            _state_set.set_val_nat(desc_set, base + d.index, d.nat);
            _state_set.use_notif(base + d.index).add_observer(_param_change_flag_stage[stage]);
            if (d.glides)
            {
                _state_set.set_smoothing_time(base + d.index, kRampTime);
            }
        }
    }
    // Chaining the cascade flags into the top flag lets update_param test one flag before looking
    // at the global and per-stage ones.
    _param_change_flag_global.add_observer(_param_change_flag);
    for (auto& flag : _param_change_flag_stage)
    {
        flag.add_observer(_param_change_flag);
    }
}

piapi::PluginInterface::State Disto2x::do_get_state() const
{
    return _state;
}

double Disto2x::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    // Category and note are ignored. Out-of-range indices give 0; otherwise the normalized target
    // is returned, not the value still gliding towards it.
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int Disto2x::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    // Rounds the buffer length up to a multiple of four: 61 becomes 64, and 64 stays 64.
    const int len = (max_buf_len + 3) & ~3;
    for (Buffer* buf : { &_buf_atk, &_buf_sus })
    {
        buf->assign(len, 0);
    }
    // One-pole high-pass at kHpfOutFreq, the bilinear transform of s/(s + 1). It gives b = k/(k +
    // 1)·(1, −1) and a1 = (1 − k)/(k + 1), with the same coefficients for both channels.
    const float k_hpf = FilterDesign::fastcot(kHpfOutFreq * _inv_fs);
    const float inv_d = FilterDesign::rcp_refined(k_hpf + 1);
    const float hpf_b[2] = { k_hpf * inv_d, -k_hpf * inv_d };
    const float hpf_a[2] = { 1, (1 - k_hpf) * inv_d };
    for (Channel& chn : _chn_arr)
    {
        for (Buffer* buf : { &chn._buf_low, &chn._buf_high, &chn._buf_s1, &chn._buf_s2 })
        {
            buf->assign(len, 0);
        }
        chn._hpf_out.set_z_eq(hpf_b, hpf_a);
    }
    _analyser.reset(sample_freq);

    // The stages run in series, so their latencies add. For example, 1.3 + 1.4 gives 2.7, reported
    // as 3 samples.
    double latency_sum = 0;
    for (DistoStage& stage : _stage_arr)
    {
        double stage_latency = 0;
        stage.reset(sample_freq, max_buf_len, stage_latency);
        latency_sum += stage_latency;
    }
    _pow_in.set_sample_freq(sample_freq);
    _pow_out.set_sample_freq(sample_freq);

    // update_param(true) overwrites the two mixes from the state set, while the density gain
    // starts neutral.
    _mix_s12 = 1;
    _mix_lb = 1;
    _density_gain = 1;
    update_param(true);

    // After the forced update, filter states are zeroed and each old value is aligned to its new
    // one. This keeps the first block from ramping from stale values.
    clear_buffers();
    _mix_s12_old = _mix_s12;
    _mix_lb_old = _mix_lb;
    _density_gain_old = _density_gain;
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;

    latency = int(std::lrint(float(latency_sum)));
    return 0;
}

void Disto2x::do_process_block(piapi::ProcInfo& proc)
{
    // Only the first two input channels are processed; output channels beyond them get a copy of
    // output channel 0 at the end.
    const int nbr_chn = std::min(proc._src_chn_count, int(NBR_CHN));
    const int nbr_spl = proc._spl_count;

    // Messages are handled first, then this block is smoothed, then the update runs, so
    // update_param reads this block's end values.
    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    update_param(false);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }
    // With a skipped ramp, this block starts at the new values instead of fading from the old
    // ones.
    if (_param_proc.is_ramp_skipped())
    {
        _mix_s12_old = _mix_s12;
        _mix_lb_old = _mix_lb;
        _density_gain_old = _density_gain;
    }

    // Attack and sustain indicators come from the raw input before the band split, and both
    // channels' transient gain reads the same buffers.
    _analyser.analyse_block(_buf_atk.data(), _buf_sus.data(), proc._src_buf_arr, nbr_chn, nbr_spl);
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        split_bands(_chn_arr[chn_index], proc._src_buf_arr[chn_index], nbr_spl);
    }
    // Input power is tracked only while density is below 1. It is measured on the high band right
    // after the split, before the LPF, transient gain and stages.
    if (_density < 1)
    {
        _pow_in.process_block(_chn_arr.data(), nbr_chn, nbr_spl);
    }
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        float* high = _chn_arr[chn_index]._buf_high.data();
        _chn_arr[chn_index]._lpf_in.process_block(high, high, nbr_spl);
        _transient_gain.process_block(high, _buf_atk.data(), _buf_sus.data(), nbr_spl);
    }

    // Pointers for both channel slots are taken even in mono, since _chn_arr always has two
    // entries and the stages are given nbr_chn.
    float* high[NBR_CHN] = { _chn_arr[0]._buf_high.data(), _chn_arr[1]._buf_high.data() };
    float* s1[NBR_CHN] = { _chn_arr[0]._buf_s1.data(), _chn_arr[1]._buf_s1.data() };
    float* s2[NBR_CHN] = { _chn_arr[0]._buf_s2.data(), _chn_arr[1]._buf_s2.data() };
    // Stage 1 reads the high band and writes s1, and stage 2 reads s1, so the stages run in
    // series.
    _stage_arr[0].process_block(s1, high, nbr_spl, nbr_chn);
    _stage_arr[1].process_block(s2, s1, nbr_spl, nbr_chn);
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // Crossfades s1 and s2 into the high buffer, the weight ramping from _mix_s12_old to
        // _mix_s12 over the block.
        dsp::mix::Align::copy_xfade_2_1_vlrauto(
            high[chn_index], s1[chn_index], s2[chn_index], nbr_spl, _mix_s12_old, _mix_s12);
        chn._hpf_out.process_block(high[chn_index], high[chn_index], nbr_spl);
    }

    // The density gain is measured on the output after the DC blocker, then applied with its own
    // ramp.
    update_density_gain(nbr_chn, nbr_spl);
    if (_param_proc.is_ramp_skipped())
    {
        _density_gain_old = _density_gain;
    }
    // The multiply is skipped only when the gain is 1 at both ends of the ramp.
    if (_density_gain != 1 || _density_gain_old != 1)
    {
        for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
        {
            dsp::mix::Align::scale_1_vlrauto(high[chn_index], nbr_spl, _density_gain_old, _density_gain);
        }
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // Blends the processed high band with the clean low band, ramping from _mix_lb_old to
        // _mix_lb.
        dsp::mix::Align::copy_xfade_2_1_vlrauto(
            high[chn_index], high[chn_index], chn._buf_low.data(), nbr_spl, _mix_lb_old, _mix_lb);
        std::copy_n(high[chn_index], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }

    // The new values become the ramp start of the next block.
    _mix_s12_old = _mix_s12;
    _mix_lb_old = _mix_lb;
    _density_gain_old = _density_gain;
}

void Disto2x::update_param(bool force)
{
    // Each take sits left of || force, so its flag is lowered even on a forced update. If the
    // operands were swapped, short-circuiting would leave the flag raised and cause a redundant
    // update next block.
    if (!take(_param_change_flag) && !force)
    {
        return;
    }
    if (take(_param_change_flag_global) || force)
    {
        update_global();
    }
    for (int stage = 0; stage < NBR_STAGES; ++stage)
    {
        if (take(_param_change_flag_stage[stage]) || force)
        {
            update_stage(stage);
        }
    }
}

void Disto2x::update_global()
{
    const float xover_freq = float(_state_set.get_target_nat(Param_XOVER_FREQ));
    // k comes from the crossover frequency as a fraction of the sample rate. The one-pole all-pass
    // (a + z⁻¹)/(1 + a z⁻¹) uses a = (1 − k)/(k + 1), the bilinear transform of (1 − s)/(1 + s).
    const float k = FilterDesign::fastcot(xover_freq * _inv_fs);
    const float a_1p = (1 - k) * FilterDesign::rcp_refined(k + 1);
    const float b_1p[2] = { a_1p, 1 };
    const float a_arr_1p[2] = { 1, a_1p };

    const float lpf_freq = float(_state_set.get_target_nat(Param_LPF_FREQ));
    const float k_lpf = FilterDesign::fastcot(lpf_freq * _inv_fs);
    const float num[3] = { 1, 0, 0 };
    // Second-order Butterworth low-pass prototype, mapped to z by bilinear_2p at k_lpf.
    const float den[3] = { 1, kButterworthDamp, 1 };
    float b_lpf[3];
    float a_lpf[3];
    FilterDesign::bilinear_2p(b_lpf, a_lpf, num, den, k_lpf);

    // Filter coefficients follow the target frequencies, so frequency changes jump rather than
    // glide.
    for (Channel& chn : _chn_arr)
    {
        design_allpass_2p(chn._xover_ap_low, k, kAlphaLow);
        design_allpass_2p(chn._xover_ap_high, k, kAlphaHigh);
        chn._xover_ap_1p.set_z_eq(b_1p, a_arr_1p);
        chn._lpf_in.set_z_eq(b_lpf, a_lpf);
    }

    // Gains and mixes take the smoothed value at the end of this block, and do_process_block ramps
    // towards them from the previous values.
    _transient_gain.set_gains(float(_state_set.get_block_end_nat(Param_GAIN_ATK)),
                              float(_state_set.get_block_end_nat(Param_GAIN_SUS)));
    _mix_s12 = float(_state_set.get_block_end_nat(Param_S12_MIX));
    _mix_lb = float(_state_set.get_block_end_nat(Param_LB_MIX));
    _density = float(_state_set.get_block_end_nat(Param_DENSITY));
    _threshold = float(_state_set.get_block_end_nat(Param_THRESHOLD));
}

void Disto2x::update_stage(int stage)
{
    const int base = Param_S1_HPF_FREQ + stage * Disto2xDesc::NBR_STAGE_PARAMS;
    DistoStage& s = _stage_arr[stage];
    // Bias and gain glide, so they use the block-end value. The type is rounded to the nearest
    // integer, and the frequencies use their targets, matching the constructor's glide flags.
    s.set_bias(float(_state_set.get_block_end_nat(base + 1)));
    s.set_type(int(std::nearbyint(float(_state_set.get_target_nat(base + 2)))));
    s.set_hpf_freq(float(_state_set.get_target_nat(base + 0)));
    s.set_lpf_freq(float(_state_set.get_target_nat(base + 4)));
    s.set_gain(float(_state_set.get_block_end_nat(base + 3)));
}

// Zeroes every filter, analyser and stage state and both power followers, but leaves parameters
// and ramp values as they are.
void Disto2x::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._xover_ap_low.clear_buffers();
        chn._xover_ap_1p.clear_buffers();
        chn._xover_ap_high.clear_buffers();
        chn._lpf_in.clear_buffers();
        chn._hpf_out.clear_buffers();
    }
    _analyser.clear_buffers();
    for (DistoStage& stage : _stage_arr)
    {
        stage.clear_buffers();
    }
    _pow_in._state = 0;
    _pow_out._state = 0;
}

void Disto2x::split_bands(Channel& chn, const float* src, int nbr_spl)
{
    // The low buffer first holds half the input, and ap_high must read it before ap_low and ap_1p
    // overwrite it in place. add_sub_ip_2_2 then forms the branches' sum (low band) and difference
    // (high band). At DC each all-pass passes the signal unchanged, so with the halving the sum
    // gives back src and the difference is 0.
    float* low = chn._buf_low.data();
    float* high = chn._buf_high.data();
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        low[pos] = 0.5f * src[pos];
    }
    chn._xover_ap_high.process_block(high, low, nbr_spl);
    chn._xover_ap_low.process_block(low, low, nbr_spl);
    chn._xover_ap_1p.process_block(low, low, nbr_spl);
    dsp::mix::Align::add_sub_ip_2_2(low, high, nbr_spl);
}

// Pulls the running RMS of the output towards the input's (or the
// threshold), more as the density falls, never above an RMS of 2.
void Disto2x::update_density_gain(int nbr_chn, int nbr_spl)
{
    // Take density 0.5, threshold 0, rms_in 0.5 and rms_out 1: min(1, 0.5)^0.5 ≈ 0.71, under the
    // 2/1 cap, a cut of about 3 dB. Because of the min with 1, the gain never boosts. Density 0
    // applies the full ratio, and density 1 returns 1 early.
    _density_gain = 1;
    if (_density >= 1)
    {
        return;
    }
    _pow_out.process_block(_chn_arr.data(), nbr_chn, nbr_spl);
    const float rms_in = std::sqrt(_pow_in._state);
    const float rms_out = std::sqrt(_pow_out._state);
    const float g = std::pow(std::min(1.0f, std::max(_threshold, rms_in) / rms_out), 1 - _density);
    _density_gain = std::min(g, kDensityGainMax / rms_out);
}

void Disto2x::PowerFollower::set_sample_freq(double sample_freq)
{
    // Attack comes from 1 ms and release from 50 ms, so the follower rises faster than it falls.
    _coef_atk = FilterDesign::one_pole_coef(sample_freq, kPowAtkTime);
    _coef_rls = FilterDesign::one_pole_coef(sample_freq, kPowRlsTime);
}

void Disto2x::PowerFollower::process_block(const Channel* chn_arr, int nbr_chn, int nbr_spl)
{
    // Mean square over the channels: for stereo, p = (floor + x0² + x1²)/2.
    const float scale = (nbr_chn > 1) ? 1.0f / float(nbr_chn) : 1.0f;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        float p = kPowerFloor;
        for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
        {
            const float x = chn_arr[chn_index]._buf_high[pos];
            p += x * x;
        }
        p *= scale;
        const float d = p - _state;
        // A falling power uses the release coefficient and a rising one the attack coefficient.
        _state += d * ((d < 0) ? _coef_rls : _coef_atk);
    }
}

} // namespace dist2
} // namespace pi
} // namespace mfx
