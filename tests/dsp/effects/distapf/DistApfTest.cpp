// The all-pass distortion: level kept, slew limit, gain ramps, descriptor.
#include "dsp/effects/distapf/DistApf.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::dist_apf_test
{
using namespace mfx::pi::distapf;
using mfx::piapi::EventTs;

namespace
{

// Builds parameter events in natural units through the descriptor, so each test states a value
// such as 40 or 5000 rather than its normalized position.
constexpr auto nat_event = &nat_event_for<DistApfDesc>;

// Plugs the all-pass distortion into the shared conformance suite.
struct DistApfTraits
{
    using Plugin = DistApf;
    using Desc = DistApfDesc;
    // The gain ramps over each block.
    static constexpr bool BLOCK_INVARIANT = false;

    static std::vector<EventTs> settings()
    {
        // Oversampling is set to 1 here, so the conformance runs also go through the oversampled
        // path.
        return { nat_event(Param_GAIN, 40), nat_event(Param_SRL, 5000), nat_event(Param_OVRSPL, 1) };
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DistApf, EffectConformance, ::testing::Types<DistApfTraits>);

// A tiny input barely moves the coefficient: the effect is then a fixed
// all-pass, and every sine keeps its level.
TEST(DistApf, FixedCoefficientKeepsTheLevelOfEveryFrequency)
{
    const ondrix_test::FlushDenormals flush;
    // Each pass builds a new plugin and harness, so no state carries from one frequency or
    // oversampling setting to the next.
    for (int ovrspl : { 0, 1 })
    {
        for (double freq : { 100.0, 1000.0, 10000.0 })
        {
            DistApf plugin;
            EffectHarness harness(plugin);
            // The reported latency is zero whether or not oversampling is used afterwards.
            EXPECT_EQ(harness.reset(kFs, kBlk), 0);
            const Signal in = TestSignal::make_sine(2, 8192, freq, kFs, 1e-4f);
            const Signal out = harness.process(in, kBlk, { nat_event(Param_OVRSPL, ovrspl) });
            // Both RMS values are measured the same way, so the ratio is the level change of the
            // effect alone; the 1e-3 tolerance allows a 0.1% change.
            const double ratio = TestSignal::compute_rms(out[0], 4096) / TestSignal::compute_rms(in[0], 4096);
            EXPECT_NEAR(ratio, 1, 1e-3) << "oversampling " << ovrspl << ", " << freq << " Hz";
        }
    }
}

TEST(DistApf, SilenceGivesSilence)
{
    DistApf plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    // A gain of 1024 on an all-zero input must still give exact zeros: the check is equality, not
    // closeness.
    const Signal out = harness.process(TestSignal::make_const(2, 1024, 0), kBlk, { nat_event(Param_GAIN, 1024) });
    EXPECT_EQ(out, TestSignal::make_const(2, 1024, 0));
}

TEST(DistApf, SlewLimitBoundsTheControlStep)
{
    DistApf plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    // A one-sample block of zeros only sets the slew limit to 250 per second before the step input
    // arrives.
    harness.process(TestSignal::make_const(2, 1, 0), 1, { nat_event(Param_SRL, 250) });
    // The step a sample may take is the limit over the rate: 250 / 44100 ≈ 0.00567, so after 40
    // samples the control is about 0.227.
    const float limit = 250.0f / 44100;
    for (int n = 1; n <= 40; ++n)
    {
        harness.process(TestSignal::make_const(2, 1, 1), 1);
        // The control rises by exactly one step per sample, so the target stays beyond reach for
        // all 40 samples. The tolerance is relative, 1e-5 of the expected value.
        ASSERT_NEAR(plugin.get_control(0), n * limit, n * limit * 1e-5) << n;
    }
}

// A constant input of 0.001 and a loose slew limit make the control equal
// 0.001 times the gain of the sample.
TEST(DistApf, GainJumpsOnlyInClearOrSteadyBlocks)
{
    struct Case
    {
        std::vector<EventTs> extra;
        float control_min;
        float control_max;
    };
    const Case cases[] = {
        { {}, 0.001f, 0.001f },                                               // Ramps from the old gain
        { { EffectHarness::make_reset_event(true, false) }, 0.1f, 0.1f },     // Steady: new gain at once
        { { EffectHarness::make_reset_event(false, true) }, 0.00101f, 0.002f }, // Clear: the ramp's first step at once
    };
    for (const Case& c : cases)
    {
        DistApf plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, kBlk);
        const Signal dc = TestSignal::make_const(2, 1, 0.001f);
        // At 16000 per second the step is about 0.363 per sample, far above the 0.1 target, so the
        // slew limit never binds in these cases.
        harness.process(dc, 1, { nat_event(Param_SRL, 16000) });
        harness.process(dc, 1);
        // The reset event, if any, is placed before the gain event in the same block.
        std::vector<EventTs> events = c.extra;
        events.push_back(nat_event(Param_GAIN, 100));
        harness.process(dc, 1, events);
        // The bounds are widened by 0.01% on each side for rounding.
        EXPECT_GE(plugin.get_control(0), c.control_min * 0.9999f);
        EXPECT_LE(plugin.get_control(0), c.control_max * 1.0001f);
    }
}

// The parameter states keep the rate of their construction: at 96 kHz the
// gain still takes 441 samples to reach a new value.
TEST(DistApf, GainSmoothingLasts441SamplesAtAnyRate)
{
    DistApf plugin;
    EffectHarness harness(plugin);
    harness.reset(96000, kBlk);
    const Signal dc = TestSignal::make_const(2, 1, 0.001f);
    harness.process(dc, 1, { nat_event(Param_SRL, 16000) });
    // The gain change arrives in the second sample, with the slew limit already loose.
    harness.process(dc, 1, { nat_event(Param_GAIN, 100) });
    // This runs 439 more samples, 440 in all since the change, and the control must still be short
    // of 0.1.
    for (int n = 2; n < 441; ++n)
    {
        harness.process(dc, 1);
    }
    EXPECT_LT(plugin.get_control(0), 0.0999f);
    harness.process(dc, 1);
    harness.process(dc, 1);
    // Two samples later, 442 since the change, the glide has ended at 0.001 × 100 = 0.1.
    EXPECT_NEAR(plugin.get_control(0), 0.1f, 1e-6f);
}

TEST(DistApf, LatencyStaysZeroWhenOversampling)
{
    DistApf plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    // Switching oversampling on and running a block before the second reset checks the latency
    // reported with oversampling active.
    harness.process(TestSignal::make_const(2, kBlk, 0), kBlk, { nat_event(Param_OVRSPL, 1) });
    EXPECT_EQ(harness.reset(kFs, kBlk), 0);
}

TEST(DistApfDesc, TellsIdentityAndShowsValues)
{
    DistApfDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "distapf");
    EXPECT_EQ(info._name_list, "All-pass filter distortion\nAll-pass distortion\nAll-pass dist\nAPF dist");
    EXPECT_EQ(info._tag_list, std::vector<std::string> { "distortion" });
    // Every parameter the enum counts is declared by the descriptor.
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    struct Case { int index; double nrm; const char* text; };
    const Case cases[] = {
        { Param_GAIN, 0, "  0.0" },
        { Param_GAIN, 1, " 60.2" },
        { Param_SRL, 0, "  250" },
        { Param_SRL, 1, "16000" },
        { Param_OVRSPL, 1, "×4" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        // Each case goes from the normalized position to the natural value, then to text, so it
        // tests both conversions together.
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_GAIN).get_unit(0), "db");
}

} // namespace ondrix_test::dist_apf_test
