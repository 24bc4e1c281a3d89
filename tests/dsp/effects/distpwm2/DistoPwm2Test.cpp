// The pulse distortion 2: restarts per input period for each oscillator,
// pulse width, the output gain (gate, density), thresholds, waveforms and
// the descriptor.
#include "dsp/effects/distpwm2/DistoPwm2.h"
#include "dsp/effects/distpwm2/PulseOsc.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::disto_pwm2_test
{
using namespace mfx::pi::distpwm2;
using mfx::piapi::EventTs;

namespace
{

constexpr float kA = PulseOsc::AMPLITUDE;
// Level glides last 4410 samples; measurements start after them.
constexpr int kSettle = 8820;

constexpr auto nat_event = &nat_event_for<DistoPwm2Desc>;

int osc_param(int osc, ParamOsc p)
{
    return Param_OSC_STD_TYPE + osc * ParamOsc_NBR_ELT + p;
}

struct DistoPwm2Traits
{
    using Plugin = DistoPwm2;
    using Desc = DistoPwm2Desc;
    // Gains ramp per block.
    static constexpr bool BLOCK_INVARIANT = false;

    // No level changes: level glides start from the construction values.
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_PREFILTER, 2), nat_event(Param_DENSITY, 0.3), nat_event(Param_GATE, 0.001),
                 nat_event(osc_param(0, ParamOsc_TYPE), PulseType_SINE), nat_event(osc_param(0, ParamOsc_PF), 700) };
    }
};

// One channel in and out, run in 64-sample blocks.
Signal run(const std::vector<EventTs>& events, const Signal& in)
{
    DistoPwm2 plugin;
    EffectHarness harness(plugin, 1, 1);
    harness.reset(kFs, kBlk);
    return harness.process(in, kBlk, events);
}

// Rising edges: a sample at or below 0 followed by one above.
int count_rises(const std::vector<float>& x, int beg, int end)
{
    int n = 0;
    for (int pos = beg + 1; pos < end; ++pos)
    {
        n += (x[pos - 1] <= 0 && x[pos] > 0) ? 1 : 0;
    }
    return n;
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DistoPwm2, EffectConformance, ::testing::Types<DistoPwm2Traits>);

// A 100 Hz sine (441 samples per period), 20 periods measured.
TEST(DistoPwm2, EachOscillatorRestartsAtItsShareOfTheInputCrossings)
{
    const ondrix_test::FlushDenormals flush;
    const int periods = 20;
    const int len = kSettle + periods * 441;
    const Signal in = TestSignal::make_sine(1, len, 100, kFs, 0.5f);
    const int expected[4] = { 20, 40, 10, 5 };
    for (int osc = 0; osc < 4; ++osc)
    {
        std::vector<EventTs> events = { nat_event(Param_GATE, 0.0001) };
        for (int k = 0; k < 4; ++k)
        {
            events.push_back(nat_event(osc_param(k, ParamOsc_LVL), (k == osc) ? 1 : 0));
        }
        const Signal out = run(events, in);
        EXPECT_EQ(count_rises(out[0], kSettle, len), expected[osc]) << osc;
    }
}

// The pulse is +A for H = fs / (2 f) samples and -A for the rest of the
// period; the two edge samples make the mean exact.
TEST(DistoPwm2, RectPulseIsHighForHalfAPeriodOfItsPulseFrequency)
{
    const ondrix_test::FlushDenormals flush;
    const int len = kSettle + 441 * 10;
    const Signal out = run({ nat_event(osc_param(0, ParamOsc_PF), 1000) }, TestSignal::make_sine(1, len, 100, kFs, 0.5f));
    double sum = 0;
    for (int pos = kSettle; pos < len; ++pos)
    {
        sum += out[0][pos];
    }
    const double high = (sum / kA + (len - kSettle)) / 2 / 10;
    EXPECT_NEAR(high, kFs / 2000, 0.05);
}

TEST(DistoPwm2, OutputGainFollowsGateAndDensity)
{
    const ondrix_test::FlushDenormals flush;
    struct Case
    {
        float input;  // Constant: starts no pulse, so the idle level -A plays
        double gate;
        double density;
        double expected;
    };
    const Case cases[] = {
        { 0.5f, 0.0001, 1, -kA },          // a loud input opens the gate: the resting level
        { 0, 0.0001, 1, 0 },               // the default gate closes on silence
        { 0.005f, 0.01, 1, -kA / 256 },    // half the gate level: (1/2)^8
        { 0.05f, 0.0001, 0, -0.05 },       // density 0: brought down to the input level
        { 0.5f, 0.0001, 0, -kA },          // ... but never raised
    };
    for (const Case& c : cases)
    {
        const Signal out = run({ nat_event(Param_GATE, c.gate), nat_event(Param_DENSITY, c.density) },
                               TestSignal::make_const(1, 22050, c.input));
        EXPECT_NEAR(out[0].back(), c.expected, std::fabs(c.expected) * 1e-3 + 1e-6) << c.input << " " << c.gate;
    }
}

// The offset keeps the gate open; the pre-filter removes it, so that after
// the restart of its onset only the small sine is left for the detection.
TEST(DistoPwm2, SignalWithinTheThresholdRestartsNothing)
{
    const ondrix_test::FlushDenormals flush;
    Signal in = TestSignal::make_sine(1, 22050, 100, kFs, 0.00005f);
    for (float& x : in[0])
    {
        x += 0.5f;
    }
    const Signal out = run({}, in);
    for (std::size_t pos = 1000; pos < out[0].size(); ++pos)
    {
        ASSERT_EQ(out[0][pos], -kA) << pos;
    }
}

// Clear starts the envelopes from 0: right after it, the gate sees the new
// quiet signal, not the loud one before.
TEST(DistoPwm2, ClearForgetsThePreviousInputLevel)
{
    const ondrix_test::FlushDenormals flush;
    DistoPwm2 plugin;
    EffectHarness harness(plugin, 1, 1);
    harness.reset(kFs, kBlk);
    harness.process(TestSignal::make_const(1, 4410, 0.5f), kBlk, { nat_event(Param_GATE, 0.01) });
    const Signal out = harness.process(TestSignal::make_const(1, kBlk * 2, 0), kBlk,
                                       { EffectHarness::make_reset_event(true, true) });
    EXPECT_EQ(out[0].back(), 0);
}

TEST(DistoPwm2, WaveformsAtKnownPositions)
{
    struct Case
    {
        PulseType type;
        float frac;  // restart position
        int index;
        float expected;
    };
    // Half period 8 samples
    const float e_sine = kA * (1 - 0.02f * 0.25f);
    const Case cases[] = {
        { PulseType_RECT, 0.5f, 0, 0 },     { PulseType_RECT, 0.5f, 1, kA },   { PulseType_RECT, 0.5f, 7, kA },
        { PulseType_RECT, 0.5f, 8, 0 },     { PulseType_RECT, 0.5f, 9, -kA },
        { PulseType_RAMP, 0, 4, -kA / 2 },  { PulseType_RAMP, 0, 12, kA / 2 }, { PulseType_RAMP, 0, 20, -kA },
        { PulseType_CYCLE, 0, 2, kA / 2 },  { PulseType_CYCLE, 0, 8, 0 },      { PulseType_CYCLE, 0, 14, -kA / 2 },
        { PulseType_CYCLE, 0, 16, 0 },      { PulseType_SINE, 0, 2, e_sine / 2 },
        { PulseType_SINE, 0, 12, -kA * (1 - 0.02f * 1.5f) },                  { PulseType_SINE, 0, 800, 0 },
        { PulseType_SAW, 0, 4, -kA * (1 - 0.04f * 0.25f) / 2 },               { PulseType_SAW, 0, 800, 0 },
    };
    for (const Case& c : cases)
    {
        PulseOsc osc;
        osc.set_type(c.type);
        osc.set_half_period(8);
        osc.restart(c.frac);
        std::vector<float> out(c.index + 1);
        osc.generate(out.data(), int(out.size()));
        EXPECT_NEAR(out.back(), c.expected, 1e-6) << c.type << " at " << c.index;
    }
}

TEST(DistoPwm2, DescriptorNamesAndShowsItsParameters)
{
    const DistoPwm2Desc desc;
    EXPECT_EQ(desc.get_info()._unique_id, "distpwm2");
    struct Case
    {
        int index;
        double nrm;
        const char* text;
    };
    const Case cases[] = {
        { Param_PREFILTER, 0, "Weak" },  { Param_DETECT, 1, "Peak" },          { Param_THRESHOLD, 0, "-120" },
        { Param_GATE, 1, " -20.0" },     { osc_param(3, ParamOsc_TYPE), 1, "Saw" },
        { osc_param(1, ParamOsc_PF), 0.5, "  640.0" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, osc_param(2, ParamOsc_LVL)).get_name(0),
              "Sub 1 level\nSub1 level\nSub1 lvl\nS1L");
}

} // namespace ondrix_test::disto_pwm2_test
