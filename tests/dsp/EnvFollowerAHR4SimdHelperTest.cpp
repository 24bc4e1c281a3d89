// Four attack-hold-release followers side by side.
#include "mfx/dsp/dyn/EnvFollowerAHR4SimdHelper.h"

#include <gtest/gtest.h>

using mfx::dsp::dyn::EnvFollowerAHR4SimdHelper;

namespace
{

// A scalar model of one lane
struct Lane
{
    // Fraction of the gap closed per sample while the input is rising.
    float atk;
    float rls;
    // Samples the first stage holds after the last rise before it may release.
    int hold;
    float e1 = 0;
    float e2 = 0;
    int count = 0;

    // The first stage rises toward a higher input and reloads the hold count. Otherwise it
    // releases only once the count has reached 0, counting down each sample. The second stage
    // follows the first, with the attack coefficient when rising and the release coefficient when
    // falling.
    float process(float x)
    {
        if (x > e1)
        {
            e1 += atk * (x - e1);
            count = hold;
        }
        else
        {
            if (count <= 0)
            {
                e1 += rls * (x - e1);
            }
            count = (count > 0) ? count - 1 : 0;
        }
        e2 += ((e1 > e2) ? atk : rls) * (e1 - e2);
        return e2;
    }
};

} // namespace

TEST(EnvFollowerAHR4SimdHelper, EachLaneHoldsThenReleasesThroughTwoStages)
{
    // Each lane gets its own coefficients and hold time, including hold 0 and coefficients of 1.
    Lane lanes[4] = { { 0.5f, 0.1f, 0 }, { 1, 1, 3 }, { 0.2f, 0.05f, 10 }, { 0.9f, 0.3f, 1 } };
    EnvFollowerAHR4SimdHelper env;
    for (int lane = 0; lane < 4; ++lane)
    {
        env.set_atk_coef(lane, lanes[lane].atk);
        env.set_rls_coef(lane, lanes[lane].rls);
        env.set_hold_time(lane, lanes[lane].hold);
    }
    // The second pass checks that clear_buffers puts every lane back into the model's start state.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < 60; ++i)
        {
            // The input is 1 for five samples, 0.25 until sample 29, then 0, so it exercises
            // attack, hold and release.
            const float x = (i < 5) ? 1.0f : (i < 30 ? 0.25f : 0.0f);
            alignas(16) float y[4];
            _mm_store_ps(y, env.process_sample(_mm_set1_ps(x)));
            for (int lane = 0; lane < 4; ++lane)
            {
                // Exact equality: the SIMD lanes must compute the same float operations as the
                // model.
                ASSERT_EQ(y[lane], lanes[lane].process(x)) << "lane " << lane << ", sample " << i;
            }
        }
        env.clear_buffers();
        for (Lane& l : lanes)
        {
            l.e1 = 0;
            l.e2 = 0;
            l.count = 0;
        }
    }
}

// With coefficients 1 the first stage jumps to a rise and keeps it for the
// hold time before it falls.
TEST(EnvFollowerAHR4SimdHelper, HoldKeepsTheFirstStageForTheHoldTime)
{
    EnvFollowerAHR4SimdHelper env;
    for (int lane = 0; lane < 4; ++lane)
    {
        env.set_hold_time(lane, lane * 2);
    }
    alignas(16) float y[4];
    env.process_sample(_mm_set1_ps(1));
    for (int i = 1; i <= 7; ++i)
    {
        _mm_store_ps(y, env.process_sample(_mm_set1_ps(0)));
        for (int lane = 0; lane < 4; ++lane)
        {
            // Lane 1 has hold 2: samples 1 and 2 count the hold down from 2 to 0, and sample 3
            // releases to 0. Lane 0, with hold 0, falls at sample 1.
            EXPECT_EQ(y[lane], (i <= lane * 2) ? 1.0f : 0.0f) << "lane " << lane << ", sample " << i;
        }
    }
}
