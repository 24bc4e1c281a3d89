// The Flanger/Chorus: its delay law, inverted polarity, the feedback limit,
// the smoothed mix that lands on a fully dry knob, and recovery from a bad
// sample.
#include "engine/Cycler_FX_Flanger.h"
#include "engine/support/KindRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace ondrix_test;
using FlangerFx = Cycler_FX_Flanger;

namespace
{

// Tests the Flanger through FlangerRig, which starts at Position 0.5 with no feedback or
// inversion, centred L/R, full wet and On. Because the mix is smoothed, tests that need exact
// values first run kMixSettled silent samples. At 48 kHz the delay is 24 + 96 × Position samples,
// and an impulse comes out one sample after that.
constexpr int kFlangerParams = 6;
constexpr int kMixSettled = 10240;   // the smoothed mix takes 10,000 samples end to end

struct FlangerRig
{
    explicit FlangerRig(double rate = 44100.0) : flanger(rate), run(flanger, kFlangerParams, FlangerFx::kOn)
    {
        run.set(FlangerFx::kPosition, 0.5f);
        run.set(FlangerFx::kFeedback, 0.0f);
        run.set(FlangerFx::kInvert, 0.0f);
        run.set(FlangerFx::kLeftRight, 0.5f);
        run.set(FlangerFx::kDryWet, 1.0f);
        run.set(FlangerFx::kOn, 1.0f);
    }

    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    Cycler_FX_Flanger flanger;
    KindRunner run;
};

}   // namespace

TEST(CyclerFxFlanger, AnImpulseComesBackOneSampleAfterTheDelay)
{
    // At 48 kHz Position 0.5 is a delay of 24 + 0.5 x 96 = 72 samples.
    FlangerRig rig(48000.0);
    rig.run.run_silence(kMixSettled);
    std::vector<float> in(256, 0.0f);
    in[10] = 1.0f;
    const std::vector<float> out = rig.play(in);
    // Only sample 83 = 10 + 72 + 1 carries the impulse, at full height. The delay is whole and the
    // mix fully wet, so there is no interpolation spread and no dry copy.
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], n == 10 + 73 ? 1.0f : 0.0f) << "sample " << n;
}

TEST(CyclerFxFlanger, InvertedAtHalfMixLowFrequenciesCancel)
{
    const auto low_peak = [](float invert) {
        FlangerRig rig;
        rig.run.set(FlangerFx::kPosition, 0.0f);
        rig.run.set(FlangerFx::kInvert, invert);
        rig.run.set(FlangerFx::kDryWet, 0.5f);
        const std::vector<float> out = rig.play(sine(44100, 20.0, 44100.0));
        return peak(out, 22050);
    };
    // The 20 Hz period of 2205 samples is far longer than the delay, so an inverted wet half all
    // but cancels the dry half, while an uninverted one adds to it.
    EXPECT_LT(low_peak(1.0f), 0.05f);
    EXPECT_GT(low_peak(0.0f), 0.95f);
}

TEST(CyclerFxFlanger, FeedbackAbove095ActsAs095)
{
    const auto render = [](float feedback) {
        FlangerRig rig;
        rig.run.set(FlangerFx::kFeedback, feedback);
        return rig.play(sine(8192, 441.0, 44100.0, 0.5f));
    };
    // Identical outputs show feedback 1.0 is limited to 0.95; a different output at 0.9 shows
    // feedback does act.
    EXPECT_EQ(render(1.0f), render(0.95f));
    EXPECT_NE(render(0.9f), render(0.95f));
}

TEST(CyclerFxFlanger, LeftRightPullsTheChannelsDelaysApart)
{
    // L/R 0 at Position 0.5: the left channel at Position 1, the right at the floor.
    std::vector<float> impulse(256, 0.0f);
    impulse[0] = 1.0f;
    FlangerRig rig(48000.0);
    rig.run.set(FlangerFx::kLeftRight, 0.0f);
    rig.run.run_silence(kMixSettled);
    std::vector<float> left = impulse;
    std::vector<float> right = impulse;
    rig.run.run(left, right);
    EXPECT_EQ(left[121], 1.0f);                   // 24 + 96 + 1 samples
    // The right channel's 0.096-sample fraction puts most of the impulse on sample 25 and little
    // on 26.
    EXPECT_GT(right[25], 0.9f);                   // 24 + 0.096 + 1 samples
    EXPECT_LT(std::abs(right[26]), 0.1f);
}

TEST(CyclerFxFlanger, DryWetZeroPassesTheInputExactlyOnceTheMixHasLanded)
{
    FlangerRig rig;
    rig.run.set(FlangerFx::kFeedback, 0.8f);
    rig.play(sine(kMixSettled, 441.0, 44100.0, 0.5f));
    rig.run.set(FlangerFx::kDryWet, 0.0f);
    rig.play(sine(kMixSettled, 300.0, 44100.0, 0.5f));
    const std::vector<float> in = sine(4096, 200.0, 44100.0, 0.5f);
    // The smoothed mix ends exactly on 0, so once it lands the output equals the input bit for
    // bit, despite feedback 0.8.
    EXPECT_EQ(rig.play(in), in);
}

TEST(CyclerFxFlanger, ABadSampleNeverStaysInTheLinesOrTheFeedback)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        FlangerRig rig;
        rig.run.set(FlangerFx::kFeedback, 0.9f);
        std::vector<float> in = sine(16384, 441.0, 44100.0, 0.5f);
        // The bad sample arrives after the mix has settled. A peak above 0.3 after sample 14000
        // shows the effect still sounds rather than muting.
        in[12000] = bad;
        const std::vector<float> out = rig.play(in);
        for (size_t n = 12001; n < out.size(); ++n)
            ASSERT_TRUE(std::isfinite(out[n])) << "sample " << n;
        EXPECT_GT(peak(out, 14000), 0.3f);
    }
}
