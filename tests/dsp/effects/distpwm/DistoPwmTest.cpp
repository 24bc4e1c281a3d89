// The PWM distortion: pulses per period and their width, the arming rule,
// silence, a block length that is no multiple of 4, descriptor.
#include "dsp/effects/distpwm/DistoPwm.h"
#include "dsp/effects/distpwm/PulseGen.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::disto_pwm_test
{
using namespace mfx::pi::distpwm;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<DistoPwmDesc>;

struct DistoPwmTraits
{
    using Plugin = DistoPwm;
    using Desc = DistoPwmDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_PULSE_WIDTH, 0.001) };
    }
};

// Pulse starts, and the time spent high (edges counted by their share of
// a sample), over a run of the generator
struct PulseCount
{
    int starts = 0;
    double high = 0;
};

PulseCount count_pulses(PulseGen& gen, const std::vector<float>& x)
{
    PulseCount count;
    float prev = -PulseGen::LEVEL;
    for (float s : x)
    {
        const float e = gen.process_sample(s);
        count.high += (e + PulseGen::LEVEL) / (2 * PulseGen::LEVEL);
        if (e > -PulseGen::LEVEL && prev == -PulseGen::LEVEL)
        {
            ++count.starts;
        }
        prev = e;
    }
    return count;
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DistoPwm, EffectConformance, ::testing::Types<DistoPwmTraits>);

// A sine of 100 samples per period after one period of warm-up: one pulse
// per period, w samples long, the narrowest being 0.000025 s at 44.1 kHz.
TEST(PulseGen, OnePulseOfTheSetWidthPerPeriod)
{
    for (double width : { 0.000025 * kFs, 20.0, 37.5 })
    {
        PulseGen gen;
        gen.set_width(float(width));
        gen.clear_buffers();
        const Signal sine = TestSignal::make_sine(1, 1100, 441, kFs, 0.5f);
        count_pulses(gen, std::vector<float>(sine[0].begin(), sine[0].begin() + 100));
        const PulseCount count = count_pulses(gen, std::vector<float>(sine[0].begin() + 100, sine[0].end()));
        EXPECT_EQ(count.starts, 10) << width;
        EXPECT_NEAR(count.high, 10 * width, 1e-3 * width) << width;
    }
}

TEST(PulseGen, NoNewPulseWithoutADipBelowTheThreshold)
{
    PulseGen gen;
    gen.set_width(5);
    gen.clear_buffers();
    std::vector<float> x(60, 0.5f);
    for (int i = 20; i < 30; ++i)
    {
        x[i] = -0.00005f;  // Not below -0.0001
    }
    // The pulse of the reset, then none.
    EXPECT_EQ(count_pulses(gen, x).starts, 1);
    x[25] = -0.0002f;
    gen.clear_buffers();
    EXPECT_EQ(count_pulses(gen, x).starts, 2);
}

// After the reset's pulse the train sits at -0.125, which the 30 Hz
// high-pass takes down to 0.
TEST(DistoPwm, SilenceDecaysThroughTheHighPass)
{
    const ondrix_test::FlushDenormals flush;
    DistoPwm plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    const Signal out = harness.process(TestSignal::make_const(2, 22050, 0), kBlk);
    const int width = int(0.00025 * kFs);  // The default
    EXPECT_GT(out[0][1], 0.1f);
    EXPECT_LT(out[0][width + 2], -0.1f);
    for (std::size_t i = width + 4; i < out[0].size(); ++i)
    {
        ASSERT_LE(out[0][i], 0.0f) << i;
        ASSERT_GE(out[0][i], out[0][i - 1]) << i;
    }
    EXPECT_GT(out[0].back(), -1e-6f);
}

// Blocks as long as a maximum that is no multiple of 4 fit the scratch
// buffer (AddressSanitizer watches it).
TEST(DistoPwm, MaximumBlockLengthOf62Fits)
{
    DistoPwm plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 62);
    const Signal out = harness.process(TestSignal::make_sine(2, 62 * 4, 441, kFs, 0.5f), 62);
    EXPECT_EQ(out[0].size(), 62u * 4);
}

TEST(DistoPwmDesc, TellsIdentityAndShowsValues)
{
    DistoPwmDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "distpwm");
    EXPECT_EQ(info._name_list, "Pulse Width Modulation distortion\nPWM distortion\nPWM disto");
    EXPECT_EQ(info._tag_list, (std::vector<std::string> { "distortion", "synth" }));
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_PULSE_WIDTH);
    struct Case { double nrm; double nat; const char* text; };
    const Case cases[] = {
        { 0, 0.000025, "  0.03" },
        { 0.25, 0.0001375, "  0.14" },
        { 0.5, 0.00025, "  0.25" },
        { 1, 0.0025, "  2.50" },
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(param.conv_nrm_to_nat(c.nrm), c.nat, c.nat * 1e-9) << c.nrm;
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.nrm;
    }
    EXPECT_NEAR(param.conv_nrm_to_nat(0.75), std::sqrt(0.00025 * 0.0025), 1e-9);
}

} // namespace ondrix_test::disto_pwm_test
