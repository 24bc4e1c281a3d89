// The pitch shifter: transparent without transposition, an octave either
// way moves a tone by an octave, and window changes never allocate nor
// read outside the fade table.
#include "dsp/effects/psh1/PitchShift1.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/Goertzel.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/dsp/dly/DelayLine.h"
#include "mfx/dsp/rspl/InterpolatorHermite43.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrix_test::pitch_shift1_test
{
using namespace mfx::pi::psh1;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<PitchShift1Desc>;

struct PitchShift1Traits
{
    using Plugin = PitchShift1;
    using Desc = PitchShift1Desc;
    static constexpr bool BLOCK_INVARIANT = true;
    // The grains' delays advance per segment in single precision, so block
    // cuts round them differently.
    static constexpr float BLOCK_TOLERANCE = 1e-3f;
    // The delay lines keep their content through resets and clear
    // requests; only the read heads restart.
    static constexpr bool KEEPS_HISTORY = true;
    // After a reset the first grain fades in from the still head at the
    // line's minimum delay; after a steady-state request, from a head at
    // its own start. From the third window on both run alike.
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_PITCH, 7.0 / 12), nat_event(Param_WIN_DUR, 0.05) };
    }
};

class PitchRig
{
public:
    explicit PitchRig(double sample_freq = kFs, int nbr_dst = 2) : _harness(_plugin, 2, nbr_dst)
    {
        _harness.reset(sample_freq, kBlk);
    }

    PitchShift1 _plugin;
    EffectHarness _harness;
    ondrix_test::FlushDenormals _flush;
};

// The line's shortest delay in seconds, as the plug-in's lines have it.
double line_min_delay()
{
    mfx::dsp::rspl::InterpolatorHermite43 interp;
    mfx::dsp::dly::DelayLine line;
    line.set_interpolator(interp);
    line.set_sample_freq(kFs, 0);
    line.set_max_delay_time(1);
    return line.get_min_delay_time();
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(PitchShift1, EffectConformance, ::testing::Types<PitchShift1Traits>);

// 2^0.0014 - 1 is just under 0.001.
TEST(PitchShift1, NoTranspositionGivesTheInputDelayedByTheLinesMinimumAndAMicrosecond)
{
    const double freq = 440;
    const double dly = (line_min_delay() + 1e-6) * kFs;
    const int len = 8192;
    for (double pitch : { 0.0, 0.0014, -0.0014 })
    {
        PitchRig rig;
        const Signal out = rig._harness.process(TestSignal::make_sine(2, len, freq, kFs, 0.5f), kBlk,
                                                { nat_event(Param_PITCH, pitch), nat_event(Param_WIN_DUR, 0.01) });
        for (int i = 16; i < len; ++i)
        {
            const double expected = 0.5 * std::sin(2 * M_PI * freq * (i - dly) / kFs);
            ASSERT_NEAR(out[0][size_t(i)], expected, 1e-4) << pitch << " sample " << i;
        }
    }
}

TEST(PitchShift1, AnOctaveUpOrDownDoublesOrHalvesTheFrequencyOfASine)
{
    const double freq = 1000;
    const int len = 44100;
    for (double pitch : { 1.0, -1.0 })
    {
        PitchRig rig;
        const Signal out = rig._harness.process(TestSignal::make_sine(2, len, freq, kFs, 0.5f), kBlk,
                                                { nat_event(Param_PITCH, pitch) });
        const double shifted = freq * std::pow(2.0, pitch);
        for (const auto& chn : out)
        {
            const double amp_shifted = Goertzel::measure_amp(chn, len / 2, len, shifted, kFs);
            const double amp_orig = Goertzel::measure_amp(chn, len / 2, len, freq, kFs);
            EXPECT_GT(amp_shifted, 0.3) << pitch;
            EXPECT_LT(amp_orig, 0.01) << pitch;
        }
    }
}

// At 192 kHz a 0.3 s window is 57600 samples; a change to 0.32 s late in a
// fade rescales the fade position, beyond what 32 bits hold. Under ASan a
// read outside the fade table would stop the test.
TEST(PitchShift1, AWindowChangeLateInAFadeAt192kHzKeepsTheOutputBoundedAndAllocatesNothing)
{
    constexpr double fs = 192000;
    PitchRig rig(fs);
    const int fade_len = 57600;
    rig._harness.process(TestSignal::make_noise(2, fade_len + 50048, 3, 0.5f), kBlk,
                         { nat_event(Param_PITCH, 7.0 / 12), nat_event(Param_WIN_DUR, 0.3) });
    const long nbr_alloc = rig._harness.get_nbr_alloc_in_process();
    const Signal out = rig._harness.process(TestSignal::make_noise(2, 2 * fade_len, 5, 0.5f), kBlk,
                                            { nat_event(Param_WIN_DUR, 0.32) });
    EXPECT_EQ(rig._harness.get_nbr_alloc_in_process(), nbr_alloc);
    for (const auto& chn : out)
    {
        for (float x : chn)
        {
            ASSERT_LE(std::fabs(x), 1.0f);
        }
    }
}

TEST(PitchShift1, FadeTableRisesFromZeroThroughHalfTowardsOne)
{
    constexpr int len = 4410;
    std::vector<float> table(len + 3);
    PitchShift1::build_fade_table(table.data(), len);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_NEAR(table[len / 2], 0.5f, 1e-6);
    for (int i = 0; i < len; ++i)
    {
        ASSERT_NEAR(table[size_t(i)], 0.5 - 0.5 * std::cos(M_PI * i / len), 1e-3) << i;
    }
    EXPECT_EQ(table[len], 1.0f) << "filled up to the next multiple of 4";
}

TEST(PitchShift1, AThirdDestinationCopiesTheFirst)
{
    PitchRig rig(kFs, 3);
    const Signal out = rig._harness.process(TestSignal::make_noise(2, 4096, 5, 0.5f), kBlk,
                                            { nat_event(Param_PITCH, 0.5) });
    EXPECT_EQ(out[2], out[0]);
    EXPECT_NE(out[1], out[0]);
}

} // namespace ondrix_test::pitch_shift1_test
