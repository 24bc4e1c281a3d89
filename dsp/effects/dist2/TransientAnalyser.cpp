#include "dsp/effects/dist2/TransientAnalyser.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"
#include "fstb/def.h"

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

constexpr float kEps = 1e-18f;  // keeps silence away from 0 / 0
constexpr double kEmphFreq = 1000;  // Hz
constexpr double kEmphGainDc = 0.125;
constexpr double kEmphGainNyquist = 3;
constexpr double kHoldTime = 0.01;  // s

// Attack and release times of the four lanes, s: fast, attack reference,
// short and long sustain.
constexpr double kTimes[dsp::dyn::EnvFollowerAHR4SimdHelper::NBR_LANES][2] = {
    { 0.0001, 0.015 }, { 0.015, 0.015 }, { 0.004, 0.15 }, { 0.004, 0.45 }
};

// log2 of a / b, and 0 when below
float compute_indicator(float a, float b)
{
    return std::max(0.0f, fstb::Approx::log2((a + kEps) * FilterDesign::rcp_refined(b + kEps)));
}

} // namespace

void TransientAnalyser::reset(double sample_freq)
{
    // First-order shelf, 0.125 at DC and 3 at half the sample rate
    const double k = 1 / std::tan(2 * fstb::PI * kEmphFreq / sample_freq);
    const float b[2] = { float((kEmphGainNyquist * k + kEmphGainDc) / (k + 1)),
                         float((kEmphGainDc - kEmphGainNyquist * k) / (k + 1)) };
    const float a[2] = { 1, float((1 - k) / (k + 1)) };
    for (auto& flt : _pre_emph)
    {
        flt.set_z_eq(b, a);
    }

    const int hold = int(std::lrint(kHoldTime * sample_freq));
    for (int lane = 0; lane < dsp::dyn::EnvFollowerAHR4SimdHelper::NBR_LANES; ++lane)
    {
        _env.set_atk_coef(lane, FilterDesign::one_pole_coef(sample_freq, float(kTimes[lane][0])));
        _env.set_rls_coef(lane, FilterDesign::one_pole_coef(sample_freq, float(kTimes[lane][1])));
        _env.set_hold_time(lane, hold);
    }
}

void TransientAnalyser::clear_buffers()
{
    _env.clear_buffers();
    for (auto& flt : _pre_emph)
    {
        flt.clear_buffers();
    }
}

void TransientAnalyser::analyse_block(float atk[], float sus[], const float* const src[], int nbr_chn, int nbr_spl)
{
    // The rectified mean of the pre-emphasised channels goes to atk first.
    _pre_emph[0].process_block(atk, src[0], nbr_spl);
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        atk[pos] = std::fabs(atk[pos]);
    }
    if (nbr_chn > 1)
    {
        _pre_emph[1].process_block(sus, src[1], nbr_spl);
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            atk[pos] = 0.5f * (atk[pos] + std::fabs(sus[pos]));
        }
    }

    alignas(16) float env[dsp::dyn::EnvFollowerAHR4SimdHelper::NBR_LANES];
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        _mm_store_ps(env, _env.process_sample(_mm_set1_ps(atk[pos])));
        atk[pos] = compute_indicator(env[0], env[1]);
        sus[pos] = compute_indicator(env[3], env[2]);
    }
}

} // namespace dist2
} // namespace pi
} // namespace mfx
