// Coefficient helpers shared by the library effects.
#include "dsp/effects/common/FilterDesign.h"
#include "fstb/def.h"

#include <gtest/gtest.h>

#include <cmath>

using mfx::pi::common::FilterDesign;

TEST(FilterDesign, OnePoleCoefficientApproximatesTheExponentialDecay)
{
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
        EXPECT_NEAR(FilterDesign::rcp_refined(x), 1 / x, 1e-6 / x) << x;
        EXPECT_NEAR(FilterDesign::rcp_approx(x), 1 / x, 1e-3 / x) << x;
    }
}
