/*
 * Shifts each channel's spectrum by a fixed number of hertz. A high-pass comes first, then a
 * 90-degree all-pass network splits the signal into a quadrature pair, and the pair is multiplied
 * by the cosine and sine of one oscillator shared by all channels and summed. The oscillator runs
 * as four SIMD lanes one sample apart, each step rotating them by 4 w, which is why the buffers
 * are padded to whole steps of four. set_sample_freq must run before process_block to size the
 * buffers; set_freq and clear_buffers may follow at any time.
 */
#include "dsp/effects/freqsh/FreqShift.h"

#include "dsp/effects/common/FilterDesign.h"
#include "hiir/PolyphaseIir2Designer.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

namespace mfx
{
namespace pi
{
namespace cdsp
{

namespace
{

constexpr double kTwoPi = 6.283185307179586;
constexpr double kNetworkTbw = 0.001;
constexpr float kMinHpfFreq = 20;  // Hz
constexpr float kSqrt2 = 1.4142135f;
constexpr double kLatencyFreq = 1000;  // Hz

// 1 - cos x without the cancellation.
float one_minus_cos(float x)
{
    // Uses 1 - cos x = 2 sin²(x/2): for 10 Hz at 48 kHz, w is about 0.0013 and 1 - cos w about
    // 8.6e-7, which a float cos near 1 only resolves in steps of about 6e-8, while the sine form
    // keeps full relative precision.
    const float s = std::sin(x * 0.5f);
    return 2 * s * s;
}

} // namespace

FreqShift::FreqShift()
{
    // The network's coefficients are fixed once from its order and kNetworkTbw; each fresh network
    // made in clear_buffers gets them from _coef_arr.
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(_coef_arr.data(), Network::NBR_COEFS, kNetworkTbw);
    clear_buffers();
}

void FreqShift::set_sample_freq(double sample_freq, int max_buf_len)
{
    _sample_freq = sample_freq;
    // Whole steps of four samples, the last one possibly past the block.
    const std::size_t len = std::size_t(max_buf_len + 3) & ~std::size_t(3);
    for (Buffer* buf : { &_buf_cos, &_buf_sin, &_buf_hpf, &_buf_a, &_buf_b })
    {
        buf->assign(len, 0);
    }
    // The rotation terms depend on the rate, so they are recomputed before the phase reset.
    set_freq(_freq);
    clear_buffers();
}

int FreqShift::compute_latency() const
{
    // Each coefficient's section is an all-pass in z^-2, so its delay is taken at twice the angle
    // of 1 kHz and counted twice; only the even-indexed coefficients are summed.
    const double cos_w = std::cos(2 * kTwoPi * kLatencyFreq / _sample_freq);
    double delay = 0;
    for (int k = 0; k < Network::NBR_COEFS; k += 2)
    {
        const double c = _coef_arr[k];
        delay += 2 * (1 - c * c) / (1 + c * c - 2 * c * cos_w);
    }
    // Rounded to the nearest whole sample.
    return int(std::nearbyint(float(delay)));
}

void FreqShift::set_freq(float freq)
{
    _freq = freq;
    // w is in radians per sample; a negative shift gives a negative sin w and so a backward
    // rotation.
    const float w = float(kTwoPi * freq / _sample_freq);
    _rot1_a = one_minus_cos(w);
    _rot1_s = std::sin(w);
    // Copied into all four lanes so run_oscillator can load each as one vector.
    std::fill(std::begin(_rot4_a), std::end(_rot4_a), one_minus_cos(4 * w));
    std::fill(std::begin(_rot4_s), std::end(_rot4_s), std::sin(4 * w));
    // Lane 0 keeps its phase and lanes 1 to 3 are respaced for the new w.
    rephase_lanes();
    // A downward shift raises the cut-off to the shift size, so for -300 Hz it is 300 Hz and
    // nothing below the amount moved down remains; an upward shift keeps 20 Hz.
    update_hpf(std::max(kMinHpfFreq, -freq));
}

void FreqShift::clear_buffers()
{
    // A fresh network, not only cleared memories: its retained previous
    // input would let one sample of the old signal through.
    for (Channel& chn : _chn_arr)
    {
        chn._hpf.clear_buffers();
        chn._network = Network();
        chn._network.set_coefs(_coef_arr.data());
    }
    // Phase 0 on lane 0; the other lanes are derived from it.
    _osc_cos[0] = 1;
    _osc_sin[0] = 0;
    rephase_lanes();
}

void FreqShift::process_block(float* const dst_arr[], const float* const src_arr[], int nbr_chn, int nbr_spl)
{
    // One oscillator run serves every channel, so all channels are modulated with the same phase.
    run_oscillator(nbr_spl);
    const float* osc_cos = _buf_cos.data();
    const float* osc_sin = _buf_sin.data();
    float* sig_a = _buf_a.data();
    float* sig_b = _buf_b.data();
    for (int chn_index = 0; chn_index < std::min(nbr_chn, NBR_CHN); ++chn_index)
    {
        Channel& chn = _chn_arr[chn_index];
        // The high-pass output and the two network outputs are scratch buffers reused by each
        // channel in turn.
        chn._hpf.process_block(_buf_hpf.data(), src_arr[chn_index], nbr_spl);
        chn._network.process_block(sig_b, sig_a, _buf_hpf.data(), nbr_spl);
        float* dst = dst_arr[chn_index];
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            // Summing the pair's products with the cosine and sine leaves a single sideband, moved
            // by the oscillator frequency.
            dst[pos] = osc_cos[pos] * sig_a[pos] + osc_sin[pos] * sig_b[pos];
        }
    }
}

// Second-order Butterworth high-pass, bilinear transform.
void FreqShift::update_hpf(float cutoff)
{
    const float k = common::FilterDesign::fastcot(cutoff / float(_sample_freq));
    const float k2 = k * k;
    const float inv_d = 1 / (k2 + kSqrt2 * k + 1);
    const float b[3] = { k2 * inv_d, -2 * k2 * inv_d, k2 * inv_d };
    // Bilinear transform of s² / (s² + √2 s + 1) with k as the warping factor, all terms divided
    // so that a0 is 1.
    const float a[3] = { 1, 2 * (1 - k2) * inv_d, (k2 - kSqrt2 * k + 1) * inv_d };
    for (Channel& chn : _chn_arr)
    {
        chn._hpf.set_z_eq(b, a);
    }
}

// Lanes 1 to 3 from lane 0, one step of w apart.
void FreqShift::rephase_lanes()
{
    for (int lane = 1; lane < 4; ++lane)
    {
        const float x = _osc_cos[lane - 1];
        const float y = _osc_sin[lane - 1];
        // Equals x cos w - y sin w, and y cos w + x sin w on the next line, kept in the 1 - cos
        // form so the small term does not lose precision.
        _osc_cos[lane] = x - (_rot1_a * x + _rot1_s * y);
        _osc_sin[lane] = y - (_rot1_a * y - _rot1_s * x);
    }
}

// Fills the oscillator buffers for nbr_spl samples and leaves lane 0 exactly
// nbr_spl samples further on.
void FreqShift::run_oscillator(int nbr_spl)
{
    // _mm_load_ps and _mm_store_ps need 16-byte alignment; alignas gives it to the lane arrays,
    // and the aligned allocator plus whole four-sample steps give it to the buffers.
    __m128 x = _mm_load_ps(_osc_cos);
    __m128 y = _mm_load_ps(_osc_sin);
    const __m128 a = _mm_load_ps(_rot4_a);
    const __m128 s = _mm_load_ps(_rot4_s);
    float* osc_cos = _buf_cos.data();
    float* osc_sin = _buf_sin.data();
    // Each step stores before rotating, so sample pos + k holds lane k's phase for that sample.
    for (int pos = 0; pos < nbr_spl; pos += 4)
    {
        _mm_store_ps(osc_cos + pos, x);
        _mm_store_ps(osc_sin + pos, y);
        const __m128 x_new = _mm_sub_ps(x, _mm_add_ps(_mm_mul_ps(a, x), _mm_mul_ps(s, y)));
        y = _mm_sub_ps(y, _mm_sub_ps(_mm_mul_ps(a, y), _mm_mul_ps(s, x)));
        x = x_new;
    }
    _mm_store_ps(_osc_cos, x);
    _mm_store_ps(_osc_sin, y);
    // For example, with nbr_spl 10, three steps store samples 0 to 11 and leave lane 0 at sample
    // 12, so lane 0 is reloaded from sample 10 and the other lanes respaced from it.
    if ((nbr_spl & 3) != 0)
    {
        _osc_cos[0] = osc_cos[nbr_spl];
        _osc_sin[0] = osc_sin[nbr_spl];
        rephase_lanes();
    }
    renormalise_lanes();
}

// The float rotation slowly drifts the level; once a block is enough.
void FreqShift::renormalise_lanes()
{
    for (int lane = 0; lane < 4; ++lane)
    {
        const float scale = 1 / std::sqrt(_osc_cos[lane] * _osc_cos[lane] + _osc_sin[lane] * _osc_sin[lane]);
        _osc_cos[lane] *= scale;
        _osc_sin[lane] *= scale;
    }
}

} // namespace cdsp
} // namespace pi
} // namespace mfx
