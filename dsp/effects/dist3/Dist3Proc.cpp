/*
 * Processes up to two channels in sub-blocks. The chain is an input filter joining a low shelf and
 * a DC blocker, a gain ramp, 4x upsampling, an input slew limit and a fixed low cut. Then come the
 * class A or B shaper with a per-sample bias, an output slew limit, an optional supply sag,
 * downsampling, a volume ramp and an output filter joining a low-pass and a DC blocker. Gain,
 * volume and both biases are ramps advanced once per sub-block, each giving a start and an end
 * value. reset must precede the setters, which need the sample rate, and the scratch buffers are
 * reused by each channel in turn.
 */
#include "dsp/effects/dist3/Dist3Proc.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/mix/Align.h"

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

using common::FilterDesign;
using Os = common::Oversampling4x;

// Corner of the first-order DC blocker joined into both the input and the output filter.
constexpr float kDcFreq = 5;        // Hz
constexpr float kLowCutFreq = 10;   // Hz at the host rate: 40 Hz at the 4x rate it runs at
constexpr float kButterworthDamp = 1.4142135f;
// The class B rectifier's parabola spans [-kRectKnee, kRectKnee].
constexpr float kRectKnee = 1.0f / 16;

// First-order sections (b0, b1, a1) at prewarping factor w
struct Section
{
    float b0;
    float b1;
    float a1;
};

// First-order bilinear sections with denominator 1 + a1 z^-1; the high-pass numerator sums to 0,
// so DC is removed.
Section make_highpass(float w)
{
    const float inv = 1 / (1 + w);
    return { w * inv, -w * inv, (1 - w) * inv };
}

Section make_lowpass(float w)
{
    // At DC the gain is 2 inv / (1 + (1 - w) inv) = 1 for any w.
    const float inv = 1 / (1 + w);
    return { inv, inv, (1 - w) * inv };
}

// Gain 1/depth at DC, 1 at high frequencies
Section make_low_shelf(float w, float depth)
{
    // Example: depth 8 gives a DC gain of 1/8; at half the sample rate the gain is 1 whatever w
    // is.
    const float inv = 1 / (1 + w);
    const float g = 1 / depth;
    return { (w + g) * inv, (g - w) * inv, (1 - w) * inv };
}

// Multiplies two first-order sections into one biquad, so each filter runs as a single
// second-order section.
void join(dsp::iir::Biquad& biq, const Section& s, const Section& t)
{
    const float b[3] = { s.b0 * t.b0, s.b0 * t.b1 + s.b1 * t.b0, s.b1 * t.b1 };
    const float a[3] = { 1, s.a1 + t.a1, s.a1 * t.a1 };
    biq.set_z_eq(b, a);
}

void design_butterworth(float b[3], float a[3], float freq, float inv_fs, bool high_pass)
{
    const float w = FilterDesign::fastcot(freq * inv_fs);
    const float num_lp[3] = { 1, 0, 0 };
    const float num_hp[3] = { 0, 0, 1 };
    const float den[3] = { 1, kButterworthDamp, 1 };
    FilterDesign::bilinear_2p(b, a, high_pass ? num_hp : num_lp, den, w);
}

// Below -kRectKnee the output is 0, and from kRectKnee up it equals v. In between, 4 (v + 1/16)^2
// meets both with matching slope, e.g. 0 gives 1/64 and 1/16 gives 1/16.
float rectify(float v)
{
    if (v < -kRectKnee)
    {
        return 0;
    }
    if (v < kRectKnee)
    {
        const float u = v + kRectKnee;
        return 4 * u * u;
    }
    return v;
}

} // namespace

Dist3Proc::Dist3Proc()
{
    dsp::mix::Align::setup();
    const Os::CoefSet& coefs = Os::use_coefs_gentle();
    for (Channel& chn : _chn_arr)
    {
        coefs.load(chn._us);
        coefs.load(chn._ds);
    }
    // Gain and volume start at unity with no glide.
    _gain._target = 1;
    _gain.snap();
    _volume._target = 1;
    _volume.snap();
}

void Dist3Proc::reset(double sample_freq, int max_buf_len)
{
    _sample_freq = float(sample_freq);
    _inv_fs = 1 / float(sample_freq);

    // Rounded to a multiple of 4, e.g. 61 gives 64; the 4x buffers hold four times that.
    const int len = (max_buf_len + 3) & ~3;
    _buf_sig.assign(len, 0);
    _buf_bias.assign(len, 0);
    _buf_sig_ovr.assign(std::size_t(len) * Os::RATIO, 0);
    _buf_bias_ovr.assign(std::size_t(len) * Os::RATIO, 0);

    // The DC blocker is kept as coefficients so that set_lpf_freq and update_input_filter can join
    // it into their filters.
    const Section dc = make_highpass(FilterDesign::fastcot(kDcFreq * _inv_fs));
    _dc_b[0] = dc.b0;
    _dc_b[1] = dc.b1;
    _dc_a[1] = dc.a1;

    float b[3];
    float a[3];
    design_butterworth(b, a, kLowCutFreq, _inv_fs, true);
    const float rate_ovr = _sample_freq * Os::RATIO;
    for (Channel& chn : _chn_arr)
    {
        chn._low_cut.set_z_eq(b, a);
        chn._slew_in.set_sample_freq(rate_ovr);
        chn._slew_out.set_sample_freq(rate_ovr);
        chn._shaper_a.set_sample_freq(rate_ovr);
        chn._shaper_b.set_sample_freq(rate_ovr);
        chn._psu.set_sample_freq(rate_ovr);
        // Each channel's feedback delay is sized to the largest block.
        chn._fdbk.reset(max_buf_len);
    }
    // Redone with the stored frequencies, since their coefficients depend on the new rate; the
    // input filter waits for the next sub-block, which knows the gain.
    set_lpf_freq(_lpf_freq);
    set_bias_lpf_freq(_bias_lpf_freq);
    _input_filter_dirty_flag = true;
}

int Dist3Proc::compute_latency(double sample_freq)
{
    return int(std::lrint(float(Os::compute_group_delay(Os::use_coefs_gentle(), sample_freq))));
}

void Dist3Proc::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        chn._in_flt.clear_buffers();
        chn._env_flt.clear_buffers();
        chn._slew_in.clear_buffers();
        chn._low_cut.clear_buffers();
        // The last bias sample seeds the next interpolation, so clearing restarts it from 0.
        chn._bias_last = 0;
        chn._us.clear_buffers();
        chn._shaper_a.clear_buffers();
        chn._shaper_b.clear_buffers();
        chn._ds.clear_buffers();
        chn._psu.clear_buffers();
        chn._slew_out.clear_buffers();
        chn._out_flt.clear_buffers();
        chn._fdbk.clear_buffers();
    }
    // Snapping the ramps keeps the cleared state from gliding.
    skip_ramps();
    _input_filter_dirty_flag = true;
}

void Dist3Proc::skip_ramps()
{
    for (Ramp* ramp : { &_gain, &_volume, &_bias_static, &_bias_dynamic })
    {
        ramp->snap();
    }
}

void Dist3Proc::set_hpf_freq(float freq)
{
    // Only stored here, because the shelf also depends on the gain; update_input_filter rebuilds
    // it at the next sub-block.
    _hpf_freq = freq;
    _input_filter_dirty_flag = true;
}

void Dist3Proc::set_slew_rate_in(float rate)
{
    for (Channel& chn : _chn_arr)
    {
        chn._slew_in.set_rates(rate, rate);
    }
}

void Dist3Proc::set_lpf_freq(float freq)
{
    _lpf_freq = freq;
    const Section lp = make_lowpass(FilterDesign::fastcot(freq * _inv_fs));
    const Section dc = { _dc_b[0], _dc_b[1], _dc_a[1] };
    for (Channel& chn : _chn_arr)
    {
        join(chn._out_flt, lp, dc);
    }
}

void Dist3Proc::set_slew_rate_out(float rate)
{
    for (Channel& chn : _chn_arr)
    {
        chn._slew_out.set_rates(rate, rate);
    }
}

void Dist3Proc::set_bias(float bias_static, float bias_dynamic)
{
    _bias_static._target = bias_static;
    _bias_dynamic._target = bias_dynamic;
}

void Dist3Proc::set_bias_lpf_freq(float freq)
{
    _bias_lpf_freq = freq;
    float b[3];
    float a[3];
    design_butterworth(b, a, freq, _inv_fs, false);
    for (Channel& chn : _chn_arr)
    {
        chn._env_flt.set_z_eq(b, a);
    }
}

void Dist3Proc::set_psu(bool on_flag, float ripple_level, float ripple_freq)
{
    _psu_flag = on_flag;
    for (Channel& chn : _chn_arr)
    {
        chn._psu.set_ripple_level(ripple_level);
        chn._psu.set_ripple_freq(ripple_freq);
    }
}

// Below unity gain the volume gives the gain back, so the level stays the
// input's; above it the net gain is the gain.
void Dist3Proc::set_gain(float gain)
{
    // Example: gain 0.25 gives 2 and 0.5, net 1; gain 4 gives 32 and 0.125, net 4. The shelf depth
    // follows the gain, hence the dirty flag.
    _gain._target = 8 * gain;
    _volume._target = (gain < 1) ? 0.125f / gain : 0.125f;
    _input_filter_dirty_flag = true;
}

void Dist3Proc::set_type(int type)
{
    // Both shapers take the same type; class A uses only _shaper_a.
    for (Channel& chn : _chn_arr)
    {
        chn._shaper_a.set_type(type);
        chn._shaper_b.set_type(type);
    }
}

void Dist3Proc::process_sub_block(float* const dst[], const float* const src[], int nbr_spl, int nbr_chn)
{
    // Advanced before any use, so _beg and _end span this sub-block.
    for (Ramp* ramp : { &_gain, &_volume, &_bias_static, &_bias_dynamic })
    {
        ramp->advance();
    }
    if (_input_filter_dirty_flag)
    {
        // Runs after the ramps, so the shelf uses this sub-block's end gain.
        update_input_filter();
        _input_filter_dirty_flag = false;
    }
    for (int chn_index = 0; chn_index < nbr_chn; ++chn_index)
    {
        process_channel(_chn_arr[chn_index], dst[chn_index], src[chn_index], nbr_spl);
    }
}

// The shelf keeps the bass below the input high-pass frequency from rising
// above unity through the gain stage.
void Dist3Proc::update_input_filter()
{
    // Example: parameter gain 2 gives _gain 16, so the shelf cuts DC to 1/16 and bass leaves the
    // gain stage at unity; with _gain below 1 the shelf is flat.
    const float depth = std::max(1.0f, _gain._end);
    const Section shelf = make_low_shelf(FilterDesign::fastcot(_hpf_freq * _inv_fs), depth);
    const Section dc = { _dc_b[0], _dc_b[1], _dc_a[1] };
    for (Channel& chn : _chn_arr)
    {
        join(chn._in_flt, shelf, dc);
    }
}

float Dist3Proc::compute_bias_scale(float dyn, float gain) const
{
    // The result is negative, so a rising envelope lowers the bias. Class B uses dyn x gain, class
    // A with feedback a fixed 16 x dyn, and direct class A 4 x dyn x gain; e.g. dyn 0.5 and gain
    // 8, direct, give -16.
    if (_class_b_flag)
    {
        return -dyn * gain;
    }
    return _feedback_flag ? -16 * dyn : -4 * dyn * gain;
}

void Dist3Proc::process_channel(Channel& chn, float* dst, const float* src, int nbr_spl)
{
    float* sig = _buf_sig.data();
    float* sig_ovr = _buf_sig_ovr.data();
    const int nbr_spl_ovr = nbr_spl * Os::RATIO;

    chn._in_flt.process_block(sig, src, nbr_spl);
    // The bias is computed before the gain is applied, so a direct envelope follows the filtered
    // input, not the driven one.
    compute_bias(chn, nbr_spl);
    dsp::mix::Align::scale_1_vlrauto(sig, nbr_spl, _gain._beg, _gain._end);

    chn._us.process_block(sig_ovr, sig, nbr_spl);
    float* bias_ovr = _buf_bias_ovr.data();
    const float* bias = _buf_bias.data();
    // The bias goes to 4x in straight lines from the last sample, e.g. 0 then 0.4 gives 0.1, 0.2,
    // 0.3, 0.4; _bias_last carries the end across sub-blocks.
    float prev = chn._bias_last;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float d = bias[pos] - prev;
        float* b4 = bias_ovr + pos * Os::RATIO;
        b4[0] = prev + d * 0.25f;
        b4[1] = prev + d * 0.5f;
        b4[2] = prev + d * 0.75f;
        b4[3] = prev + d;
        prev = bias[pos];
    }
    chn._bias_last = prev;

    // The input slew limit and the low cut come before the shaper, and the output slew limit and
    // the supply after it, all at the 4x rate.
    chn._slew_in.process_block(sig_ovr, sig_ovr, nbr_spl_ovr);
    chn._low_cut.process_block(sig_ovr, sig_ovr, nbr_spl_ovr);
    shape(chn, nbr_spl_ovr);
    chn._slew_out.process_block(sig_ovr, sig_ovr, nbr_spl_ovr);
    if (_psu_flag)
    {
        for (int pos = 0; pos < nbr_spl_ovr; ++pos)
        {
            sig_ovr[pos] = chn._psu.process_sample(sig_ovr[pos]);
        }
    }
    chn._ds.process_block(sig, sig_ovr, nbr_spl);

    dsp::mix::Align::scale_1_vlrauto(sig, nbr_spl, _volume._beg, _volume._end);
    if (_feedback_flag)
    {
        // The fed-back signal is taken after the volume and before the output filter.
        chn._fdbk.write_block(sig, nbr_spl);
    }
    chn._out_flt.process_block(dst, sig, nbr_spl);
}

// The envelope of the bias source, scaled by the dynamic bias (a rising
// envelope lowers the bias), plus the static bias; both ramped.
void Dist3Proc::compute_bias(Channel& chn, int nbr_spl)
{
    float* bias = _buf_bias.data();
    if (_feedback_flag)
    {
        // With feedback the envelope comes from this channel's delayed output; otherwise it comes
        // from the filtered input in _buf_sig.
        chn._fdbk.read_block(bias, nbr_spl);
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            bias[pos] = std::fabs(bias[pos]);
        }
    }
    else
    {
        const float* sig = _buf_sig.data();
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            bias[pos] = std::fabs(sig[pos]);
        }
    }
    chn._env_flt.process_block(bias, bias, nbr_spl);

    // The scale and the static offset each move linearly from their start value toward their end
    // value across the sub-block.
    const float k_beg = compute_bias_scale(_bias_dynamic._beg, _gain._beg);
    const float k_end = compute_bias_scale(_bias_dynamic._end, _gain._end);
    const float inv_n = 1.0f / float(nbr_spl);
    const float k_step = (k_end - k_beg) * inv_n;
    const float o_step = (_bias_static._end - _bias_static._beg) * inv_n;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float k = k_beg + k_step * float(pos);
        const float o = _bias_static._beg + o_step * float(pos);
        bias[pos] = bias[pos] * k + o;
    }
}

void Dist3Proc::shape(Channel& chn, int nbr_spl_ovr)
{
    float* sig = _buf_sig_ovr.data();
    float* bias = _buf_bias_ovr.data();
    if (!_class_b_flag)
    {
        // The shaper sees twice the signal plus the bias.
        dsp::mix::Align::mix_2_1(sig, sig, bias, nbr_spl_ovr);
        chn._shaper_a.process_block(sig, sig, nbr_spl_ovr);
        return;
    }

    // Push-pull: bias + signal and bias - signal, each half-wave rectified
    // with a soft corner; the negative branch enters twice.
    dsp::mix::Align::add_sub_ip_2_2(bias, sig, nbr_spl_ovr);
    for (int pos = 0; pos < nbr_spl_ovr; ++pos)
    {
        bias[pos] = rectify(bias[pos]);
        sig[pos] = -rectify(sig[pos]);
    }
    // Separate shapers keep each branch's state apart.
    chn._shaper_a.process_block(sig, sig, nbr_spl_ovr);
    chn._shaper_b.process_block(bias, bias, nbr_spl_ovr);
    dsp::mix::Align::mix_2_1(sig, sig, bias, nbr_spl_ovr);
}

} // namespace dist3
} // namespace pi
} // namespace mfx
