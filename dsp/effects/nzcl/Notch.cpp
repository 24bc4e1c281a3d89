/*
 * Implements a level-dependent notch. The frequency, Q and sample-rate setters mark the
 * coefficients dirty, while a new threshold takes effect at once. process_block redesigns the
 * band-pass only when dirty, band-passes the whole block into the shared buffer, then works in
 * 64-sample sub-blocks. In each sub-block it measures the band's RMS envelope at start and end,
 * turns both into a subtraction depth with the expansion law, and subtracts the band-passed signal
 * scaled by a depth ramped linearly between them.
 */
#include "dsp/effects/nzcl/Notch.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/dyn/ExpansionLaw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace nzcl
{

namespace
{

constexpr float kThrMin = 1e-9f;
constexpr int kSubBlockLen = 64;

} // namespace

void Notch::set_sample_freq(float sample_freq, float* bp_buf)
{
    // This must run before processing, since _inv_fs starts at 0 and _bp_buf at null.
    _inv_fs = 1 / sample_freq;
    _bp_buf = bp_buf;
    _env.set_sample_freq(sample_freq);
    _dirty_flag = true;
}

void Notch::set_freq(float freq)
{
    _freq = freq;
    _dirty_flag = true;
}

void Notch::set_q(float q)
{
    _q = q;
    _dirty_flag = true;
}

void Notch::set_thr(float thr)
{
    _thr = thr;
}

void Notch::clear_buffers()
{
    _bpf.clear_buffers();
    _env.clear_buffers();
}

void Notch::process_block(float* dst, const float* src, int nbr_spl)
{
    if (_dirty_flag)
    {
        update_coefs();
        _dirty_flag = false;
    }
    // A bypassed notch runs neither the filter nor the follower, so their states stay as they were
    // when it was last active.
    if (_thr < kThrMin)
    {
        if (dst != src)
        {
            std::memcpy(dst, src, sizeof(*dst) * size_t(nbr_spl));
        }
        return;
    }

    // The full block is band-passed before any output is written, so bp_buf must hold nbr_spl
    // floats.
    _bpf.process_block(_bp_buf, src, nbr_spl);
    for (int pos = 0; pos < nbr_spl; pos += kSubBlockLen)
    {
        // The last sub-block may be shorter. For 150 samples the lengths are 64, 64 and 22.
        const int len = std::min(kSubBlockLen, nbr_spl - pos);
        float env_beg = 0;
        float env_end = 0;
        _env.analyse_block(env_beg, env_end, _bp_buf + pos, len);
        const float depth_beg = dsp::dyn::ExpansionLaw::compute_amount(env_beg, _thr, _ratio);
        const float depth_end = dsp::dyn::ExpansionLaw::compute_amount(env_end, _thr, _ratio);
        // For a depth falling from 1 to 0 over 64 samples, step is -1/64. The last sample gets
        // 1/64, and the next sub-block starts from its own measured depth.
        const float step = (depth_end - depth_beg) / float(len);
        for (int i = 0; i < len; ++i)
        {
            // src at each index is read before dst at the same index is written, which keeps
            // in-place processing (dst == src) valid.
            dst[pos + i] = src[pos + i] - (depth_beg + step * float(i)) * _bp_buf[pos + i];
        }
    }
}

// Unit-peak band-pass (s/Qe) / (s^2 + s/Qe + 1), with the selectivity
// corrected for the prewarping; the follower's times come from the band's
// lower edge.
void Notch::update_coefs()
{
    // x is the centre frequency as a fraction of the sample rate.
    const float x = _freq * _inv_fs;
    const float k = common::FilterDesign::fastcot(x);
    // Q is reduced as x grows. At 4800 Hz and 48 kHz, x = 0.1 and Q is scaled by 1 - 1.875 × 0.01
    // = 0.98125.
    const float q_eff = _q * (1 - 1.875f * x * x);
    const float w = 1 / q_eff;
    const float num[3] = { 0, w, 0 };
    const float den[3] = { 1, w, 1 };
    float b[3];
    float a[3];
    common::FilterDesign::bilinear_2p(b, a, num, den, k);
    _bpf.set_z_eq(b, a);

    // f_lo is the band-pass's lower -3 dB edge. For 100 Hz and Q = 1 it is 100 × (√5 - 1) / 2 ≈
    // 61.8 Hz, which gives tau ≈ 0.0412 s.
    const float f_lo = _freq * (std::sqrt(4 * _q * _q + 1) - 1) / (2 * _q);
    const float tau = 2.546479f / f_lo;
    // The two follower times get floors of 0.005 s and 0.05 s. In the example above this gives
    // 0.0412 s and 0.05 s.
    _env.set_times(std::max(0.005f, tau), std::max(0.05f, tau));
}

} // namespace nzcl
} // namespace pi
} // namespace mfx
