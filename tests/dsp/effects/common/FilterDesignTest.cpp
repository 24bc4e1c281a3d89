// Coefficient helpers shared by the library effects.
#include "dsp/effects/common/FilterDesign.h"
#include "fstb/def.h"

#include <gtest/gtest.h>

#include <cmath>

using mfx::pi::common::FilterDesign;

TEST(FilterDesign, OnePoleCoefficientApproximatesTheExponentialDecay)
{
    // The fixed value pins the exact output, while the loop only asks for 2 % of 1 - exp(-1 /
    // (fs·tau)). Here 1 / (44100 × 0.001) ≈ 0.02268 gives an exact value near 0.02242, so the
    // pinned value sits about 4e-6 below it.
    EXPECT_NEAR(FilterDesign::one_pole_coef(44100, 0.001), 0.02241656, 1e-8);
    struct Case { double fs; double tau; };
    const Case cases[] = { { 44100, 0.0001 }, { 48000, 0.01 }, { 96000, 1 } };
    for (const Case& c : cases)
    {
        const double exact = 1 - std::exp(-1 / (c.fs * c.tau));
        EXPECT_NEAR(FilterDesign::one_pole_coef(c.fs, c.tau), exact, exact * 0.02) << c.tau;
    }
    // Times below a sample give a coefficient of 1: the follower jumps.
    EXPECT_EQ(FilterDesign::one_pole_coef(44100, 0), 1.0f);
}

TEST(FilterDesign, FastCotangentFollowsTheBilinearPrewarp)
{
    // Close to the Nyquist frequency the polynomial drifts by about 1 %.
    struct Case { float x; double rel_err; };
    // Relative tolerances widen toward x = 0.4, which is 0.4 of the sample rate, just under
    // Nyquist at 0.5.
    const Case cases[] = { { 1e-4f, 1e-3 }, { 0.01f, 1e-3 }, { 0.1f, 2e-3 }, { 0.25f, 3e-3 }, { 0.4f, 1.5e-2 } };
    for (const Case& c : cases)
    {
        const double exact = 1 / std::tan(fstb::PI * c.x);
        EXPECT_NEAR(FilterDesign::fastcot(c.x), exact, exact * c.rel_err) << c.x;
    }
}

TEST(FilterDesign, RefinedReciprocalIsNearlyExact)
{
    for (float x : { 1e-3f, 0.7f, 1.0f, 3.0f, 12345.0f })
    {
        // The refined reciprocal must be within one part in 10^6 and the approximation within one
        // part in 10^3, both relative to 1/x.
        EXPECT_NEAR(FilterDesign::rcp_refined(x), 1 / x, 1e-6 / x) << x;
        EXPECT_NEAR(FilterDesign::rcp_approx(x), 1 / x, 1e-3 / x) << x;
    }
}

namespace
{

// Plain bilinear transform with s = k (1 - z^-1) / (1 + z^-1), k = cot(pi f / fs).
void bilinear_reference(double b[3], double a[3], const double m[3], const double d[3], double x)
{
    // m and d hold analog numerator and denominator coefficients in ascending powers of s.
    // Multiplying through by (1 + z^-1)^2 gives the three z terms, and every term is divided by a0
    // so that a[0] is 1.
    const double k = 1 / std::tan(fstb::PI * x);
    const double a0 = d[0] + d[1] * k + d[2] * k * k;
    b[0] = (m[0] + m[1] * k + m[2] * k * k) / a0;
    b[1] = 2 * (m[0] - m[2] * k * k) / a0;
    b[2] = (m[0] - m[1] * k + m[2] * k * k) / a0;
    a[0] = 1;
    a[1] = 2 * (d[0] - d[2] * k * k) / a0;
    a[2] = (d[0] - d[1] * k + d[2] * k * k) / a0;
}

} // namespace

TEST(FilterDesign, PrewarpedBilinearSectionsMatchAPlainDesign)
{
    // Crossover sections (shared denominator) and a unit-peak band-pass.
    struct Case { double m[3]; double d[3]; double f; double fs; };
    const double q_inv = 1 / 0.7;
    // Low-pass, low-pass with an added 0.65 s² term, high-pass, and high-pass with 0.65 added, all
    // over one shared denominator. Then a band-pass whose numerator equals the middle denominator
    // term, so it peaks at 1, at a high and at a very low frequency.
    const Case cases[] = {
        { { 1, 0, 0 }, { 1, 1.0747093, 1 }, 125, 44100 },
        { { 1, 0, 0.65 }, { 1, 1.0747093, 1 }, 1000, 48000 },
        { { 0, 0, 1 }, { 1, 1.0747093, 1 }, 8000, 44100 },
        { { 0.65, 0, 1 }, { 1, 1.0747093, 1 }, 250, 96000 },
        { { 0, q_inv, 0 }, { 1, q_inv, 1 }, 5120, 44100 },
        { { 0, q_inv, 0 }, { 1, q_inv, 1 }, 40, 48000 },
    };
    for (const Case& c : cases)
    {
        float m[3], d[3];
        for (int i = 0; i < 3; ++i)
        {
            m[i] = float(c.m[i]);
            d[i] = float(c.d[i]);
        }
        const float x = float(c.f / c.fs);
        float b[3], a[3];
        // The design gets the fast cotangent while the reference uses the exact one. The 1e-3
        // tolerance must therefore absorb fastcot's error as well as float rounding.
        FilterDesign::bilinear_2p(b, a, m, d, FilterDesign::fastcot(x));
        double b_ref[3], a_ref[3];
        bilinear_reference(b_ref, a_ref, c.m, c.d, x);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(b[i], b_ref[i], 1e-3) << c.f << " b" << i;
            EXPECT_NEAR(a[i], a_ref[i], 1e-3) << c.f << " a" << i;
        }
    }
}

TEST(FilterDesign, FirstOrderCoefficientsFollowThePrewarpFactor)
{
    for (float x : { 0.001f, 0.05f, 0.2f })
    {
        const double k = 1 / std::tan(fstb::PI * x);
        const float k_fast = FilterDesign::fastcot(x);
        // At x = 0.05, k ≈ 6.314, so the all-pass coefficient is about -0.7265 and the low-pass
        // one about 0.1367.
        EXPECT_NEAR(FilterDesign::allpass_1p_coef(k_fast), (1 - k) / (1 + k), 1e-3) << x;
        EXPECT_NEAR(FilterDesign::lowpass_1p_coef(k_fast), 1 / (1 + k), 1e-3) << x;
    }
}
