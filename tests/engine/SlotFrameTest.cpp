// The frame every kind runs in: the On switch with its 200-sample fade and
// the common dry/wet law, seen through a Volume slot whose processing is a
// plain gain, so that the wet signal is known.
#include "engine/Cycler_FX_Volume.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

using namespace ondrix_test;

namespace
{

constexpr float kGain = 0.5f;

// A Volume slot at half level, its On left as the test sets it.
class SlotFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Main dry/wet 0 with slot dry/wet 1 makes the settled output the plain wet signal, which
        // is kGain times the input on the left channel.
        harness.set(Cycler_FX_Volume::kLevel, kGain);
        harness.set(Cycler_FX_Volume::kPan, 0.5f);
        harness.set(Cycler_FX_Volume::kMainDryWet, 0.0f);
        harness.set(Cycler_FX_Volume::kDryWet, 1.0f);
        harness.set(Cycler_FX_Volume::kOn, 1.0f);
    }

    // Runs sub-blocks of the test signal; returns input and output of the whole run.
    void run(int blocks, std::vector<float>& input, std::vector<float>& output)
    {
        input.clear();
        output.clear();
        for (int b = 0; b < blocks; ++b)
        {
            // Each block starts the test signal at b * kBlock, so the run reads as one continuous
            // signal; only the left output is kept.
            const std::vector<float> in = test_signal(kBlock, 1.0f, b * kBlock);
            std::vector<float> left = in;
            std::vector<float> right = in;
            harness.process(left, right);
            input.insert(input.end(), in.begin(), in.end());
            output.insert(output.end(), left.begin(), left.end());
        }
    }

    void fade_fully_in()
    {
        std::vector<float> in;
        std::vector<float> out;
        // Four blocks of 64 samples, 256 in all, get past the 201 samples of the fade.
        run(4, in, out);
    }

    SlotHarness harness{kVolume};
};

}   // namespace

TEST_F(SlotFrame, AnOffSlotThatNeverRanLeavesTheBuffersUntouchedOnAtHalfIncluded)
{
    // On at 0.5 counts as off, just like 0, and the output must equal the input bit for bit.
    for (float on : {0.0f, 0.5f})
    {
        harness.set(Cycler_FX_Volume::kOn, on);
        std::vector<float> in;
        std::vector<float> out;
        run(2, in, out);
        EXPECT_EQ(out, in) << "On " << on;
    }
}

TEST_F(SlotFrame, FadeInStartsAtAFraction0005AndIsFullyWetFromSample200)
{
    std::vector<float> in;
    std::vector<float> out;
    run(5, in, out);

    // The wet level at sample n is (n + 1) * 0.005, mixed as level times wet plus the remainder
    // dry. That gives 0.005 at sample 0, 0.505 at 100 and 1.0 at 199, so from 200 on the output is
    // exactly wet.
    EXPECT_FLOAT_EQ(out[0], 0.005f * kGain * in[0] + 0.995f * in[0]);
    const float level_100 = 101.0f * 0.005f;
    EXPECT_NEAR(out[100], level_100 * kGain * in[100] + (1.0f - level_100) * in[100], 1e-5f);
    for (size_t n = 200; n < out.size(); ++n)
        ASSERT_EQ(out[n], kGain * in[n]) << "sample " << n;
}

TEST_F(SlotFrame, FadeOutFromFullLasts201SamplesThenPassesTheInputBitExact)
{
    fade_fully_in();
    harness.set(Cycler_FX_Volume::kOn, 0.0f);
    std::vector<float> in;
    std::vector<float> out;
    run(5, in, out);

    // Sample 0 of the fade-out is still fully wet, and the level then falls by 0.005 per sample.
    // From sample 201 the input comes through unchanged.
    EXPECT_FLOAT_EQ(out[0], kGain * in[0]);
    EXPECT_NE(out[199], in[199]);
    for (size_t n = 201; n < out.size(); ++n)
        ASSERT_EQ(out[n], in[n]) << "sample " << n;
}

TEST_F(SlotFrame, SwitchingOnDuringAFadeOutTurnsTheFadeAroundWithoutAJump)
{
    fade_fully_in();
    harness.set(Cycler_FX_Volume::kOn, 0.0f);
    std::vector<float> in;
    std::vector<float> out;
    run(1, in, out);
    // Turning On again mid-fade keeps the current level, 1 - 64 * 0.005 = 0.68, at the first
    // sample after.
    harness.set(Cycler_FX_Volume::kOn, 1.0f);
    std::vector<float> in_after;
    std::vector<float> out_after;
    run(1, in_after, out_after);

    // The fade-out went 64 steps down; the fade-in continues from there.
    const float level = 1.0f - 64.0f * 0.005f;
    const float expected = level * kGain * in_after[0] + (1.0f - level) * in_after[0];
    EXPECT_NEAR(out_after[0], expected, 1e-5f);
}

TEST_F(SlotFrame, DryWetMixesByTheCommonLawASumAtHalf)
{
    fade_fully_in();
    struct Case
    {
        float dry_wet;
        float wet_gain;
        float dry_gain;
    };
    // Wet gain is min(1, 2d) and dry gain is min(1, 2 - 2d). Both are 1 at d = 0.5; wet drops to
    // 0.5 at 0.25, dry drops to 0.5 at 0.75, and only dry remains at 0.
    const Case cases[] = {{0.5f, 1.0f, 1.0f}, {0.25f, 0.5f, 1.0f}, {0.75f, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        harness.set(Cycler_FX_Volume::kDryWet, c.dry_wet);
        std::vector<float> in;
        std::vector<float> out;
        run(1, in, out);
        for (size_t n = 0; n < out.size(); ++n)
            ASSERT_FLOAT_EQ(out[n], kGain * in[n] * c.wet_gain + in[n] * c.dry_gain) << "d " << c.dry_wet;
    }
}

TEST_F(SlotFrame, DryWetArrivingPerSampleMixesEachSampleWithItsOwnValue)
{
    fade_fully_in();
    std::vector<float> dry_wet(kBlock);
    // The ramp runs from 0 at the first sample to 1 at the last, so one block checks the law
    // across its whole range.
    for (int n = 0; n < kBlock; ++n)
        dry_wet[static_cast<size_t>(n)] = static_cast<float>(n) / (kBlock - 1);
    harness.set_per_sample(Cycler_FX_Volume::kDryWet, dry_wet);
    std::vector<float> in;
    std::vector<float> out;
    run(1, in, out);
    for (size_t n = 0; n < out.size(); ++n)
    {
        const float d = dry_wet[n];
        const float expected = kGain * in[n] * std::min(1.0f, 2.0f * d) + in[n] * std::min(1.0f, 2.0f - 2.0f * d);
        ASSERT_FLOAT_EQ(out[n], expected) << "sample " << n;
    }
}
