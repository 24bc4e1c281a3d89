/*
 * Checks the fast approximations in fstb::Approx against the standard library. Floor to int must
 * match exactly. exp2 must be exact at integer exponents and within 0.4% relative error between
 * them. log2 must be exact at powers of two and within 0.01 between them. The parabolic sine,
 * whose argument is in cycles, must stay within 0.001 of a sine. RndMinStd must give the same
 * sequence as std::minstd_rand.
 */
#include "fstb/Approx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

TEST(Approx, FloorIntMatchesFloorAcrossIntegersAndFractions)
{
    // Includes -0.0f and values just below an integer (7.999f), where a truncating conversion and
    // a floor differ for negatives.
    for (float x : {-3.0f, -2.5f, -1.0f, -0.75f, -0.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 7.999f, 1000.25f})
    {
        EXPECT_EQ(fstb::Approx::floor_int(x), static_cast<int>(std::floor(x))) << x;
    }
}

TEST(Approx, Exp2IsExactAtIntegersAndCloseBetween)
{
    for (int e = -20; e <= 20; ++e)
    {
        EXPECT_EQ(fstb::Approx::exp2(static_cast<float>(e)), std::ldexp(1.0f, e)) << e;
    }
    for (float x = -8.0f; x <= 8.0f; x += 0.0625f)
    {
        // The test compares the ratio to 1 rather than the difference, so the 0.004 bound is
        // relative at both ends of the range, from 2^-8 to 2^8.
        EXPECT_NEAR(fstb::Approx::exp2(x) / std::exp2(x), 1.0, 0.004) << x;
    }
}

TEST(Approx, Log2IsExactAtPowersOfTwoAndCloseBetween)
{
    for (int e = -10; e <= 10; ++e)
    {
        EXPECT_NEAR(fstb::Approx::log2(std::ldexp(1.0f, e)), e, 1e-6) << e;
    }
    for (float x = 0.01f; x < 100.0f; x *= 1.1f)
    {
        EXPECT_NEAR(fstb::Approx::log2(x), std::log2(x), 0.01) << x;
    }
}

TEST(Approx, ParabolicSineFollowsTheSineOverOneCycle)
{
    for (float s = -0.5f; s <= 0.5f; s += 1.0f / 256)
    {
        // s runs over one full cycle in 1/256 steps, so sin_parabolic(s) is compared with sin(2 pi
        // s).
        EXPECT_NEAR(fstb::Approx::sin_parabolic(s), std::sin(2 * M_PI * s), 0.001) << s;
    }
    EXPECT_EQ(fstb::Approx::sin_parabolic(0.25f), 1.0f);
    EXPECT_EQ(fstb::Approx::sin_parabolic(0.0f), 0.0f);
}

TEST(RndMinStd, StartsFromOneAndMatchesTheStandardMinimalGenerator)
{
    fstb::RndMinStd rnd;
    std::minstd_rand ref;
    // From the start state 1, the first output is 1 * 48271 = 48271, the multiplier of the minimal
    // standard generator.
    EXPECT_EQ(rnd.gen(), 48271u);
    // Reseeding with 1 restarts from the same state that a default std::minstd_rand starts in.
    // From here on, both sequences must agree for 10000 draws.
    rnd.seed(1);
    for (int i = 0; i < 10000; ++i)
    {
        ASSERT_EQ(rnd.gen(), ref()) << i;
    }
}
