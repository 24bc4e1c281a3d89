/*
 * Distorts each channel in a fixed order. The signal is high-passed, then its rectified level,
 * smoothed by a 500 Hz Butterworth low-pass, is mixed back in with twice the bias as gain. The sum
 * is scaled by the gain, upsampled four times, shaped and downsampled. All three parameters are
 * smoothed over 10 ms and share one change flag. Without a change the cached gain and bias are
 * held; otherwise both ramp across the block. Buffers are sized at reset from max_buf_len, so
 * blocks are bounded by it.
 */
#include "dsp/effects/dist1/DistoSimple.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/fnc.h"
#include "mfx/dsp/mix/Align.h"
#include "mfx/piapi/ProcInfo.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace dist1
{

namespace
{

// These are design constants for the two oversampling coefficient sets. The latency is computed
// from the same result.
constexpr double kTbw42 = 0.225513;
constexpr double kTbw21 = 0.0159287;
constexpr float kEnvLpfFreq = 500;  // Hz
constexpr float kButterworthDamp = 1.4142135f;
constexpr double kRampTime = 0.01;  // s

// Shaper: the positive branch flattens at +0.125 (slope 0 there, since the
// coefficient is 1 / (9 x 0.125^8)), the negative one at -0.125; the offset
// makes the curve pass through 0 at 0 within 7.1e-9.
constexpr float kShaperOffset = 0.025f;
constexpr float kShaperLimit = 0.125f;
constexpr float kShaperPosCoef = 1864135.125f;
constexpr float kShaperNegCoef = 4;

using common::FilterDesign;

} // namespace

DistoSimple::DistoSimple()
: _param_proc(_state_set)
{
    const ParamDescSet& desc_set = _desc.use_desc_set();
    dsp::mix::Align::setup();
    _state_set.init(piapi::ParamCateg_GLOBAL, desc_set);
    _state_set.set_val_nat(desc_set, Param_GAIN, 1);
    _state_set.set_val_nat(desc_set, Param_HPF_FREQ, 30);
    _state_set.set_val_nat(desc_set, Param_BIAS, 0.3);
    for (int index = 0; index < Param_NBR_ELT; ++index)
    {
        _state_set.use_notif(index).add_observer(_param_change_flag);
        _state_set.set_smoothing_time(index, kRampTime);
    }
}

float DistoSimple::shape(float x)
{
    // Both branches flatten at the clamp. x at or above 0.1 gives 0.125 - 0.125 / 9 - 0.025, about
    // 0.086. x at or below -0.15 gives -0.125 + 4 x 0.015625 - 0.025 = -0.0875. The output stays
    // between these.
    const float t = fstb::limit(x + kShaperOffset, -kShaperLimit, kShaperLimit);
    float g;
    if (t > 0)
    {
        const float t2 = t * t;
        const float t4 = t2 * t2;
        g = t - kShaperPosCoef * (t4 * t4 * t);
    }
    else
    {
        // The slope 1 + 8t reaches 0 at t = -0.125.
        g = t + kShaperNegCoef * t * t;
    }
    return g - kShaperOffset;
}

piapi::PluginInterface::State DistoSimple::do_get_state() const
{
    return _state;
}

double DistoSimple::do_get_param_val(piapi::ParamCateg, int index, int) const
{
    if (index < 0 || index >= _state_set.get_nbr_param())
    {
        return 0;
    }
    return _state_set.get_target_nrm(index);
}

int DistoSimple::do_reset(double sample_freq, int max_buf_len, int& latency)
{
    _inv_fs = 1 / float(sample_freq);
    _state_set.set_sample_freq(sample_freq);
    _state_set.clear_buffers();

    update_hpf();

    double coef_42[common::Oversampling4x::NBR_COEF_42];
    double coef_21[common::Oversampling4x::NBR_COEF_21];
    common::Oversampling4x::design(coef_42, coef_21, kTbw42, kTbw21);
    // The upsamplers and downsamplers below get these same coefficients.
    latency = common::Oversampling4x::compute_latency(coef_42, coef_21, sample_freq);

    // Second-order Butterworth low-pass of the envelope
    const float k = FilterDesign::fastcot(kEnvLpfFreq * _inv_fs);
    const float k2 = k * k;
    // Bilinear Butterworth: the denominator is k^2 + sqrt(2) k + 1, and the numerator 1, 2, 1 puts
    // a double zero at Nyquist.
    const float inv_d = FilterDesign::rcp_refined(k2 + kButterworthDamp * k + 1);
    const float b[3] = { inv_d, 2 * inv_d, inv_d };
    const float a[3] = { 1, 2 * (1 - k2) * inv_d, (k2 - kButterworthDamp * k + 1) * inv_d };

    for (Channel& chn : _chn_arr)
    {
        chn._us.set_coefs(coef_42, coef_21);
        chn._ds.set_coefs(coef_42, coef_21);
        chn._env_lpf.set_z_eq(b, a);
        chn._buf_sig.assign(max_buf_len, 0);
        chn._buf_env.assign(max_buf_len, 0);
    }
    // One region holds both channels' oversampled signals, four samples per input sample each.
    _buf_ovr.assign(std::size_t(NBR_CHN) * std::size_t(max_buf_len) * common::Oversampling4x::RATIO, 0);

    clear_buffers();
    // The first block after a reset then runs without ramps.
    _param_proc.request_ramp_skip();
    _state = State_ACTIVE;
    return 0;
}

void DistoSimple::do_process_block(piapi::ProcInfo& proc)
{
    const int nbr_chn = std::min({ proc._src_chn_count, proc._dst_chn_count, int(NBR_CHN) });
    const int nbr_spl = proc._spl_count;

    _param_proc.handle_msg(proc);
    _state_set.process_block(nbr_spl);
    if (_param_proc.is_clear_requested())
    {
        clear_buffers();
    }

    // The flag is read once, and the same choice selects both the bias ramp and the gain ramp
    // below.
    const bool read_flag = _param_change_flag.get_state();
    float gain_beg = _gain;
    float gain_end = _gain;
    float bias2_beg = _bias2;
    float bias2_end = _bias2;
    if (read_flag)
    {
        _param_change_flag.reset();
        gain_beg = float(_state_set.get_block_beg_nat(Param_GAIN));
        gain_end = float(_state_set.get_block_end_nat(Param_GAIN));
        const float hpf_freq = float(_state_set.get_block_end_nat(Param_HPF_FREQ));
        // The high-pass is not ramped. Its coefficients switch at the start of the block, and only
        // when the value changed.
        if (hpf_freq != _hpf_freq)
        {
            _hpf_freq = hpf_freq;
            update_hpf();
        }
        // From the block's start value rather than the bias in use, so that
        // a block without ramps (the first one after a reset) applies the
        // bias at once.
        bias2_beg = 2 * float(_state_set.get_block_beg_nat(Param_BIAS));
        bias2_end = 2 * float(_state_set.get_block_end_nat(Param_BIAS));
    }

    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        prepare_input(_chn_arr[chn_index], proc._src_buf_arr[chn_index], nbr_spl, bias2_beg, bias2_end);
    }
    // Later blocks without a change hold this end value.
    _bias2 = bias2_end;

    float* sig_0 = _chn_arr[0]._buf_sig.data();
    float* sig_1 = _chn_arr[1]._buf_sig.data();
    if (read_flag)
    {
        if (nbr_chn == 1)
        {
            // A gain going from 1 to 2 scales the block linearly, from 1 at its start to 2 at its
            // end.
            dsp::mix::Align::scale_1_vlr(sig_0, nbr_spl, gain_beg, gain_end);
        }
        else if (nbr_chn == 2)
        {
            dsp::mix::Align::scale_2_vlr(sig_0, sig_1, nbr_spl, gain_beg, gain_end);
        }
        _gain = gain_end;
    }
    else
    {
        if (nbr_chn == 1)
        {
            dsp::mix::Align::scale_1_v(sig_0, nbr_spl, _gain);
        }
        else if (nbr_chn == 2)
        {
            dsp::mix::Align::scale_2_v(sig_0, sig_1, nbr_spl, _gain);
        }
    }

    // With fewer than two channels the single-channel path runs at most once.
    if (nbr_chn == NBR_CHN)
    {
        shape_pair(proc._dst_buf_arr, nbr_spl);
    }
    else
    {
        for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
        {
            shape_channel(_chn_arr[chn_index], proc._dst_buf_arr[chn_index], nbr_spl);
        }
    }

    // The caller's buffers need not be aligned.
    for (int chn_index = nbr_chn; chn_index < proc._dst_chn_count; ++chn_index)
    {
        // Extra outputs copy the first, so a mono input fills every output channel.
        std::copy_n(proc._dst_buf_arr[0], nbr_spl, proc._dst_buf_arr[chn_index]);
    }
}

// High-pass, then the bias: the rectified and smoothed signal scaled by a
// ramp from bias2_beg to bias2_end.
void DistoSimple::prepare_input(Channel& chn, const float* src, int nbr_spl, float bias2_beg, float bias2_end)
{
    float* sig = chn._buf_sig.data();
    float* env = chn._buf_env.data();
    chn._hpf.process_block(sig, src, nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Full-wave rectification: the envelope follows the magnitude of the high-passed signal.
        env[pos] = std::fabs(sig[pos]);
    }
    chn._env_lpf.process_block(env, env, nbr_spl);
    // With bias 0.3 the envelope is mixed in with a factor of 0.6. This shifts the signal toward
    // the positive side in proportion to its level, moving it along the shaper's asymmetric curve.
    dsp::mix::Align::mix_1_1_vlrauto(sig, env, nbr_spl, bias2_beg, bias2_end);
}

void DistoSimple::shape_channel(Channel& chn, float* dst, int nbr_spl)
{
    float* ovr = ovr_buf(0);
    const int nbr_spl_ovr = nbr_spl * common::Oversampling4x::RATIO;
    chn._us.process_block(ovr, chn._buf_sig.data(), nbr_spl);
    for (int pos = 0; pos < nbr_spl_ovr; ++pos)
    {
        ovr[pos] = shape(ovr[pos]);
    }
    chn._ds.process_block(dst, ovr, nbr_spl);
}

// Both channels, their oversampling stages in one loop.
void DistoSimple::shape_pair(float* const dst[NBR_CHN], int nbr_spl)
{
    const int nbr_spl_ovr = nbr_spl * common::Oversampling4x::RATIO;
    float* ovr[NBR_CHN] = { ovr_buf(0), ovr_buf(1) };
    const float* sig[NBR_CHN] = { _chn_arr[0]._buf_sig.data(), _chn_arr[1]._buf_sig.data() };
    // Both upsamplers and both downsamplers run as pairs, and the shaper between them is applied
    // to each channel's buffer.
    common::Oversampling4x::Upsampler::process_block_pair(_chn_arr[0]._us, _chn_arr[1]._us, ovr, sig, nbr_spl);
    for (float* chn_ovr : ovr)
    {
        for (int pos = 0; pos < nbr_spl_ovr; ++pos)
        {
            chn_ovr[pos] = shape(chn_ovr[pos]);
        }
    }
    common::Oversampling4x::Downsampler::process_block_pair(_chn_arr[0]._ds, _chn_arr[1]._ds, dst, ovr, nbr_spl);
}

// First-order high-pass by the bilinear transform
void DistoSimple::update_hpf()
{
    const float k = FilterDesign::fastcot(_hpf_freq * _inv_fs);
    const float inv_d = FilterDesign::rcp_refined(1 + k);
    // The numerator k / (1 + k) times (1 - z^-1) blocks DC. The same filter is set on both
    // channels.
    const float b[2] = { k * inv_d, -k * inv_d };
    const float a[2] = { 1, (1 - k) * inv_d };
    for (Channel& chn : _chn_arr)
    {
        chn._hpf.set_z_eq(b, a);
    }
}

void DistoSimple::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        // Only filter histories are cleared; the cached gain, bias and cutoff stay.
        chn._hpf.clear_buffers();
        chn._env_lpf.clear_buffers();
        chn._us.clear_buffers();
        chn._ds.clear_buffers();
    }
}

} // namespace dist1
} // namespace pi
} // namespace mfx
