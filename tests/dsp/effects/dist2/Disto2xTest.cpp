// The double distortion: latency, defaults, bands, transient gain, density,
// descriptor.
#include "dsp/effects/dist2/Disto2x.h"
#include "dsp/effects/dist2/TransientGain.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::disto2x_test
{
using namespace mfx::pi::dist2;
using mfx::piapi::EventTs;

namespace
{

// Shorthand so that the parameter events here are built through nat_event_for with the Disto2xDesc
// descriptor.
constexpr auto nat_event = &nat_event_for<Disto2xDesc>;

struct Disto2xTraits
{
    using Plugin = Disto2x;
    using Desc = Disto2xDesc;
    // Mixes and density glide across each block.
    static constexpr bool BLOCK_INVARIANT = false;

    // Sets fourteen parameters away from their defaults, both stages with different types, gains
    // and biases, so the conformance runs go through the band split, the transient gain and the
    // density paths.
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_XOVER_FREQ, 200), nat_event(Param_LPF_FREQ, 8000),
                 nat_event(Param_GAIN_ATK, 4), nat_event(Param_GAIN_SUS, 0.5),
                 nat_event(Param_S1_BIAS, 0.4), nat_event(Param_S1_GAIN, 20), nat_event(Param_S1_TYPE, 14),
                 nat_event(Param_S2_TYPE, 22), nat_event(Param_S2_GAIN, 3), nat_event(Param_S2_BIAS, -0.3),
                 nat_event(Param_S12_MIX, 0.6), nat_event(Param_LB_MIX, 0.3), nat_event(Param_DENSITY, 0.2),
                 nat_event(Param_THRESHOLD, 0.01) };
    }
};

// Shorthand for run_for with this plug-in; each call below gives the output for one input and one
// event list.
constexpr auto run = &run_for<Disto2x>;

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Disto2x, EffectConformance, ::testing::Types<Disto2xTraits>);

TEST(Disto2x, LatencyIsEightSamples)
{
    for (double fs : { 44100.0, 48000.0 })
    {
        Disto2x plugin;
        EffectHarness harness(plugin);
        // The reset returns the latency in whole samples, and it must be 8 at both rates.
        EXPECT_EQ(harness.reset(fs, 64), 8) << fs;
    }
}

TEST(Disto2x, DefaultsKeepASmallSinesLevel)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 8192, 1000, kFs, 0.01f);
    // An empty event list, so only the defaults act; both channels must keep the 0.01 sine within
    // 5 %.
    const Signal out = run(in, {});
    const double rms_in = TestSignal::compute_rms(in[0], 4096);
    EXPECT_NEAR(TestSignal::compute_rms(out[0], 4096) / rms_in, 1.0, 0.05);
    EXPECT_NEAR(TestSignal::compute_rms(out[1], 4096) / rms_in, 1.0, 0.05);
}

// At full low-band mix only the clean band below the crossover is heard.
TEST(Disto2x, FullLowBandMixGivesTheCleanLowBand)
{
    const ondrix_test::FlushDenormals flush;
    // Stage 1 is driven hard (gain 500, type 6), so any distorted signal leaking into the output
    // would show.
    const std::vector<EventTs> events = { nat_event(Param_XOVER_FREQ, 1000), nat_event(Param_LB_MIX, 1),
                                          nat_event(Param_S1_GAIN, 500), nat_event(Param_S1_TYPE, 6) };
    const Signal low = TestSignal::make_sine(2, 16384, 60, kFs, 0.5f);
    const Signal high = TestSignal::make_sine(2, 16384, 8000, kFs, 0.5f);
    // Both sines have amplitude 0.5, so one reference RMS serves both checks: 60 Hz below the 1
    // kHz crossover passes within 1 %, and 8 kHz above it drops below 1 %.
    const double rms_in = TestSignal::compute_rms(low[0], 8192);
    EXPECT_NEAR(TestSignal::compute_rms(run(low, events)[0], 8192) / rms_in, 1.0, 0.01);
    EXPECT_LT(TestSignal::compute_rms(run(high, events)[0], 8192) / rms_in, 0.01);
}

TEST(TransientGain, IndicatorsScaleTheGainsOctavesUpToTheirCap)
{
    struct Case { float gain_atk; float atk; float expected; };
    // The output is gain_atk raised to the attack indicator, with the indicator capped at 3: 4^1.5
    // = 8, 4^3 = 64 for an indicator of 5, 0.25^1.5 = 0.125, and 4^0 = 1.
    const Case cases[] = {
        { 4, 1.5f, 8 },         // +12 dB: two octaves per indicator octave
        { 4, 5, 64 },           // indicator capped at 3
        { 0.25f, 1.5f, 0.125f },
        { 4, 0, 1 },
    };
    for (const Case& c : cases)
    {
        TransientGain gain;
        // Sustain gain 1 makes the sustain indicator of 2 contribute a factor of 1, so only the
        // attack part shows.
        gain.set_gains(c.gain_atk, 1);
        float buf[1] = { 1 };
        const float atk[1] = { c.atk };
        const float sus[1] = { 2 };
        gain.process_block(buf, atk, sus, 1);
        // Tolerance relative to the expected value, because the expected values range from 0.125
        // to 64.
        EXPECT_NEAR(buf[0], c.expected, c.expected * 1e-6f) << c.gain_atk << " " << c.atk;
    }
}

// At 0 dB the gain stays 1 but for the rounding of the fast log2 of 1
// (-6e-8 octaves).
TEST(TransientGain, ZeroDecibelsLeaveTheSignal)
{
    TransientGain gain;
    gain.set_gains(1, 1);
    for (float ind : { 0.0f, 1.0f, 3.0f, 100.0f })
    {
        float buf[1] = { 1 };
        const float atk[1] = { ind };
        // The same array serves as both indicators; with both gains at 1, even an indicator of 100
        // must leave the sample within 5e-7 of 1.
        gain.process_block(buf, atk, atk, 1);
        EXPECT_NEAR(buf[0], 1.0f, 5e-7f) << ind;
    }
}

// Density 0 brings a loud distorted band back to the input's running RMS;
// density 1 leaves it loud. The density gain never raises the level.
TEST(Disto2x, DensityZeroFollowsTheInputLevel)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 16384, 1000, kFs, 0.05f);
    const double rms_in = TestSignal::compute_rms(in[0], 8192);
    // Both stages at gain 1000 with type 6 make the output well over three times the input RMS.
    std::vector<EventTs> events = { nat_event(Param_S1_GAIN, 1000), nat_event(Param_S1_TYPE, 6),
                                    nat_event(Param_S2_GAIN, 1000), nat_event(Param_S2_TYPE, 6) };
    const double loud = TestSignal::compute_rms(run(in, events)[0], 8192);
    EXPECT_GT(loud, 3 * rms_in);
    // The events accumulate, so this run and the next keep both stages' settings, and the last run
    // keeps density 0 as well.
    events.push_back(nat_event(Param_DENSITY, 0));
    EXPECT_NEAR(TestSignal::compute_rms(run(in, events)[0], 8192) / rms_in, 1.0, 0.1);

    const Signal quiet = TestSignal::make_sine(2, 16384, 1000, kFs, 0.002f);
    events.push_back(nat_event(Param_THRESHOLD, 1));
    const Signal out_quiet = run(quiet, events);
    // With the threshold event added on top of density 0, a 0.002 sine comes out over ten times
    // louder than its input, so it is not brought back to the input level.
    EXPECT_GT(TestSignal::compute_rms(out_quiet[0], 8192), 10 * TestSignal::compute_rms(quiet[0], 8192));
}

TEST(Disto2xDesc, TellsIdentityAndShowsValues)
{
    Disto2xDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "dist2");
    EXPECT_EQ(info._name_list, "Double distortion\nDouble dist\nDist2x");
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 18);

    struct Case { int index; double nrm; const char* text; };
    // Texts come through normalized to native to text: S1 type at 25/32 shows "Asym 2", the
    // crossover at 0 shows 5 Hz, S2 bias at 0 shows -100 %, and S1 gain at 0 shows -20 dB.
    const Case cases[] = {
        { Param_S1_TYPE, 25.0 / 32, "Asym 2" },
        { Param_S2_TYPE, 0.5, "Prog 1" },
        { Param_S1_TYPE, 1, "Asym 1" },
        { Param_XOVER_FREQ, 0, "    5" },
        { Param_S2_BIAS, 0, "-100.0" },
        { Param_S1_GAIN, 0, "-20.0" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    // A length limit of 64 returns the long name, while a limit of 8 returns the seven-character
    // short one.
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_S1_HPF_FREQ).get_name(64),
              "Stage 1 input high-pass filter cutoff frequency");
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_S2_GAIN).get_name(8), "S2 Gain");
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_LPF_FREQ).get_categ(), 3);
}

} // namespace ondrix_test::disto2x_test
