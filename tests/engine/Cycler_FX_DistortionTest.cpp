// The Distortion: its Butterworth sections' corners, the clipper and the
// linear mix, decay at zero gain, and the filters cleared after a
// fade-out.
#include "engine/Cycler_FX_Distortion.h"
#include "engine/butterworth.h"
#include "engine/support/KindRunner.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace ondrix_test;
using DistortionFx = Cycler_FX_Distortion;

namespace
{

// Tests butterworth sections on their own and the Distortion built on them. section_gain measures
// one section's steady peak for a unit sine, skipping the first half of the run. DistortionRig
// sets Gain 0.5, Level 1, Color 0, full wet and On, and runs the same signal on both channels.
// Level, DryWet and Color are checked as linear mixes; the last tests cover zero gain, the clear
// after a fade-out, and NaN input.
constexpr int kDistortionParams = 5;

// The steady gain of one pass of a section at frequency.
double section_gain(bool bright, double rate, double frequency)
{
    butterworth section(rate);
    double top = 0.0;
    const int length = 20000;
    for (int n = 0; n < length; ++n)
    {
        const double x = std::sin(2.0 * kPi * frequency * n / rate);
        const double y = bright ? section.hp2_butterworth(x) : section.lp2_butterworth(x);
        // Only the second half of the run counts, after the section's start-up transient.
        if (n > length / 2)
            top = std::max(top, std::abs(y));
    }
    return top;
}

struct DistortionRig
{
    DistortionRig() : run(distortion, kDistortionParams, DistortionFx::kOn)
    {
        run.set(DistortionFx::kGain, 0.5f);
        run.set(DistortionFx::kLevel, 1.0f);
        run.set(DistortionFx::kColor, 0.0f);
        run.set(DistortionFx::kDryWet, 1.0f);
        run.set(DistortionFx::kOn, 1.0f);
    }

    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    Cycler_FX_Distortion distortion{44100.0};
    KindRunner run;
};

}   // namespace

TEST(Butterworth, DarkFormIsALowPassAt5kHzAndBrightFormAHighPassMirroredAboutAQuarterOfTheRate)
{
    struct Case
    {
        bool bright;
        double rate;
        double corner;
    };
    const Case cases[] = {
        {false, 44100.0, 5000.0},
        {false, 48000.0, 5000.0},
        {true, 44100.0, 17050.0},
        {true, 48000.0, 19000.0},
    };
    for (const Case& c : cases)
    {
        // At its corner, one section passes √0.5 ≈ 0.707 of the input.
        EXPECT_NEAR(section_gain(c.bright, c.rate, c.corner), std::sqrt(0.5), 0.01)
            << (c.bright ? "bright " : "dark ") << c.rate;
        // An octave into the stop band a second-order section is down about 12 dB.
        const double stop = c.bright ? c.rate / 2.0 - 2.0 * (c.rate / 2.0 - c.corner) : 2.0 * c.corner;
        // The bright corner is rate/2 − 5000 (17050 Hz at 44.1 kHz). Its stop-band point is
        // mirrored the same way: 22050 − 2 × 5000 = 12050 Hz, against 10000 Hz for the dark
        // section.
        EXPECT_LT(section_gain(c.bright, c.rate, stop), 0.3) << (c.bright ? "bright " : "dark ") << c.rate;
    }
}

TEST(Butterworth, TheBrightFormResetsItselfOnANonFiniteResultTheDarkFormOutputsZero)
{
    butterworth bright(44100.0);
    butterworth dark(44100.0);
    for (int n = 0; n < 100; ++n)
    {
        bright.hp2_butterworth(std::sin(n * 0.3));
        dark.lp2_butterworth(std::sin(n * 0.3));
    }
    // Both sections return 0 for an infinite input; only the bright one also starts afresh.
    EXPECT_EQ(bright.hp2_butterworth(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(dark.lp2_butterworth(std::numeric_limits<double>::infinity()), 0.0);
    // The bright section starts afresh: it answers like a new one.
    butterworth fresh(44100.0);
    // One call with 0.0 brings the new section to where the reset left the bright one, so their
    // next 50 outputs match exactly.
    fresh.hp2_butterworth(0.0);
    for (int n = 0; n < 50; ++n)
        EXPECT_EQ(bright.hp2_butterworth(0.25), fresh.hp2_butterworth(0.25)) << n;
    // The dark section recovers once the bad input has left its history.
    for (int n = 0; n < 4; ++n)
        dark.lp2_butterworth(0.25);
    EXPECT_TRUE(std::isfinite(dark.lp2_butterworth(0.25)));
}

TEST(CyclerFxDistortion, ASteadyClippedInputSettlesToThreeQuartersTimesLevelAndMixOnTheDarkSide)
{
    struct Case
    {
        float level;
        float dry_wet;
    };
    const Case cases[] = {
        {1.0f, 1.0f},   // 0.75 x the filtered clip
        {0.5f, 1.0f},
        {1.0f, 0.5f},   // half dry plus half of wet x level
        {0.8f, 0.25f},
        {1.0f, 0.0f},
    };
    const float in = 0.5f;   // gain 100 clips it to 1
    for (const Case& c : cases)
    {
        DistortionRig rig;
        rig.run.set(DistortionFx::kLevel, c.level);
        rig.run.set(DistortionFx::kDryWet, c.dry_wet);
        const std::vector<float> out = rig.play(std::vector<float>(4096, in));
        // Dry is scaled by 1 − mix and wet by mix × Level. For Level 0.8 and mix 0.25: 0.75 × 0.8
        // × 0.25 + 0.5 × 0.75 = 0.525.
        const float expected = 0.75f * c.level * c.dry_wet + in * (1.0f - c.dry_wet);
        EXPECT_NEAR(out.back(), expected, 1e-5f) << c.level << " " << c.dry_wet;
    }
}

TEST(CyclerFxDistortion, ColorCrossFadesLinearlyFromTheDarkCopyToTheBrightOne)
{
    const std::vector<float> in = sine(4096, 3000.0, 44100.0, 0.5f);
    const auto render = [&](float color) {
        DistortionRig rig;
        rig.run.set(DistortionFx::kColor, color);
        return rig.play(in);
    };
    const std::vector<float> dark = render(0.0f);
    const std::vector<float> bright = render(1.0f);
    const std::vector<float> half = render(0.5f);
    // From sample 256 on, the render at half Color is the exact average of the dark and bright
    // renders.
    for (size_t n = 256; n < in.size(); ++n)
        ASSERT_NEAR(half[n], 0.5f * (dark[n] + bright[n]), 1e-5f) << "sample " << n;
    EXPECT_GT(peak(bright, 256), 0.05f);
    EXPECT_NE(dark, bright);
}

TEST(CyclerFxDistortion, GainZeroLetsTheWetSignalDecayToSilence)
{
    DistortionRig rig;
    rig.play(sine(4096, 441.0, 44100.0, 0.5f));
    rig.run.set(DistortionFx::kGain, 0.0f);
    const std::vector<float> out = rig.play(sine(4096, 441.0, 44100.0, 0.5f));
    // At Gain 0 nothing new enters, and within 1024 samples the filters' memory rings out below
    // 1e-6.
    EXPECT_LT(peak(out, 1024), 1e-6f);
}

TEST(CyclerFxDistortion, AfterAFadeOutTheFiltersStartEmpty)
{
    DistortionRig rig;
    rig.play(sine(4096, 441.0, 44100.0, 0.5f));
    rig.run.set(DistortionFx::kOn, 0.0f);
    // These 256 samples let the fade-out end; the sections are cleared at that point.
    rig.play(sine(256, 441.0, 44100.0, 0.5f));
    rig.run.set(DistortionFx::kOn, 1.0f);
    // Silence in: without a clear, the sections would ring out what they held.
    EXPECT_EQ(peak(rig.run.run_silence(256)), 0.0f);
}

TEST(CyclerFxDistortion, ABadInputSampleCostsOnlyAFewSamples)
{
    DistortionRig rig;
    std::vector<float> in = sine(4096, 441.0, 44100.0, 0.5f);
    in[1000] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> out = rig.play(in);
    for (size_t n = 1001; n < out.size(); ++n)
        ASSERT_TRUE(std::isfinite(out[n])) << "sample " << n;
    // A peak above 0.5 after sample 2048 shows the effect recovered rather than muting.
    EXPECT_GT(peak(out, 2048), 0.5f);
}
