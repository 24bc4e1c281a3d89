// The pieces the own effects share: the Hermite ring read, the smoothed
// mix, the denormal guard and the fade's report of a finished fade-out.
#include "engine/FX_Denormal.h"
#include "engine/FX_Fade.h"
#include "engine/FX_HermiteRing.h"
#include "engine/FX_SmoothedMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

float hermite(float xm1, float x0, float x1, float x2, float t)
{
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 1.5f * (x0 - x1) + 0.5f * (x2 - xm1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

}   // namespace

TEST(FxHermiteRing, TapsWrapAtBothEndsOfTheRing)
{
    const std::vector<float> ring = {1.0f, -2.0f, 3.0f, 0.5f, 4.0f, -1.0f, 2.5f, 7.0f};
    const int64_t n = 8;
    struct Case
    {
        double position;
        float xm1, x0, x1, x2, frac;
    };
    const Case cases[] = {
        {0.25, 7.0f, 1.0f, -2.0f, 3.0f, 0.25f},     // k - 1 at 0 reads the last sample
        {6.5, -1.0f, 2.5f, 7.0f, 1.0f, 0.5f},       // k + 2 wraps to the start
        {7.75, 2.5f, 7.0f, 1.0f, -2.0f, 0.75f},     // k + 1 and k + 2 wrap
        {-0.5, 2.5f, 7.0f, 1.0f, -2.0f, 0.5f},      // a negative position counts from the end
        {3.0, 3.0f, 0.5f, 4.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FX_HermiteRing::read(ring.data(), n, c.position), hermite(c.xm1, c.x0, c.x1, c.x2, c.frac))
            << "position " << c.position;
    // On a sample the read is the sample itself; a tiny negative position reads the ring's start.
    EXPECT_EQ(FX_HermiteRing::read(ring.data(), n, 5.0), -1.0f);
    EXPECT_NEAR(FX_HermiteRing::read(ring.data(), n, -1e-20), 1.0f, 1e-6f);
}

TEST(FxSmoothedMix, MovesBy1e4PerSampleAndLandsExactlyOnItsTarget)
{
    FX_SmoothedMix mix;
    EXPECT_FLOAT_EQ(mix.next(1.0f), 1e-4f);
    for (int i = 0; i < 20000; ++i)
        mix.next(1.0f);
    EXPECT_EQ(mix.get(), 1.0f);
    mix.next(0.0f);
    EXPECT_FLOAT_EQ(mix.get(), 1.0f - 1e-4f);
    for (int i = 0; i < 20000; ++i)
        mix.next(0.0f);
    EXPECT_EQ(mix.get(), 0.0f);

    // A target between two steps is reached from above and from below.
    for (float start_target : {0.0f, 1.0f})
    {
        FX_SmoothedMix m;
        for (int i = 0; i < 20000; ++i)
            m.next(start_target);
        for (int i = 0; i < 20000; ++i)
            m.next(0.33333f);
        EXPECT_EQ(m.get(), 0.33333f) << "from " << start_target;
    }
    // The knob is clamped to 0..1.
    FX_SmoothedMix high;
    for (int i = 0; i < 20000; ++i)
        high.next(5.0f);
    EXPECT_EQ(high.get(), 1.0f);
    for (int i = 0; i < 20000; ++i)
        high.next(-3.0f);
    EXPECT_EQ(high.get(), 0.0f);
}

TEST(FxDenormal, GuardFlushesDenormalsAndStoringTurnsNonFiniteValuesIntoZero)
{
    EXPECT_EQ(FX_Denormal::guard(1e-30f), 0.0f);
    EXPECT_EQ(FX_Denormal::guard(1e-300), 0.0);
    EXPECT_EQ(FX_Denormal::guard(0.25f), 0.25f);
    EXPECT_EQ(FX_Denormal::guard(-0.125), -0.125);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(FX_Denormal::stored(bad), 0.0f);
    EXPECT_EQ(FX_Denormal::stored(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(FX_Denormal::stored(-3.5f), -3.5f);
}

TEST(FxFade, BlendReportsTheSubBlockInWhichAFadeOutReachedZeroOnce)
{
    FX_Fade fade;
    std::vector<float> left(64, 1.0f);
    std::vector<float> right(64, 1.0f);
    ASSERT_TRUE(fade.start(true));
    for (int b = 0; b < 4; ++b)
        EXPECT_FALSE(fade.blend(left.data(), right.data(), true, 64));
    ASSERT_EQ(fade.get_level(), 1.0f);

    // 201 steps down: the fourth sub-block of 64 reaches 0.
    std::vector<bool> reports;
    for (int b = 0; b < 5 && fade.start(false); ++b)
        reports.push_back(fade.blend(left.data(), right.data(), false, 64));
    EXPECT_EQ(reports, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(fade.get_level(), 0.0f);
    EXPECT_FALSE(fade.start(false));
}
