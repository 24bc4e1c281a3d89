// The Phaser: where its notches fall, the stereo spread, the feedback
// limit, its bounds under loud input, the mix and recovery from a bad
// sample.
#include "engine/Cycler_FX_Phaser.h"
#include "engine/support/KindRunner.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <complex>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace ondrix_test;
using PhaserFx = Cycler_FX_Phaser;

namespace
{

// KindRunner is built with this count; the rig sets all five parameters.
constexpr int kPhaserParams = 5;

struct PhaserRig
{
    // No silent run follows, so each test's first samples include whatever start-up the On switch
    // has.
    PhaserRig() : run(phaser, kPhaserParams, PhaserFx::kOn)
    {
        run.set(PhaserFx::kPosition, 0.5f);
        run.set(PhaserFx::kFeedback, 0.0f);
        run.set(PhaserFx::kLeftRight, 0.5f);
        run.set(PhaserFx::kDryWet, 1.0f);
        run.set(PhaserFx::kOn, 1.0f);
    }

    std::vector<float> play(std::vector<float> signal)
    {
        std::vector<float> right = signal;
        run.run(signal, right);
        return signal;
    }

    // Constructed at kRate, the same rate the helpers below use for their conversions.
    Cycler_FX_Phaser phaser{kRate};
    KindRunner run;
};

// The frequency (Hz) at which one section of coefficient a turns the
// phase by phase (radians, 0 .. -pi).
double frequency_of_phase(double a, double phase)
{
    // Bisection over 0..pi radians per sample, 60 halvings. It assumes the one-section all-pass
    // phase falls as the frequency rises, so while the phase is still above the target the lower
    // bound moves up.
    double low = 0.0;
    double high = kPi;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (low + high);
        const std::complex<double> z1 = std::polar(1.0, -mid);
        const double turned = std::arg((z1 - a) / (1.0 - a * z1));
        (turned > phase ? low : high) = mid;
    }
    // Converts the midpoint from radians per sample to Hz: w * rate / 2pi.
    return 0.5 * (low + high) * kRate / (2.0 * kPi);
}

double coefficient_at(double position)
{
    // Position maps linearly from 50 Hz to 5000 Hz and is normalised by half the rate. Position
    // 0.5 gives 2525 Hz.
    const double w = (50.0 + position * (5000.0 - 50.0)) / (kRate / 2.0);
    return (1.0 - w) / (1.0 + w);
}

}   // namespace

TEST(CyclerFxPhaser, NotchesFallWhereTheSixSectionsTurnThePhaseByHalfACycle)
{
    for (float position : {0.0f, 1.0f})
    {
        const double a = coefficient_at(position);
        // -pi/6 per section over six sections is -pi in total, which cancels against the dry path.
        // -pi/3 per section gives -2pi, which is back in phase.
        const double notch = frequency_of_phase(a, -kPi / 6.0);
        const double doubled = frequency_of_phase(a, -kPi / 3.0);
        const auto level_at = [&](double frequency) {
            PhaserRig rig;
            rig.run.set(PhaserFx::kPosition, position);
            const std::vector<float> out = rig.play(sine(3 * 44100, frequency, kRate));
            // Only samples from 2 * 44100 on are measured, once the start-up has passed.
            return peak(out, 2 * 44100);
        };
        EXPECT_LT(level_at(notch), 0.02f) << "position " << position << " notch " << notch << " Hz";
        EXPECT_GT(level_at(doubled), 1.95f) << "position " << position << " peak " << doubled << " Hz";
    }
}

TEST(CyclerFxPhaser, LeftRightZeroAtHalfPositionPutsLeftAtOneAndRightAtZero)
{
    const std::vector<float> in = sine(8192, 441.0, kRate, 0.5f);
    const auto render = [&](float position, float left_right, bool want_left) {
        PhaserRig rig;
        rig.run.set(PhaserFx::kPosition, position);
        rig.run.set(PhaserFx::kLeftRight, left_right);
        // Non-zero feedback, so the equality also covers the feedback path.
        rig.run.set(PhaserFx::kFeedback, 0.5f);
        std::vector<float> left = in;
        std::vector<float> right = in;
        rig.run.run(left, right);
        return want_left ? left : right;
    };
    // Exact equality of whole vectors. The spread moves left up by 0.5 and right down by 0.5 from
    // position 0.5.
    EXPECT_EQ(render(0.5f, 0.0f, true), render(1.0f, 0.5f, true));
    EXPECT_EQ(render(0.5f, 0.0f, false), render(0.0f, 0.5f, false));
}

TEST(CyclerFxPhaser, FeedbackAbove09ActsAs09)
{
    const auto render = [](float feedback) {
        PhaserRig rig;
        rig.run.set(PhaserFx::kFeedback, feedback);
        return rig.play(sine(8192, 441.0, kRate, 0.5f));
    };
    // The clamp sits exactly at 0.9: 1.0 matches 0.9, and 0.8 does not.
    EXPECT_EQ(render(1.0f), render(0.9f));
    EXPECT_NE(render(0.8f), render(0.9f));
}

TEST(CyclerFxPhaser, LoudNoiseAtFullFeedbackStaysBoundedAndFinite)
{
    PhaserRig rig;
    rig.run.set(PhaserFx::kFeedback, 1.0f);
    // The fixed seed makes the noise, up to 1000 in size, the same on every run.
    std::srand(7);
    std::vector<float> noise(44100);
    for (float& v : noise)
        v = 1000.0f * (2.0f * static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) - 1.0f);
    const std::vector<float> out = rig.play(noise);
    for (float v : out)
        ASSERT_TRUE(std::isfinite(v));
    // The bound is 2.2 times the input's largest possible size.
    EXPECT_LT(peak(out), 2200.0f);
}

TEST(CyclerFxPhaser, DryWetZeroPassesTheInputExactlyOnceTheMixHasLanded)
{
    PhaserRig rig;
    rig.run.set(PhaserFx::kFeedback, 0.7f);
    // Fills the sections with feedback under a fully wet mix.
    rig.play(sine(10240, 441.0, kRate, 0.5f));
    rig.run.set(PhaserFx::kDryWet, 0.0f);
    // 10240 samples for the DryWet ramp to reach 0 before the exact check.
    rig.play(sine(10240, 300.0, kRate, 0.5f));
    const std::vector<float> in = sine(4096, 200.0, kRate, 0.5f);
    EXPECT_EQ(rig.play(in), in);
}

TEST(CyclerFxPhaser, ABadSampleNeverStaysInTheSections)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        PhaserRig rig;
        rig.run.set(PhaserFx::kFeedback, 0.9f);
        std::vector<float> in = sine(16384, 441.0, kRate, 0.5f);
        in[12000] = bad;
        const std::vector<float> out = rig.play(in);
        // Starts just after the bad sample; the output at index 12000 itself is not checked.
        for (size_t n = 12001; n < out.size(); ++n)
            ASSERT_TRUE(std::isfinite(out[n])) << "sample " << n;
        // The output must still be clearly audible well after the bad sample, so it did not end
        // silenced.
        EXPECT_GT(peak(out, 14000), 0.1f);
    }
}
