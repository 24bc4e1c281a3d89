// The Reverb: when its impulse answer arrives, how Size sets feedback and
// level, the colour filter's weights, cutoffs and clamp, stereo symmetry,
// what a rate change empties, the mix, and recovery from a bad sample.
#include "engine/Cycler_FX_Freeverb.h"
#include "engine/support/KindRunner.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace ondrix_test;
using R = Cycler_FX_Freeverb;

namespace
{

// KindRunner is built with this parameter count; the rig sets four of them: Size, Colour, DryWet
// and On.
constexpr int kFreeverbParams = 4;
// Index of the first output sample allowed to be non-zero after an impulse. The first test checks
// it at both 44.1 kHz and 96 kHz, so it is a count of samples that does not scale with the rate.
constexpr int kFirstComb = 1116;

// A Reverb at full wet, unfiltered, past its fade-in.
struct ReverbRig
{
    // Each rig owns its Reverb and runner, so tests never share state. The 256 silent samples let
    // later plays start with the fade-in over.
    explicit ReverbRig(double rate = 44100.0, float size = 0.7f, float color = 0.5f)
        : reverb(rate), run(reverb, kFreeverbParams, R::kOn)
    {
        run.set(R::kSize, size);
        run.set(R::kColor, color);
        run.set(R::kDryWet, 1.0f);
        run.set(R::kOn, 1.0f);
        run.run_silence(256);
    }

    // Taken by value, so the caller's vector is untouched. Both channels get the same input, and
    // only the left result comes back.
    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    Cycler_FX_Freeverb reverb;
    KindRunner run;
};

// The caller must pass a count of at least 1, because s[0] is written unchecked.
std::vector<float> impulse(int count)
{
    std::vector<float> s(size_t(count), 0.0f);
    s[0] = 1.0f;
    return s;
}

// The caller must keep first + count within s and count above zero; a zero count would divide by
// zero.
double rms(const std::vector<float>& s, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
        sum += double(s[i]) * double(s[i]);
    return std::sqrt(sum / double(count));
}

// The cutoff (Hz) that the colour filter's coefficient F = 2 sin(pi fc / 2fs)
// is set for: its corner lies at half that frequency.
double cutoff_of(float f, double rate)
{
    // Solves F = 2 sin(x) for x and scales it back to Hz. For example, F = 0.1 at 44100 gives 2 *
    // asin(0.05) * 44100 / pi, about 1404 Hz.
    return 2.0 * std::asin(double(f) / 2.0) * rate / kPi;
}

}   // namespace

// A fresh rig is built for each rate, so nothing is left over from the 44.1 kHz pass when the 96
// kHz pass runs.
TEST(Reverb, AnImpulseAnswersAfterTheShortestCombAtAnyRate)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        ReverbRig rig(rate);
        const std::vector<float> out = rig.play(impulse(2048));
        // ASSERT stops at the first early non-zero sample and reports its rate and index.
        for (int i = 0; i < kFirstComb; ++i)
            ASSERT_EQ(out[size_t(i)], 0.0f) << rate << " " << i;
        // Input gain 0.015, wet gain 3 (0.7 / 2 + 0.5) at Size 0.7.
        EXPECT_FLOAT_EQ(out[kFirstComb], 0.015f * 3.0f * 0.85f) << rate;
    }
}

// The two cases are the ends of the Size range. Size 0 gives feedback 0.7 and wet gain 1.5, so the
// first answer is 0.015 * 1.5 = 0.0225. Size 1 gives 0.98 and 3.0, so the first answer is 0.045.
TEST(Reverb, SizeSetsCombFeedbackWetGainAndDecay)
{
    struct Case
    {
        float size;
        float feedback;
        float wet_gain;
    };
    const int length = 44100;
    // decay[n] holds, in case order, the RMS of samples 16384..20479 divided by the RMS of
    // 8192..12287.
    double decay[2] = {};
    int n = 0;
    for (const Case& c : { Case{ 0.0f, 0.7f, 1.5f }, Case{ 1.0f, 0.98f, 3.0f } })
    {
        ReverbRig rig(44100.0, c.size);
        const std::vector<float> out = rig.play(impulse(length));
        EXPECT_FLOAT_EQ(rig.reverb.get_left_model().get_comb_feedback(), c.feedback);
        EXPECT_FLOAT_EQ(rig.reverb.get_left_model().get_wet_gain(), c.wet_gain);
        EXPECT_FLOAT_EQ(out[kFirstComb], 0.015f * c.wet_gain);
        // Level lost over 8192 samples, about six round trips of the combs.
        decay[n++] = rms(out, 16384, 4096) / rms(out, 8192, 4096);
    }
    // 8192 / 1378 is about 5.94 trips.
    const double trips = 8192.0 / 1378.0;   // mean comb length
    // At Size 0 the expected log ratio is 5.94 * ln 0.7, about -2.12. The tolerance is 35% of
    // that, about 0.74, so the ratio must lie roughly between 0.057 and 0.25.
    EXPECT_NEAR(std::log(decay[0]), trips * std::log(0.7), 0.35 * trips * -std::log(0.7));
    // At 0.98 the combs' damping, not the feedback, sets most of the loss.
    EXPECT_GT(decay[1], 0.5);
}

// The weights go from all low-pass at colour 0, to half direct and half low at 0.25, to all direct
// at 0.5, to all high-pass at 1. A cutoff of 0 marks the case whose cutoff is not checked.
TEST(Reverb, ColourWeightsAndCutoffs)
{
    struct Case
    {
        float color;
        float high, direct, low;
        double cutoff;
    };
    for (const Case& c : { Case{ 0.0f, 0.0f, 0.0f, 1.0f, 350.0 }, Case{ 0.25f, 0.0f, 0.5f, 0.5f, 0.0 },
                           Case{ 0.5f, 0.0f, 1.0f, 0.0f, 1122.0 }, Case{ 1.0f, 1.0f, 0.0f, 0.0f, 2330.0 } })
    {
        ReverbRig rig(44100.0, 0.7f, c.color);
        const FX_ColourFilter& colour = rig.reverb.get_colour();
        EXPECT_EQ(colour.get_high_weight(), c.high) << c.color;
        EXPECT_EQ(colour.get_direct_weight(), c.direct) << c.color;
        EXPECT_EQ(colour.get_low_weight(), c.low) << c.color;
        // Skips only the 0.25 case.
        if (c.cutoff > 0.0)
        {
            // The tolerance is 1% of the expected value, so 350 Hz must come out within 3.5 Hz.
            EXPECT_NEAR(cutoff_of(colour.get_f(), 44100.0), c.cutoff, 0.01 * c.cutoff) << c.color;
        }
        // The damping is the same at every colour listed.
        EXPECT_FLOAT_EQ(colour.get_damping(), 0.66251934f);
    }
}

TEST(Reverb, ColourZeroAndOneHearOnlyTheirFilterOutput)
{
    // A 100 Hz and a 6 kHz sine through the colour filter alone.
    FX_ColourFilter low;
    low.set_color(0.0f, 44100.0);
    FX_ColourFilter high;
    high.set_color(1.0f, 44100.0);
    // Only samples 4096..8191 are measured, after the filter has settled. Dividing by the RMS of a
    // 0.5 sine (0.5 / sqrt 2, about 0.354) makes 1.0 mean the level is unchanged.
    const auto level = [](const FX_ColourFilter& filter, double frequency) {
        std::vector<float> s = sine(8192, frequency, 44100.0, 0.5f);
        // Each call gets a fresh Channel, and the filter itself is const here, so no state carries
        // from one measurement to the next.
        FX_ColourFilter::Channel ch;
        filter.run(s.data(), ch, int(s.size()));
        return rms(s, 4096, 4096) / (0.5 / std::sqrt(2.0));
    };
    EXPECT_GT(level(low, 100.0), 0.9);
    EXPECT_LT(level(low, 6000.0), 0.01);
    EXPECT_LT(level(high, 100.0), 0.01);
    EXPECT_GT(level(high, 6000.0), 0.9);
}

TEST(Reverb, InputBeyondOneIsClampedForTheFilterOnly)
{
    FX_ColourFilter filter;
    filter.set_color(0.25f, 44100.0);   // half direct, half low-pass
    FX_ColourFilter::Channel at_one;
    FX_ColourFilter::Channel at_four;
    // at_one and at_four are separate states, so each sequence runs as if alone.
    for (int i = 0; i < 100; ++i)
    {
        const float a = filter.step(1.0f, at_one);
        const float b = filter.step(4.0f, at_four);
        // With a direct weight of 0.5, the extra 3 above the clamp adds 0.5 * 3 = 1.5 on every
        // step.
        ASSERT_FLOAT_EQ(b - a, 1.5f) << i;   // only the direct half sees the 3 above the clamp
    }
    // The low-pass state ends identical, so only the direct path ever saw the 4.0.
    EXPECT_EQ(at_one.low, at_four.low);
}

TEST(Reverb, ColourExactlyHalfPassesTheSignalUnfiltered)
{
    FX_ColourFilter filter;
    filter.set_color(0.5f, 44100.0);
    FX_ColourFilter::Channel ch;
    const std::vector<float> in = sine(256, 3000.0, 44100.0, 0.8f);
    // Checked with exact equality, not a tolerance: at colour 0.5 the output is the input bit for
    // bit.
    for (float v : in)
        ASSERT_EQ(filter.step(v, ch), v);
}

TEST(Reverb, IdenticalChannelsGiveIdenticalOutput)
{
    ReverbRig rig(44100.0, 0.9f, 0.3f);
    std::vector<float> left = sine(8192, 440.0, 44100.0, 0.7f);
    std::vector<float> right = left;
    // Left and right start identical, and exact equality shows the two channels run the same
    // arithmetic.
    rig.run.run(left, right);
    EXPECT_EQ(left, right);
    // Guards against both channels passing the equality check by being silent.
    EXPECT_GT(peak(left), 0.01f);
}

TEST(Reverb, ARateChangeEmptiesTheRoomsAndKeepsTheColourState)
{
    ReverbRig rig(44100.0, 0.9f, 0.2f);
    rig.play(sine(4096, 200.0, 44100.0, 0.8f));
    // The snapshot must have a non-zero band value; otherwise the equality checks after the rate
    // change would prove nothing.
    const FX_ColourFilter::Channel before = rig.reverb.get_left_colour_state();
    ASSERT_NE(before.band, 0.0f);
    const float f_before = rig.reverb.get_colour().get_f();

    // Changing the rate recomputes F (checked below) but leaves the colour filter's low and band
    // state as they were.
    rig.reverb.set_Samplerate(96000.0);
    EXPECT_EQ(rig.reverb.get_left_colour_state().low, before.low);
    EXPECT_EQ(rig.reverb.get_left_colour_state().band, before.band);
    EXPECT_NE(rig.reverb.get_colour().get_f(), f_before);
    // The colour filter's ringing enters the empty rooms and comes out no
    // earlier than the shortest comb.
    const std::vector<float> out = rig.play(std::vector<float>(kFirstComb, 0.0f));
    // A peak of exactly 0 over kFirstComb silent samples shows that nothing from before the rate
    // change was left in the rooms.
    EXPECT_EQ(peak(out), 0.0f);
}

TEST(Reverb, ClearBuffersEmptiesTheRooms)
{
    ReverbRig rig;
    rig.play(sine(4096, 300.0, 44100.0, 0.8f));
    // A twin rig with the same history, left uncleared; its tail is the yardstick.
    ReverbRig kept;
    kept.play(sine(4096, 300.0, 44100.0, 0.8f));
    rig.reverb.Clear_Buffers();
    // The combs' one-sample stores are kept: a few samples of them go round once.
    const std::vector<float> silence(4096, 0.0f);
    // After clearing, the tail must stay under a tenth of the twin's peak.
    EXPECT_LT(peak(rig.play(silence)), 0.1f * peak(kept.play(silence)));
}

TEST(Reverb, DryWetZeroHalfAndOne)
{
    const std::vector<float> in = sine(4096, 500.0, 44100.0, 0.5f);
    // Each call builds a fresh rig, so the dry, half and wet outputs share no state.
    const auto play_at = [&](float dry_wet) {
        ReverbRig rig;
        rig.run.set(R::kDryWet, dry_wet);
        return rig.play(in);
    };
    const std::vector<float> dry = play_at(0.0f);
    const std::vector<float> half = play_at(0.5f);
    const std::vector<float> wet = play_at(1.0f);
    EXPECT_EQ(dry, in);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_FLOAT_EQ(half[i], in[i] + wet[i]) << i;
    // Skips the first kFirstComb samples, where the wet signal is still silent.
    EXPECT_GT(peak(wet, kFirstComb), 0.01f);
}

TEST(Reverb, OffKeepsTheTailForTheNextSwitchOn)
{
    // Size 1 gives the longest tail to survive the switch.
    ReverbRig rig(44100.0, 1.0f);
    rig.play(sine(2048, 300.0, 44100.0, 0.8f));
    rig.run.set(R::kOn, 0.0f);
    rig.run.run_silence(512);
    rig.run.set(R::kOn, 1.0f);
    // The 512 samples spent switched off have no input; samples 512..1023 after switching back on
    // must still carry the tail.
    EXPECT_GT(peak(rig.play(std::vector<float>(1024, 0.0f)), 512), 0.001f);
}

TEST(Reverb, ANonFiniteSampleLeavesNoTrace)
{
    // One fresh rig per bad value, so a NaN pass cannot hide an infinity pass.
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        ReverbRig rig(44100.0, 0.8f, 0.3f);
        std::vector<float> in = sine(8192, 300.0, 44100.0, 0.5f);
        in[100] = bad;
        const std::vector<float> out = rig.play(in);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE(std::isfinite(out[i])) << bad << " " << i;
        // The second half must still be audible, so the bad sample did not simply mute the reverb.
        EXPECT_GT(peak(out, 4096), 0.01f);
    }
}

TEST(Reverb, AColourStateTurnedNonFiniteStartsAgainFromZero)
{
    FX_ColourFilter filter;
    filter.set_color(0.2f, 44100.0);
    // One of the two state values starts as NaN.
    FX_ColourFilter::Channel ch{ std::numeric_limits<float>::quiet_NaN(), 1.0f };
    // The output is the direct part alone, so the state was zeroed before it could feed into the
    // result.
    EXPECT_FLOAT_EQ(filter.step(0.5f, ch), 0.5f * filter.get_direct_weight());
    EXPECT_EQ(ch.low, 0.0f);
    EXPECT_EQ(ch.band, 0.0f);
    // The step after recovery is finite as well.
    EXPECT_TRUE(std::isfinite(filter.step(0.5f, ch)));
}

TEST(Reverb, FlushZeroesOnlyZerosAndSubnormals)
{
    EXPECT_EQ(revmodel::flush(std::numeric_limits<float>::denorm_min()), 0.0f);
    // -1e-39 is below the smallest normal float (about 1.18e-38), so it is subnormal and flushes
    // to zero.
    EXPECT_EQ(revmodel::flush(-1e-39f), 0.0f);
    EXPECT_EQ(revmodel::flush(std::numeric_limits<float>::min()), std::numeric_limits<float>::min());
    // Normal values keep both their size and their sign.
    EXPECT_EQ(revmodel::flush(-0.25f), -0.25f);
}
