/*
 * Implements one channel of the noise reducer. reset sizes the buffers, sets each band's envelope
 * times and designs the seven crossovers, summing their group delays when asked. process_block
 * runs the splits in cascade from 125 Hz up, expands the bands whose threshold reaches kThrMin,
 * then recombines them. reset must come before process_block, and nbr_spl must not exceed the
 * max_buf_len passed to it.
 */
#include "dsp/effects/nzbl/FilterBankSimd.h"

#include "dsp/effects/common/FilterDesign.h"
#include "mfx/dsp/dyn/ExpansionLaw.h"
#include "mfx/dsp/mix/Align.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace nzbl
{

namespace
{

// Thresholds below this, including the default 0, leave a band unexpanded.
constexpr float kThrMin = 1e-9f;
constexpr int kSubBlockLen = 64;
constexpr float kSplitFreqBase = 125;  // Hz, doubled at each split
constexpr float kBand0LowEdge = 30;    // Hz

// Shared denominator of every crossover section
constexpr float kDen[3] = { 1, 1.0747093f, 1 };
// Numerators of each crossover side's two sections, each over kDen, converted to the z-domain in
// design_split.
constexpr float kLp1[3] = { 1, 0, 0 };
constexpr float kLp2[3] = { 1, 0, 0.65f };
constexpr float kHp1[3] = { 0, 0, 1 };
constexpr float kHp2[3] = { 0.65f, 0, 1 };

// Group delay in samples of z-domain polynomial p at angular frequency w.
double group_delay_poly(const double p[3], double w)
{
    // den is the squared magnitude of p on the unit circle at w. Example: p = {0, 0, 1} gives num
    // 2 and den 1, a two-sample delay; a constant polynomial gives 0.
    const double c1 = std::cos(w);
    const double c2 = std::cos(2 * w);
    const double num = p[1] * p[1] + 2 * p[2] * p[2] + (p[0] * p[1] + 3 * p[1] * p[2]) * c1 + 2 * p[0] * p[2] * c2;
    const double den =
        p[0] * p[0] + p[1] * p[1] + p[2] * p[2] + 2 * (p[0] * p[1] + p[1] * p[2]) * c1 + 2 * p[0] * p[2] * c2;
    return num / den;
}

double group_delay_section(const float b[3], const float a[3], double w)
{
    // The pole polynomial's leading term is taken as 1, so a must be normalised. The section's
    // delay is that of its zeros minus that of its poles.
    const double num[3] = { b[0], b[1], b[2] };
    const double den[3] = { 1, a[1], a[2] };
    return group_delay_poly(num, w) - group_delay_poly(den, w);
}

} // namespace

FilterBankSimd::FilterBankSimd()
{
    dsp::mix::Align::setup();
}

void FilterBankSimd::reset(double sample_freq, int max_buf_len, double& latency)
{
    // A negative latency on entry skips the group-delay sums, and 0 is returned.
    const bool latency_flag = (latency >= 0);
    latency = 0;
    _sample_freq = float(sample_freq);
    _inv_fs = float(1 / sample_freq);

    // Rounds up to a multiple of four, e.g. 61 becomes 64; the pair buffer holds two floats per
    // sample.
    const size_t len_align = size_t((max_buf_len + 3) & ~3);
    _buf_x2.resize(len_align * 2);
    for (int band = 0; band < kNbrBands; ++band)
    {
        Band& b = _band_arr[band];
        b._buf.resize(len_align);
        // Band n starts at the frequency of split n-1 (band 1 at 125 Hz, band 7 at 8000 Hz); band
        // 0 has no lower split, so it uses 30 Hz. Both envelope times shrink as this edge rises:
        // they are about 0.085 s at 30 Hz, and at 8000 Hz they fall to their floors of 5 ms and 50
        // ms.
        const float f_lo = (band == 0) ? kBand0LowEdge : kSplitFreqBase * float(1 << (band - 1));
        const float tau = 2.546479f / f_lo;
        b._env.set_sample_freq(sample_freq);
        b._env.set_times(std::max(0.005f, tau), std::max(0.05f, tau));
    }

    for (int split = 0; split < kNbrSplits; ++split)
    {
        design_split(split, latency, latency_flag);
    }

    clear_buffers();
}

void FilterBankSimd::set_band_thr(int band, float thr)
{
    _band_arr[band]._thr = thr;
}

void FilterBankSimd::clear_buffers()
{
    for (Split& split : _split_arr)
    {
        split._split.clear_buffers();
        split._fix.clear_buffers();
    }
    for (Band& band : _band_arr)
    {
        band._env.clear_buffers();
    }
}

void FilterBankSimd::process_block(float* dst, const float* src, int nbr_spl)
{
    // Both lanes of each pair start with the same input, since the split's low and high paths read
    // the same signal.
    float* buf_x2 = _buf_x2.data();
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        buf_x2[pos * 2] = src[pos];
        buf_x2[pos * 2 + 1] = src[pos];
    }

    // Each split keeps its low part as a band and passes its high part on.
    for (int split = 0; split < kNbrSplits; ++split)
    {
        _split_arr[split]._split.process_block_2x2_immediate(buf_x2, buf_x2, nbr_spl);
        float* low = _band_arr[split]._buf.data();
        // Only the last split sends its high part to a band (band 7). The earlier splits write it
        // back into lane 0, so both lanes carry it into the next split.
        float* high = (split == kNbrSplits - 1) ? _band_arr[split + 1]._buf.data() : nullptr;
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            low[pos] = buf_x2[pos * 2];
            const float h = buf_x2[pos * 2 + 1];
            if (high != nullptr)
            {
                high[pos] = h;
            }
            else
            {
                buf_x2[pos * 2] = h;
            }
        }
    }

    for (Band& band : _band_arr)
    {
        if (band._thr >= kThrMin)
        {
            apply_expander(band, nbr_spl);
        }
    }

    // A band that skipped the higher splits goes through their low-passes
    // too, so that all bands arrive in phase.
    for (int band = 0; band < kNbrBands - 2; ++band)
    {
        float* buf = _band_arr[band]._buf.data();
        // Band b passes through split b+1's low-pass and is added into band b+1, so the running
        // sum climbs the chain and ends in band 6. Afterwards the band buffers no longer hold
        // single bands.
        _split_arr[band + 1]._fix.process_block_serial_immediate(buf, buf, nbr_spl);
        dsp::mix::Align::mix_1_1(_band_arr[band + 1]._buf.data(), buf, nbr_spl);
    }
    // dst may sit anywhere in the caller's buffer.
    const float* band_6 = _band_arr[kNbrBands - 2]._buf.data();
    const float* band_7 = _band_arr[kNbrBands - 1]._buf.data();
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // dst is written only here, after src was copied, which is why dst may equal src.
        dst[pos] = band_6[pos] + band_7[pos];
    }
}

void FilterBankSimd::design_split(int split, double& latency, bool latency_flag)
{
    // Split frequencies double from 125 Hz: splits 0 to 6 sit at 125, 250, 500, 1000, 2000, 4000
    // and 8000 Hz.
    const float freq = kSplitFreqBase * float(1 << split);
    const float k = common::FilterDesign::fastcot(freq * _inv_fs);
    float b_lp1[3], a_lp1[3], b_lp2[3], a_lp2[3], b_hp1[3], a_hp1[3], b_hp2[3], a_hp2[3];
    common::FilterDesign::bilinear_2p(b_lp1, a_lp1, kLp1, kDen, k);
    common::FilterDesign::bilinear_2p(b_lp2, a_lp2, kLp2, kDen, k);
    common::FilterDesign::bilinear_2p(b_hp1, a_hp1, kHp1, kDen, k);
    common::FilterDesign::bilinear_2p(b_hp2, a_hp2, kHp2, kDen, k);

    Split& s = _split_arr[split];
    s._split.set_z_eq_one(0, b_lp1, a_lp1);
    s._split.set_z_eq_one(1, b_hp1, a_hp1);
    s._split.set_z_eq_one(2, b_lp2, a_lp2);
    s._split.set_z_eq_one(3, b_hp2, a_hp2);
    const float b_id[3] = { 1, 0, 0 };
    const float a_id[3] = { 1, 0, 0 };
    // The phase-fix filter repeats the low-pass pair, and its other two stages are identity.
    s._fix.set_z_eq_one(0, b_lp1, a_lp1);
    s._fix.set_z_eq_one(1, b_lp2, a_lp2);
    s._fix.set_z_eq_one(2, b_id, a_id);
    s._fix.set_z_eq_one(3, b_id, a_id);

    if (latency_flag)
    {
        // The path a 700 Hz component takes: high-passes below it, low-passes above.
        const double w = 4398.22971502571 / _sample_freq;
        // Splits 0 to 2 (125 to 500 Hz) lie below 700 Hz and add their high-pass delay; splits 3
        // to 6 add their low-pass delay.
        if (freq < 700)
        {
            latency += group_delay_section(b_hp1, a_hp1, w) + group_delay_section(b_hp2, a_hp2, w);
        }
        else
        {
            latency += group_delay_section(b_lp1, a_lp1, w) + group_delay_section(b_lp2, a_lp2, w);
        }
    }
}

// The gain follows the expansion law from the envelope before to the
// envelope after each sub-block, as a linear ramp.
void FilterBankSimd::apply_expander(Band& band, int nbr_spl)
{
    float* buf = band._buf.data();
    for (int pos = 0; pos < nbr_spl; pos += kSubBlockLen)
    {
        // The last sub-block may be short: 150 samples run as 64, 64 and 22.
        const int len = std::min(kSubBlockLen, nbr_spl - pos);
        float env_beg = 0;
        float env_end = 0;
        band._env.analyse_block(env_beg, env_end, buf + pos, len);
        const float g_beg = dsp::dyn::ExpansionLaw::compute_gain(env_beg, band._thr, _ratio);
        const float g_end = dsp::dyn::ExpansionLaw::compute_gain(env_end, band._thr, _ratio);
        dsp::mix::Align::scale_1_vlr(buf + pos, len, g_beg, g_end);
    }
}

} // namespace nzbl
} // namespace pi
} // namespace mfx
