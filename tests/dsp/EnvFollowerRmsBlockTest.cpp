// Block RMS follower and the expansion law of the noise reducers.
#include "mfx/dsp/dyn/EnvFollowerRmsBlock.h"
#include "mfx/dsp/dyn/ExpansionLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using mfx::dsp::dyn::EnvFollowerRmsBlock;
using mfx::dsp::dyn::ExpansionLaw;

TEST(EnvFollowerRmsBlock, ConstructionCoefficientsMatchOneAndHundredMilliseconds)
{
    const EnvFollowerRmsBlock env;
    EXPECT_NEAR(env.get_atk_coef(), 0.0224, 1e-4);
    EXPECT_NEAR(env.get_rls_coef(), 0.000227, 1e-6);
}

TEST(EnvFollowerRmsBlock, BlockStepEqualsTheSampleBySampleOnePole)
{
    EnvFollowerRmsBlock env;
    env.set_sample_freq(48000);
    env.set_times(0.005f, 0.05f);
    // Constant 0.5 input, so the squared signal is 0.25.
    const std::vector<float> loud(64, 0.5f);
    float beg = -1;
    float end = -1;
    env.analyse_block(beg, end, loud.data(), 64);
    // beg is the envelope before the block, 0 on a fresh follower.
    EXPECT_EQ(beg, 0);
    const double c = env.get_atk_coef();
    // A one-pole on the squared signal rising from 0: after 64 samples with coefficient c it
    // reaches 0.25 (1 - (1 - c)^64).
    EXPECT_NEAR(end, 0.25 * (1 - std::pow(1 - c, 64)), 1e-6);

    // Quieter block: the release coefficient, from the envelope reached.
    const std::vector<float> quiet(13, 0.0f);
    const float start = end;
    env.analyse_block(beg, end, quiet.data(), 13);
    EXPECT_EQ(beg, start);
    // With zero input, the envelope decays by (1 - release coefficient) per sample, 13 times.
    EXPECT_NEAR(end, start * std::pow(1 - double(env.get_rls_coef()), 13), 1e-7);

    env.clear_buffers();
    EXPECT_EQ(env.get_env(), 0);
}

TEST(ExpansionLaw, ClosedAtThresholdOpenFromTwentyTimesIt)
{
    struct Case { float rms; float amount; };
    const float thr = 0.01f;
    const Case cases[] = {
        { 0, 1 }, { 0.005f, 1 }, { 0.01f, 1 }, { 0.02f, 9.0f / 19 }, { 0.1f, 1.0f / 19 }, { 0.2f, 0 }, { 1, 0 },
    };
    for (const Case& c : cases)
    {
        // The law takes the squared RMS, not the RMS.
        const float env = c.rms * c.rms;
        const float a = ExpansionLaw::compute_amount(env, thr, 20);
        // The expected amounts equal (20 thr / rms - 1) / 19, clamped to [0, 1]. For rms 0.02 that
        // is (10 - 1) / 19 = 9/19, and the amount reaches 0 at rms 0.2.
        EXPECT_NEAR(a, c.amount, 1e-5) << c.rms;
        // The gain is (1 - amount)^4, so a fully closed gate gives gain 0.
        EXPECT_NEAR(ExpansionLaw::compute_gain(env, thr, 20), std::pow(1 - c.amount, 4), 1e-5) << c.rms;
    }
}
