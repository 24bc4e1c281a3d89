// Distortion 3: latency, gain staging, class B, feedback bias, supply,
// descriptor.
#include "dsp/effects/dist3/Dist3.h"
#include "dsp/effects/dist3/Psu.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::dist3_test
{
using namespace mfx::pi::dist3;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<Dist3Desc>;

// Class B with the feedback bias and the supply; the gains glide across
// each sub-block.
struct Dist3Traits
{
    using Plugin = Dist3;
    using Desc = Dist3Desc;
    static constexpr bool BLOCK_INVARIANT = false;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_HPF_FREQ, 200), nat_event(Param_GAIN, 40), nat_event(Param_SLEW_RATE_IN, 8000),
                 nat_event(Param_CLASS, 1), nat_event(Param_BIAS_STATIC, 0.2), nat_event(Param_BIAS_DYNAMIC, 0.6),
                 nat_event(Param_BIAS_LPF_FREQ, 50), nat_event(Param_BIAS_SOURCE, 1), nat_event(Param_TYPE, 13),
                 nat_event(Param_SLEW_RATE_OUT, 4000), nat_event(Param_PSU_ON, 1), nat_event(Param_PSU_LOAD, 3),
                 nat_event(Param_PSU_FREQ, 60), nat_event(Param_LPF_FREQ, 9000) };
    }
};

// Class A with the direct bias
struct Dist3DirectTraits : Dist3Traits
{
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_GAIN, 0.3), nat_event(Param_BIAS_STATIC, 0.1), nat_event(Param_BIAS_DYNAMIC, 0.4),
                 nat_event(Param_TYPE, 21), nat_event(Param_LPF_FREQ, 3000) };
    }
};

constexpr auto run = &run_for<Dist3>;

float get_peak(const std::vector<float>& x, int beg, int end, float sign)
{
    float peak = 0;
    for (int i = beg; i < end; ++i)
    {
        peak = std::max(peak, sign * x[size_t(i)]);
    }
    return peak;
}

} // namespace

using Dist3Types = ::testing::Types<Dist3Traits, Dist3DirectTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(Dist3, EffectConformance, Dist3Types);

TEST(Dist3, LatencyIsFourSamplesAtEveryRate)
{
    for (double fs : { 44100.0, 48000.0, 192000.0 })
    {
        Dist3 plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(fs, 64), 4) << fs;
    }
}

// At the defaults the shaper sees 16 times the signal (8 from the gain, 2
// from the class A sum) and the volume takes 8 back: twice the level of a
// small sine above the shelf.
TEST(Dist3, DefaultsGiveTheShaperSixteenTimesTheSignalAndAnEighthBack)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 8192, 1000, kFs, 0.001f);
    const Signal out = run(in, {});
    EXPECT_NEAR(TestSignal::compute_rms(out[0], 4096) / TestSignal::compute_rms(in[0], 4096), 2.0, 0.05);

    // Below unity gain the volume gives the gain back: the level stays.
    const Signal out_low = run(in, { nat_event(Param_GAIN, 1.0 / 64) });
    EXPECT_NEAR(TestSignal::compute_rms(out_low[0], 4096) / TestSignal::compute_rms(in[0], 4096), 2.0, 0.05);
}

// Class B without bias: the positive half goes through one shaper, the
// negative half through the other with twice the weight.
TEST(Dist3, ClassBWeighsTheNegativeHalfTwice)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 2048, 1000, kFs, 0.002f);
    const Signal out_a = run(in, {});
    const Signal out_b = run(in, { nat_event(Param_CLASS, 1) });
    const float ratio_a = get_peak(out_a[0], 441, 1323, -1) / get_peak(out_a[0], 441, 1323, 1);
    const float ratio_b = get_peak(out_b[0], 441, 1323, -1) / get_peak(out_b[0], 441, 1323, 1);
    EXPECT_NEAR(ratio_a, 1.0f, 0.05f);
    EXPECT_GT(ratio_b, 1.5f);
}

// The feedback delay holds 16 samples of silence after a reset, so the
// bias starts at 0 whatever its amount; then the fed-back output moves it.
TEST(Dist3, FeedbackBiasStartsFromSixteenSilentSamples)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 256, 1000, kFs, 0.3f);
    const Signal fed = run(in, { nat_event(Param_BIAS_SOURCE, 1), nat_event(Param_BIAS_DYNAMIC, 1),
                                 nat_event(Param_BIAS_LPF_FREQ, 1024) });
    const Signal unbiased = run(in, {});
    for (int i = 0; i < 16; ++i)
    {
        ASSERT_EQ(fed[0][size_t(i)], unbiased[0][size_t(i)]) << i;
    }
    bool differs = false;
    for (int i = 16; i < 256; ++i)
    {
        differs |= fed[0][size_t(i)] != unbiased[0][size_t(i)];
    }
    EXPECT_TRUE(differs);
}

TEST(Psu, GivesNothingRightAfterAClearThenPassesASmallSignal)
{
    Psu psu;
    psu.set_sample_freq(4 * 44100.0f);
    psu.set_ripple_freq(55);
    psu.set_ripple_level(10);
    psu.clear_buffers();
    EXPECT_EQ(psu.process_sample(0.5f), 0.0f);
    // The ripple has just begun to charge the negative supply.
    EXPECT_NEAR(psu.process_sample(-0.5f), 0.0f, 1e-3f);
    // A quarter of a ripple period later the supply is charged.
    for (int i = 0; i < 1000; ++i)
    {
        psu.process_sample(0);
    }
    EXPECT_EQ(psu.process_sample(0.5f), 0.5f);
    EXPECT_EQ(psu.process_sample(-0.5f), -0.5f);
}

TEST(Psu, KneeJoinsThePassBandAndTheLimitSmoothly)
{
    const float v = 2;
    EXPECT_EQ(Psu::knee(1.5f, v), 1.5f);
    EXPECT_EQ(Psu::knee(2.5f, v), 2.0f);
    EXPECT_EQ(Psu::knee(10.0f, v), 2.0f);
    EXPECT_FLOAT_EQ(Psu::knee(2.0f, v), 0.9375f * v);
    EXPECT_EQ(Psu::knee(-5.0f, v), -5.0f);
}

TEST(Dist3Desc, TellsIdentityAndShowsValues)
{
    Dist3Desc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "dist3");
    EXPECT_EQ(info._name_list, "Distortion 3\nDistort 3\nDisto 3\nDist 3\nD3");
    EXPECT_EQ(info._tag_list, (std::vector<std::string> { "distortion", "amp-simulator" }));
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 14);

    struct Case { int index; double nrm; const char* text; };
    const Case cases[] = {
        { Param_TYPE, 0, "Arcsinh" }, { Param_TYPE, 0.25, "Prog 2" }, { Param_TYPE, 0.5, "Prog 1" },
        { Param_TYPE, 0.75, "Prog 3" }, { Param_TYPE, 1, "Asym 1" },
        { Param_GAIN, 0, "-36.1" }, { Param_GAIN, 0.2, " +0.0" }, { Param_GAIN, 1, "+60.2" },
        { Param_SLEW_RATE_IN, 0.125, "  500" }, { Param_PSU_LOAD, 0.5, " 100" },
        { Param_CLASS, 1, "B" }, { Param_BIAS_SOURCE, 1, "Feedback" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index << " " << c.nrm;
    }
    for (int index : { Param_HPF_FREQ, Param_BIAS_LPF_FREQ, Param_PSU_FREQ, Param_LPF_FREQ })
    {
        EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index).get_categ(), 3) << index;
    }
}

} // namespace ondrix_test::dist3_test
