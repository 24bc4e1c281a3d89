// The Delay: its time law and stereo offset, the glide of its time, its own
// dry/wet mix, the wipe that keeps old audio from coming back, and
// recovery from a bad sample.
#include "engine/Cycler_FX_Delay.h"
#include "engine/support/KindRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace ondrix_test;
using DelayFx = Cycler_FX_Delay;

namespace
{

// Tests the Delay through DelayRig, which builds a Cycler_FX_Delay at a given rate and sets its
// six parameters by index through a KindRunner. The rig starts at Time 0, no feedback, full wet,
// Send 1, centred L/R and On. Signals run through both channels and the left output is returned.
// The effect's getters for times, feedbacks, line length and wipe state are read only after some
// silence has run. The cases use a delay of Time⁴ × (8 × rate − 10) samples, and Time 0 still
// gives 10.
constexpr int kDelayParams = 6;
constexpr int kSettle = 256;   // past the 200-sample fade-in

// A Delay at rate, fully on and wet, fed by Send 1, with no feedback.
struct DelayRig
{
    // As the rate-change test shows, set_Samplerate empties the lines and marks both times unset
    // (−1); the times take their values once samples run.
    explicit DelayRig(double rate = 44100.0) : delay(std::make_unique<Cycler_FX_Delay>(rate)), run(*delay, kDelayParams, DelayFx::kOn)
    {
        delay->set_Samplerate(rate);
        run.set(DelayFx::kTime, 0.0f);
        run.set(DelayFx::kFeedback, 0.0f);
        run.set(DelayFx::kDryWet, 1.0f);
        run.set(DelayFx::kSend, 1.0f);
        run.set(DelayFx::kLeftRight, 0.5f);
        run.set(DelayFx::kOn, 1.0f);
    }

    // Runs signal through both channels; returns the left output.
    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    std::unique_ptr<Cycler_FX_Delay> delay;
    KindRunner run;
};

// A single unit impulse at index silence; silence must be less than length.
std::vector<float> impulse_after(int silence, int length)
{
    std::vector<float> s(static_cast<size_t>(length), 0.0f);
    s[static_cast<size_t>(silence)] = 1.0f;
    return s;
}

}   // namespace

TEST(CyclerFxDelay, AnImpulseComesBackAfter8TimesTimeToTheFourthSeconds)
{
    struct Case
    {
        double rate;
        float time;
        double expected_delay;   // samples
    };
    const Case cases[] = {
        {44100.0, 0.0f, 10.0},                        // Time 0 still delays by 10 samples
        {44100.0, 0.5f, 0.0625 * (352800.0 - 10.0)},
        {48000.0, 0.5f, 0.0625 * (384000.0 - 10.0)},
    };
    for (const Case& c : cases)
    {
        DelayRig rig(c.rate);
        rig.run.set(DelayFx::kTime, c.time);
        // The buffer leaves room for the whole interpolated impulse: 256 samples to settle, then
        // the delay, then 64 more.
        const int length = kSettle + static_cast<int>(c.expected_delay) + 64;
        const std::vector<float> out = rig.play(impulse_after(kSettle, length));

        // The interpolated impulse is centred on the delay and keeps its area.
        double area = 0.0;
        double moment = 0.0;
        for (size_t n = kSettle; n < out.size(); ++n)
        {
            area += out[n];
            moment += out[n] * static_cast<double>(n - kSettle);
        }
        EXPECT_NEAR(area, 1.0, 1e-5) << "rate " << c.rate << " time " << c.time;
        // The centroid, moment / area, measures a fractional delay. At Time 0.5 and 44.1 kHz it is
        // 0.0625 × 352790 ≈ 22049.4 samples.
        EXPECT_NEAR(moment / area, c.expected_delay, 0.01) << "rate " << c.rate << " time " << c.time;
    }
}

TEST(CyclerFxDelay, LeftRightOffsetShortensOneSideToASixteenthAndRaisesItsFeedback)
{
    // With f = 0.3 the short side's feedback is 2f − f² = 1 − (1 − f)² = 0.51, while the long side
    // keeps 0.3.
    const float f = 0.3f;
    for (float p : {0.0f, 1.0f})
    {
        DelayRig rig;
        rig.run.set(DelayFx::kTime, 0.6f);
        rig.run.set(DelayFx::kFeedback, f);
        rig.run.set(DelayFx::kLeftRight, p);
        rig.run.run_silence(64);

        const bool left_short = p == 0.0f;
        const float short_time = left_short ? rig.delay->get_left_time() : rig.delay->get_right_time();
        const float long_time = left_short ? rig.delay->get_right_time() : rig.delay->get_left_time();
        const float short_feedback = left_short ? rig.delay->get_left_feedback() : rig.delay->get_right_feedback();
        const float long_feedback = left_short ? rig.delay->get_right_feedback() : rig.delay->get_left_feedback();
        EXPECT_EQ(short_time, long_time / 16.0f) << "L/R " << p;
        EXPECT_NEAR(short_feedback, 2.0f * f - f * f, 1e-6f) << "L/R " << p;
        EXPECT_EQ(long_feedback, f) << "L/R " << p;
    }
}

TEST(CyclerFxDelay, ALongerTimeGlidesAtMostPointThreeTimesTheRatioPerSample)
{
    DelayRig rig;
    const float span = 352800.0f - 10.0f;
    // time_for inverts the time law, Time = (samples / span)^¼, so each setting can be written as
    // a length in samples.
    const auto time_for = [&](float samples) { return std::pow(samples / span, 0.25f); };
    rig.run.set(DelayFx::kTime, time_for(1000.0f));
    rig.run.run_silence(64);
    const float start = rig.delay->get_left_time();
    ASSERT_NEAR(start, 1000.0f, 0.1f);

    rig.run.set(DelayFx::kTime, time_for(100000.0f));
    const float target = 100000.0f;
    float before = start;
    for (int b = 0; b < 200; ++b)
    {
        rig.run.run_silence(64);
        const float now = rig.delay->get_left_time();
        // The per-sample step is 0.3 × target / current time. Taking the time at the start of the
        // sub-block gives an upper bound, since the ratio shrinks as the time grows. In the first
        // sub-block: 64 × 0.3 × 100000 / 1000 = 1920 samples.
        const float most = 64.0f * 0.3f * target / before;
        // Each of the 64 float additions to a time of thousands of samples rounds.
        const float rounding = 64.0f * before * std::numeric_limits<float>::epsilon();
        ASSERT_LE(now - before, most * 1.0001f + rounding) << "sub-block " << b;
        if (b == 0)
        {
            // Far from the target, the first sub-block moves by the full bound, so the glide is
            // not slower than this rule.
            EXPECT_NEAR(now - before, most, most * 1e-4f);
        }
        before = now;
    }
    EXPECT_GT(before, start);
    EXPECT_LT(before, target);
}

TEST(CyclerFxDelay, AJumpThatReachesTheLineEndTakesTheWholeLineAtOnce)
{
    DelayRig rig;
    rig.run.run_silence(64);
    ASSERT_EQ(rig.delay->get_left_time(), 10.0f);
    // Time 1 is the whole 352800-sample line (8 × 44100), which is reached in a single sub-block.
    rig.run.set(DelayFx::kTime, 1.0f);
    rig.run.run_silence(64);
    EXPECT_EQ(rig.delay->get_left_time(), 352800.0f);
    EXPECT_EQ(rig.delay->get_right_time(), 352800.0f);

    // Just below, the time glides to its target instead.
    DelayRig near;
    near.run.run_silence(64);
    near.run.set(DelayFx::kTime, 0.99f);
    near.run.run_silence(64);
    // Time 0.99 is still below the line end after one sub-block, so that time glides rather than
    // jumps.
    EXPECT_LT(near.delay->get_left_time(), 352800.0f - 10.0f);
}

TEST(CyclerFxDelay, DryWetHalfGivesFullDryPlusFullWetAndZeroGivesTheInputExactly)
{
    DelayRig rig;
    rig.run.set(DelayFx::kDryWet, 0.5f);
    const std::vector<float> in = sine(2048, 441.0, 44100.0, 0.5f);
    const std::vector<float> out = rig.play(in);
    // At Time 0 the wet copy is the input 10 samples late, and half mix adds it at full level to
    // the full dry signal.
    for (size_t n = kSettle; n < out.size(); ++n)
        ASSERT_NEAR(out[n], in[n] + in[n - 10], 1e-5f) << "sample " << n;

    // From fully wet to fully dry, with the lines still ringing.
    DelayRig dry;
    dry.run.set(DelayFx::kFeedback, 0.7f);
    dry.play(sine(4096, 441.0, 44100.0, 0.5f));
    dry.run.set(DelayFx::kDryWet, 0.0f);
    dry.play(sine(20480, 300.0, 44100.0, 0.5f));
    const std::vector<float> later = sine(4096, 200.0, 44100.0, 0.5f);
    // Whole-vector equality requires the dry output to be bit-exact, even though feedback 0.7 left
    // audio in the lines.
    EXPECT_EQ(dry.play(later), later);
}

TEST(CyclerFxDelay, SwitchedOffPastTheWipesStartNothingOlderPlaysWhenSwitchedOnAgain)
{
    DelayRig rig;
    rig.run.set(DelayFx::kTime, 0.5f);          // 22049 samples: far beyond the first wipe step
    rig.run.set(DelayFx::kFeedback, 0.9f);
    rig.play(sine(30000, 220.0, 44100.0, 0.8f));

    rig.run.set(DelayFx::kOn, 0.0f);
    const std::vector<float> fade_out = rig.run.run_silence(256);
    // The wipe has begun by the end of the 256-sample fade-out. The 44100 samples after switching
    // On again let it finish, and not one older sample comes back.
    EXPECT_TRUE(rig.delay->is_wiping());

    rig.run.set(DelayFx::kOn, 1.0f);
    const std::vector<float> after = rig.run.run_silence(44100);
    EXPECT_FALSE(rig.delay->is_wiping());
    EXPECT_EQ(peak(after), 0.0f);
}

TEST(CyclerFxDelay, OffTheFadeOutEndsAfter201SamplesThenTheInputPassesBitExact)
{
    DelayRig rig;
    rig.run.set(DelayFx::kFeedback, 0.5f);
    rig.play(sine(1024, 441.0, 44100.0, 0.5f));
    rig.run.set(DelayFx::kOn, 0.0f);
    const std::vector<float> in = sine(640, 300.0, 44100.0, 0.5f);
    const std::vector<float> out = rig.play(in);
    // Sample 199 is still inside the fade; from 201 on, the delay no longer touches the signal.
    EXPECT_NE(out[199], in[199]);
    for (size_t n = 201; n < out.size(); ++n)
        ASSERT_EQ(out[n], in[n]) << "sample " << n;
}

TEST(CyclerFxDelay, ClearBuffersSilencesBothLinesAtOnce)
{
    DelayRig rig;
    rig.run.set(DelayFx::kTime, 0.3f);
    rig.run.set(DelayFx::kFeedback, 0.8f);
    rig.play(sine(8192, 441.0, 44100.0, 0.5f));
    // Feedback 0.8 left a long tail, yet after Clear_Buffers not one nonzero sample follows.
    rig.delay->Clear_Buffers();
    EXPECT_EQ(peak(rig.run.run_silence(44100)), 0.0f);
}

TEST(CyclerFxDelay, TheTapsWrapAtTheLineEnd)
{
    // At 2000 Hz the line is 16000 samples long: run across its end twice.
    DelayRig rig(2000.0);
    // 16000 = 8 × 2000, so the 40000 samples run past the line end twice.
    ASSERT_EQ(rig.delay->get_line_length(), 16000);
    const std::vector<float> in = sine(40000, 37.0, 2000.0, 0.5f);
    const std::vector<float> out = rig.play(in);
    // The 10-sample delay is whole, so the output matches the input exactly, even across the wrap.
    for (size_t n = kSettle; n < out.size(); ++n)
        ASSERT_EQ(out[n], in[n - 10]) << "sample " << n;
}

TEST(CyclerFxDelay, ABadSampleNeverStaysInTheLines)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        DelayRig rig;
        rig.run.set(DelayFx::kFeedback, 0.9f);
        std::vector<float> in = sine(8192, 441.0, 44100.0, 0.5f);
        in[1000] = bad;
        const std::vector<float> out = rig.play(in);
        // Every output after the bad sample must be finite. A peak above 0.5 after 4096 shows the
        // signal still comes through rather than being muted.
        for (size_t n = 1001; n < out.size(); ++n)
            ASSERT_TRUE(std::isfinite(out[n])) << "sample " << n << " after " << bad;
        EXPECT_GT(peak(out, 4096), 0.5f);
    }
}

TEST(CyclerFxDelay, ARateChangeRebuildsTheLinesEmptyAndTheTimesStartAfresh)
{
    DelayRig rig;
    rig.run.set(DelayFx::kTime, 0.2f);
    rig.run.set(DelayFx::kFeedback, 0.9f);
    rig.play(sine(8192, 441.0, 44100.0, 0.5f));
    rig.delay->set_Samplerate(96000.0);
    // 768000 = 8 × 96000; −1 marks the times as unset until samples run.
    EXPECT_EQ(rig.delay->get_line_length(), 768000);
    EXPECT_EQ(rig.delay->get_left_time(), -1.0f);
    EXPECT_EQ(peak(rig.run.run_silence(8192)), 0.0f);
    // Once samples run, the time goes straight to 0.2⁴ × 767990 ≈ 1228.8 samples, with no glide
    // from the old value.
    EXPECT_NEAR(rig.delay->get_left_time(), std::pow(0.2f, 4.0f) * (768000.0f - 10.0f), 0.05f);
}
