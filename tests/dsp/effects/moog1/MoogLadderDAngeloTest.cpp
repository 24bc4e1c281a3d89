// The ladder filter and its shapers, on their own.
#include "dsp/effects/moog1/FltWrap.h"
#include "dsp/effects/moog1/MoogLadderDAngelo.h"
#include "dsp/effects/moog1/WsBitcrush.h"
#include "dsp/effects/moog1/WsBypass.h"
#include "dsp/effects/moog1/WsNegCond.h"
#include "dsp/effects/moog1/WsSqLin.h"
#include "dsp/support/FlushDenormals.h"
#include "fstb/def.h"
#include "fstb/fnc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using mfx::dsp::shape::WsBitcrush;
using mfx::dsp::shape::WsBypass;
using mfx::dsp::shape::WsNegCond;
using mfx::dsp::shape::WsSqLin;
using mfx::pi::moog1::FltInterface;
using mfx::pi::moog1::FltWrap;

namespace
{

// Ladder fixes the first two template arguments at 4 and WsSqLin and varies only the third.
// LadderStd puts WsBypass there.
template <class FS>
using Ladder = mfx::dsp::va::MoogLadderDAngelo<4, WsSqLin, FS>;
using LadderStd = Ladder<WsBypass>;

// As the Moog effect runs it: four times 44.1 kHz, scale 0.125.
constexpr float kLadderFs = 176400;
// kMaxFreq is 0.15 of kLadderFs: 0.15 * 176400 = 26460.
constexpr float kMaxFreq = 26460;
constexpr float kScale = 0.125f;
// model_response maps resonance r to feedback k = r * kKmax, and caps the gain compensation factor
// at kKmax.
constexpr double kKmax = 4.0000005;

using Poly = std::vector<double>;

// Polynomial product by convolution: sizes m and n give m + n - 1 coefficients. For example, {1,
// 1} times {1, p} is {1, 1 + p, p}.
Poly multiply(const Poly& a, const Poly& b)
{
    Poly r(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        for (std::size_t j = 0; j < b.size(); ++j)
        {
            r[i + j] += a[i] * b[j];
        }
    }
    return r;
}

Poly power(const Poly& a, int n)
{
    // Starting from {1} makes power(a, 0) return the constant 1, which model_response relies on
    // for stage 0 (b^0) and stage 4 (q^0).
    Poly r { 1.0 };
    for (int i = 0; i < n; ++i)
    {
        r = multiply(r, a);
    }
    return r;
}

// Impulse response of num / den (in z^-1).
std::vector<double> impulse_response(const Poly& num, const Poly& den, int len)
{
    std::vector<double> y(len, 0.0);
    for (int n = 0; n < len; ++n)
    {
        // The input is a unit impulse, so the numerator coefficient itself is the feed-forward
        // term at time n, and it is zero once n passes the numerator's length.
        double acc = (n < int(num.size())) ? num[n] : 0.0;
        for (int i = 1; i < int(den.size()) && i <= n; ++i)
        {
            acc -= den[i] * y[n - i];
        }
        // Dividing by den[0] handles a denominator that is not normalised. Here den[0] is 1 + k
        // G^4, not 1.
        y[n] = acc / den[0];
    }
    return y;
}

// Linear model of the ladder: output of stage j (4 = the low-pass output)
// for a unit impulse, -G^j (1 + z^-1)^j (1 + p z^-1)^(4-j) / (P + k G^4 B),
// times the output gain.
std::vector<double> model_response(double fc, double reso, double comp, int j, int len)
{
    // With resonance 0, k is 0 and e = sqrt(1 - 0 + 0) = 1, so g is the plain prewarped tan(pi fc
    // / fs). At 1000 Hz that is tan(0.0178), about 0.0178.
    const double k = reso * kKmax;
    const double e = std::sqrt(1 - std::sqrt(2.0) * std::pow(k, 0.25) + std::sqrt(k));
    const double g = std::tan(fstb::PI * fc / kLadderFs) / e;
    const double big_g = g / (1 + g);
    const double p = (g - 1) / (g + 1);
    // k is reso * kKmax, so the min only takes effect for resonance above 1. With comp 0 the
    // output gain is 1.
    const double gain_out = 1 + std::min(kKmax, k) * comp;
    const Poly b = { 1, 1 };
    const Poly q = { 1, p };
    Poly num = multiply(power(b, j), power(q, 4 - j));
    for (double& c : num)
    {
        c *= -std::pow(big_g, j) * gain_out;
    }
    Poly den = power(q, 4);
    const Poly loop = power(b, 4);
    // Adds the loop term k G^4 (1 + z^-1)^4 to (1 + p z^-1)^4, giving the five denominator
    // coefficients of the closed loop.
    for (int i = 0; i < 5; ++i)
    {
        den[i] += k * std::pow(big_g, 4) * loop[i];
    }
    return impulse_response(num, den, len);
}

} // namespace

TEST(MoogLadderDAngelo, SmallSignalsFollowTheLinearZeroDelayFeedbackLadder)
{
    const ondrix_test::FlushDenormals flush;
    struct Case { double fc; double reso; double comp; };
    const Case cases[] = {
        { 1000, 0, 0 },
        { 200, 0.3, 0 },
        { 5000, 0.5, 0.5 },
        { 12000, 0.9, 1 },
    };
    constexpr int len = 3000;
    // A 1e-3 impulse keeps the saturator in its linear span. Every output is divided by it, so the
    // comparison is in units of a unit impulse.
    constexpr float amp = 1e-3f;
    for (const Case& c : cases)
    {
        LadderStd ladder;
        ladder.init(kLadderFs, kMaxFreq, kScale);
        ladder.set_param(float(c.fc), float(c.reso), float(c.comp));
        std::vector<double> out[3];  // stage 0, stage 2, low-pass
        for (int n = 0; n < len; ++n)
        {
            float stage[4];
            // Pitch modulation 0 leaves the cutoff as set; the call fills stage with the four
            // stage outputs.
            const float y = ladder.process_sample_pitch_mod((n == 0) ? amp : 0.0f, 0, stage);
            out[0].push_back(stage[0] / amp);
            out[1].push_back(stage[2] / amp);
            out[2].push_back(y / amp);
        }
        const int stage_index[3] = { 0, 2, 4 };
        for (int s = 0; s < 3; ++s)
        {
            const std::vector<double> ref = model_response(c.fc, c.reso, c.comp, stage_index[s], len);
            double peak = 0;
            double err = 0;
            for (int n = 0; n < len; ++n)
            {
                peak = std::max(peak, std::fabs(ref[n]));
                err = std::max(err, std::fabs(out[s][n] - ref[n]));
            }
            // The error bound is relative to each reference's peak: 1e-4 of it, over all 3000
            // samples.
            EXPECT_LT(err, peak * 1e-4) << c.fc << " Hz, resonance " << c.reso << ", stage " << stage_index[s];
        }
    }
}

TEST(MoogLadderDAngelo, CutoffModulationBelowZeroFreezesTheIntegrators)
{
    LadderStd ladder;
    ladder.init(kLadderFs, kMaxFreq, kScale);
    ladder.set_param(2000, 0.5f, 0);
    std::vector<float> x(256, 0.01f);
    std::vector<float> y(256);
    std::vector<float> pitch(256, 0);
    // Only the first 128 samples run at pitch 0, charging the ladder with the 0.01 input before
    // the cutoff is pushed down.
    ladder.process_block_pitch_mod(y.data(), x.data(), pitch.data(), 128);
    std::fill(pitch.begin(), pitch.end(), -1000.0f);
    for (int i = 0; i < 256; ++i)
    {
        x[i] = 0.02f * std::sin(float(i));
    }
    // With modulation at -1000 for the whole block, the output must hold one nonzero value even
    // though the input now varies.
    ladder.process_block_pitch_mod(y.data(), x.data(), pitch.data(), 256);
    for (int i = 1; i < 256; ++i)
    {
        EXPECT_EQ(y[i], y[0]) << i;
    }
    EXPECT_NE(y[0], 0.0f);
}

TEST(MoogLadderDAngelo, SilenceAfterClearingGivesExactSilenceInEveryVariant)
{
    // The three shaper variants behind the common FltInterface, each driven at resonance 1.2 and
    // compensation 1 with a 0.3 sine, then cleared.
    std::unique_ptr<FltInterface> flt_arr[] = {
        std::make_unique<FltWrap<LadderStd>>(),
        std::make_unique<FltWrap<Ladder<WsBitcrush<2, 1>>>>(),
        std::make_unique<FltWrap<Ladder<WsNegCond<1, 4, 1, 2>>>>(),
    };
    for (auto& flt : flt_arr)
    {
        flt->init(kLadderFs, kMaxFreq, kScale);
        flt->set_param(3000, 1.2f, 1);
        std::vector<float> buf(1024);
        for (int i = 0; i < 1024; ++i)
        {
            buf[i] = 0.3f * std::sin(0.1f * float(i));
        }
        flt->process_block(buf.data(), buf.data(), 1024);
        flt->clear_buffers();
        std::fill(buf.begin(), buf.end(), 0.0f);
        flt->process_block(buf.data(), buf.data(), 1024);
        // After clear_buffers a zero input must give exact zeros, not a decaying tail, in every
        // variant.
        EXPECT_EQ(buf, std::vector<float>(1024, 0.0f));
    }
}

TEST(MoogLadderShapers, SaturateQuantiseOrFlipTheirInput)
{
    struct Case { float (*fnc)(float); float x; float y; };
    // Exact outputs for single inputs. For WsSqLin, 0.3 lies inside ±0.5 and passes unchanged; 1.0
    // gives 0.875; and -1.5 and 7 reach the limits of ±1.
    const Case cases[] = {
        { WsSqLin::process_sample, 0.3f, 0.3f },
        { WsSqLin::process_sample, 1.0f, 0.875f },
        { WsSqLin::process_sample, -1.5f, -1.0f },
        { WsSqLin::process_sample, 7.0f, 1.0f },
        { WsBitcrush<2, 1>::process_sample, 0.25f, 0.0f },
        { WsBitcrush<2, 1>::process_sample, 0.75f, 1.0f },
        { WsBitcrush<2, 1>::process_sample, -0.3f, -0.5f },
        { WsNegCond<1, 4, 1, 2>::process_sample, 0.25f, -0.25f },
        { WsNegCond<1, 4, 1, 2>::process_sample, -0.4f, 0.4f },
        { WsNegCond<1, 4, 1, 2>::process_sample, 0.5f, 0.5f },
        { WsNegCond<1, 4, 1, 2>::process_sample, 0.2f, 0.2f },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.fnc(c.x), c.y) << c.x;
    }
}

namespace
{

// The saturator's formula as first written, with no shortcut.
float sq_lin_formula(float x)
{
    const float v = fstb::limit(x, -1.5f, 1.5f);
    const float m = fstb::limit(v, -0.5f, 0.5f);
    const float d = v - m;
    // For x = 1: v = 1, m = 0.5, d = 0.5, and 0.5 + 0.5 * (1 - 0.25) = 0.875. For x = 1.5 or more:
    // d = 1, and 0.5 + 1 * 0.5 = 1.
    return m + d * (1 - std::fabs(d) * 0.5f);
}

uint32_t bits_of(float x)
{
    uint32_t b = 0;
    // memcpy reads the float's bit pattern without breaking aliasing rules, so comparisons tell -0
    // from 0 and match NaN patterns.
    std::memcpy(&b, &x, sizeof(b));
    return b;
}

float float_of(uint32_t b)
{
    float x = 0;
    std::memcpy(&x, &b, sizeof(x));
    return x;
}

// A noise with bursts that drive the ladder into saturation.
std::vector<float> make_drive(int len, uint32_t seed, float amp)
{
    std::vector<float> x(std::size_t(len), 0.0f);
    uint32_t s = seed;
    for (int i = 0; i < len; ++i)
    {
        s = s * 1664525u + 1013904223u;
        const float burst = ((i / 700) % 3 == 1) ? 8.0f : 1.0f;
        // s >> 8 keeps 24 bits, and scaling by 2 / 2^24 then subtracting 1 gives [-1, 1). Samples
        // 700 to 1399, 2800 to 3499 and so on, where (i / 700) % 3 is 1, are eight times louder.
        x[std::size_t(i)] = amp * burst * (float(s >> 8) * (2.0f / 16777216.0f) - 1.0f);
    }
    return x;
}

template <class F>
void expect_pair_equals_two_single_ladders(bool pitch_mod)
{
    const int len = 4096;
    const int blk = 256;
    const std::vector<float> src[2] = { make_drive(len, 11, 0.3f), make_drive(len, 12, 0.5f) };
    const std::vector<float> pitch[2] = { make_drive(len, 13, 0.7f), make_drive(len, 14, 0.4f) };
    std::vector<float> ref[2] = { src[0], src[1] };
    std::vector<float> out[2] = { src[0], src[1] };

    F single[2];
    F pair[2];
    for (F* flt : { &single[0], &single[1], &pair[0], &pair[1] })
    {
        flt->init(kLadderFs, kMaxFreq, kScale);
    }
    for (int pos = 0; pos < len; pos += blk)
    {
        // New settings now and then, as the effect sets them per block
        const float freq = 200.0f + 37.0f * float(pos % 1500);
        const float reso = float(pos % 1300) / 1000.0f;
        for (F* flt : { &single[0], &single[1], &pair[0], &pair[1] })
        {
            flt->set_param(freq, reso, 0.5f);
        }
        for (int c = 0; c < 2; ++c)
        {
            float* r = ref[c].data() + pos;
            if (pitch_mod)
                single[c].process_block_pitch_mod(r, r, pitch[c].data() + pos, blk);
            else
                single[c].process_block(r, r, blk);
        }
        // The same pointers serve as input and output, so the pair also runs in place, like the
        // singles.
        float* const dst[2] = { out[0].data() + pos, out[1].data() + pos };
        const float* const p[2] = { pitch[0].data() + pos, pitch[1].data() + pos };
        if (pitch_mod)
            F::process_block_pair_pitch_mod(pair[0], pair[1], dst, dst, p, blk);
        else
            F::process_block_pair(pair[0], pair[1], dst, dst, blk);
    }
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < len; ++i)
        {
            ASSERT_EQ(bits_of(out[c][std::size_t(i)]), bits_of(ref[c][std::size_t(i)]))
                << "channel " << c << " sample " << i << (pitch_mod ? " with" : " without") << " pitch";
        }
    }
}

} // namespace

TEST(MoogLadderShapers, SaturatorShortcutGivesTheFormulasBitsEverywhere)
{
    // The special values sit on the saturator's breakpoints at ±0.5 and ±1.5, one step past them,
    // on signed zeros and denormals, and on infinities and NaN.
    std::vector<float> xs = { 0.0f, -0.0f, 0.5f, -0.5f, std::nextafter(0.5f, 1.0f), std::nextafter(-0.5f, -1.0f),
                              1.5f, -1.5f, 1e-40f, -1e-40f, INFINITY, -INFINITY, NAN, -NAN };
    // Every 97th float pattern covers all exponents and many mantissas.
    for (uint64_t b = 0; b <= 0xFFFFFFFFu; b += 97 * 4099)
    {
        xs.push_back(float_of(uint32_t(b)));
    }
    auto check = [&xs](const char* mode) {
        for (float x : xs)
        {
            ASSERT_EQ(bits_of(WsSqLin::process_sample(x)), bits_of(sq_lin_formula(x))) << x << ", " << mode;
        }
    };
    check("denormals kept");
    // The flush object is created between the two checks, so only the second check runs with
    // denormals flushed.
    const ondrix_test::FlushDenormals flush;
    check("denormals flushed");
}

TEST(MoogLadderDAngelo, PairOfLaddersGivesEachSingleLaddersBitsInEveryVariant)
{
    const ondrix_test::FlushDenormals flush;
    // Every variant is checked with plain processing and with per-sample pitch modulation.
    for (bool pitch_mod : { false, true })
    {
        expect_pair_equals_two_single_ladders<LadderStd>(pitch_mod);
        expect_pair_equals_two_single_ladders<Ladder<WsBitcrush<2, 1>>>(pitch_mod);
        expect_pair_equals_two_single_ladders<Ladder<WsNegCond<1, 4, 1, 2>>>(pitch_mod);
    }
}
