// The squeezer: latency, gain law, filter response, foldback, descriptor.
#include "dsp/effects/lpfs/Squeezer.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::squeezer_test
{
using namespace mfx::pi::lpfs;
using mfx::piapi::EventTs;

namespace
{

// A pointer to nat_event_for instantiated for SqueezerDesc, so events are written with natural
// parameter values.
constexpr auto nat_event = &nat_event_for<SqueezerDesc>;

// Traits for the typed EffectConformance suite: the plug-in, its descriptor, a block-invariance
// flag and a settings list.
struct SqueezerTraits
{
    using Plugin = Squeezer;
    using Desc = SqueezerDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        // The settings move every parameter off its default, with a resonant cutoff, drive and the
        // soft fold, so the shared checks run with all stages in use.
        return { nat_event(Param_FREQ, 800), nat_event(Param_RESO, 0.9), nat_event(Param_COLOR, 0.3),
                 nat_event(Param_DRIVE, 12), nat_event(Param_FOLDBACK, Foldback_SOFT) };
    }
};

// Steady-state RMS of a sine through the effect with the given settings
double process_sine_rms(double freq, float amp, const std::vector<EventTs>& events)
{
    // A fresh plug-in on a stereo sine of 8192 samples in 64-sample blocks. The RMS is taken on
    // channel 0 with 4096 given to compute_rms, the later part of the run.
    Squeezer plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    const Signal out = harness.process(TestSignal::make_sine(2, 8192, freq, kFs, amp), 64, events);
    return TestSignal::compute_rms(out[0], 4096);
}

} // namespace

// Runs the shared conformance tests on the squeezer through SqueezerTraits.
INSTANTIATE_TYPED_TEST_SUITE_P(Squeezer, EffectConformance, ::testing::Types<SqueezerTraits>);

TEST(Squeezer, LatencyIsFourSamplesAtTheUsualRates)
{
    for (double fs : { 22050.0, 44100.0, 48000.0, 96000.0 })
    {
        Squeezer plugin;
        EffectHarness harness(plugin);
        // reset returns the latency, which must be 4 at every rate listed.
        EXPECT_EQ(harness.reset(fs, 64), 4) << fs;
    }
}

// Without resonance a small signal sees the drive, the output gain and four
// bilinear poles, each 1/sqrt(2) at the cutoff. The output gain is
// min(1, 1/drive), not below 0.25.
TEST(Squeezer, WithoutResonanceASmallSignalIsDrivenScaledAndLowPassedByFourPoles)
{
    const ondrix_test::FlushDenormals flush;
    const float amp = 0.01f;
    struct Case { double drive; double out_gain; };
    const Case cases[] = { { 0.5, 1 }, { 2, 0.5 }, { 4, 0.25 }, { 16, 0.25 } };
    for (const Case& c : cases)
    {
        const double rms = process_sine_rms(1000, amp,
            { nat_event(Param_FREQ, 1000), nat_event(Param_RESO, 0), nat_event(Param_COLOR, 0),
              nat_event(Param_DRIVE, c.drive), nat_event(Param_FOLDBACK, Foldback_NONE) });
        // The sine's RMS is amp / sqrt(2), and four poles at 1/sqrt(2) each multiply to 0.25.
        // Drive 2 gives output gain 0.5, so the product is 1 and the expected value is about 0.01
        // / 1.414 * 0.25 = 0.00177. Drive 16 has its gain held at 0.25, which leaves a net factor
        // of 4.
        const double expected = amp / std::sqrt(2.0) * c.drive * c.out_gain * 0.25;
        EXPECT_NEAR(rms / expected, 1, 0.01) << c.drive;
    }
}

TEST(Squeezer, ResonanceRaisesTheCutoffAndStaysBounded)
{
    const ondrix_test::FlushDenormals flush;
    const std::vector<EventTs> base = { nat_event(Param_FREQ, 1000), nat_event(Param_COLOR, 0),
                                        nat_event(Param_DRIVE, 1) };
    std::vector<EventTs> flat = base;
    flat.push_back(nat_event(Param_RESO, 0));
    std::vector<EventTs> reso = base;
    reso.push_back(nat_event(Param_RESO, 0.6));
    // At 1000 Hz, the cutoff, resonance 0.6 must give over 1.5 times the level of resonance 0. The
    // rest of the test drives noise with resonance, colour and drive at the top of their ranges,
    // and requires every sample to be finite and below 4 in magnitude.
    EXPECT_GT(process_sine_rms(1000, 0.01f, reso), 1.5 * process_sine_rms(1000, 0.01f, flat));

    Squeezer plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    const Signal out = harness.process(TestSignal::make_noise(2, 22050, 7, 1), 64,
        { nat_event(Param_RESO, 1), nat_event(Param_COLOR, 1), nat_event(Param_DRIVE, 32) });
    for (float x : out[0])
    {
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_LT(std::fabs(x), 4);
    }
}

// Colour 1 puts the fold threshold at 0.25: a signal keeping the third
// stage below it is the same through every fold, a larger one is not, and
// the hard and soft folds differ from each other.
TEST(Squeezer, FoldActsOnlyAboveTheThreshold)
{
    const ondrix_test::FlushDenormals flush;
    // A 200 Hz sine with the cutoff at 5000 Hz and drive 0.5, so the filter barely shapes the
    // signal and the fold mode is the only change between runs.
    auto run = [](float amp, int fold) {
        Squeezer plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        return harness.process(TestSignal::make_sine(2, 4096, 200, kFs, amp), 64,
            { nat_event(Param_FREQ, 5000), nat_event(Param_RESO, 0), nat_event(Param_COLOR, 1),
              nat_event(Param_DRIVE, 0.5), nat_event(Param_FOLDBACK, fold) })[0];
    };
    const std::vector<float> none_small = run(0.2f, Foldback_NONE);
    // Exact equality: below the threshold the hard fold must leave every sample bit for bit.
    EXPECT_EQ(run(0.2f, Foldback_HARD), none_small);
    const std::vector<float> soft_small = run(0.2f, Foldback_SOFT);
    for (std::size_t i = 0; i < none_small.size(); ++i)
    {
        // The soft fold bends by 2 w^8 below the threshold: w = 0.4 here.
        ASSERT_NEAR(soft_small[i], none_small[i], 1e-3f) << i;
    }

    // Amplitude 1 crosses the threshold. The hard fold must move some sample by more than 0.01,
    // and the hard and soft outputs must differ.
    const std::vector<float> none_big = run(1.0f, Foldback_NONE);
    const std::vector<float> hard_big = run(1.0f, Foldback_HARD);
    const std::vector<float> soft_big = run(1.0f, Foldback_SOFT);
    double diff_max = 0;
    for (std::size_t i = 0; i < none_big.size(); ++i)
    {
        diff_max = std::max(diff_max, double(std::fabs(hard_big[i] - none_big[i])));
    }
    EXPECT_GT(diff_max, 0.01);
    EXPECT_NE(hard_big, soft_big);
}

TEST(Squeezer, DescriptorNamesAndTexts)
{
    using mfx::piapi::ParamCateg_GLOBAL;
    SqueezerDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "lpfs");
    EXPECT_EQ(info._name_list, "Filter Squeezer\nSqueezer");
    EXPECT_EQ(info._tag_list, std::vector<std::string> { "eq:filter" });

    struct Case { int index; double nrm; double nat; const char* text; };
    // Each case maps a normalised value to its natural one and then to display text. Drive 0.125
    // is 20 log10(0.125) = -18.1 dB and 32 is +30.1 dB. Resonance 0.25 is shown as 25.0.
    const Case cases[] = {
        { Param_FREQ, 0.8, 5120, " 5120" },
        { Param_RESO, 0.25, 0.25, " 25.0" },
        { Param_DRIVE, 0, 0.125, "-18.1" },
        { Param_DRIVE, 0.625, 4, "+12.0" },
        { Param_DRIVE, 1, 32, "+30.1" },
        { Param_FOLDBACK, 0.5, 1, "Soft" },
    };
    for (const Case& c : cases)
    {
        const mfx::piapi::ParamDescInterface& param = desc.get_param_info(ParamCateg_GLOBAL, c.index);
        const double nat = param.conv_nrm_to_nat(c.nrm);
        EXPECT_NEAR(nat, c.nat, 1e-6 * c.nat) << c.index;
        EXPECT_EQ(param.conv_nat_to_str(nat, 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(ParamCateg_GLOBAL, Param_FREQ).get_categ(), 3);
}

} // namespace ondrix_test::squeezer_test
