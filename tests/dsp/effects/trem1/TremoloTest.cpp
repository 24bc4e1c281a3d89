// The amplitude tremolo: waveforms, gain law, block ramps and phase wrap.
#include "dsp/effects/trem1/Tremolo.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrix_test::tremolo_test
{
using namespace mfx::pi::trem1;
using mfx::piapi::EventTs;

namespace
{

// Builds a parameter event in natural units through the Tremolo descriptor's conversions.
constexpr auto nat_event = &nat_event_for<TremoloDesc>;

struct TremoloTraits
{
    using Plugin = Tremolo;
    using Desc = TremoloDesc;
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    static std::vector<EventTs> settings()
    {
        // Each parameter is moved away from its default, so the shared conformance suite exercises
        // a non-trivial setting.
        return { nat_event(Param_SPEED, 9), nat_event(Param_AMOUNT, 0.8), nat_event(Param_WAVEFORM, 2),
                 nat_event(Param_GAIN_SAT, 0.3), nat_event(Param_BIAS, 0.2) };
    }
};

// Gains the tremolo applies, read from a constant input of 1.
class TremoloRig
{
public:
    // One input and one output, and a maximum block of 4096 so that single blocks of several
    // thousand samples can be run.
    TremoloRig() : _harness(_plugin, 1, 1) { _harness.reset(kFs, 4096); }

    std::vector<float> run(int len, const std::vector<EventTs>& events = {})
    {
        // The input is all ones, so each output sample is the gain itself. Each call is one block
        // of len samples, and the events go with it.
        return _harness.process(TestSignal::make_const(1, len, 1), len, events)[0];
    }

    Tremolo _plugin;
    EffectHarness _harness;
    // Declared last, so denormals are flushed only once the plug-in and harness exist, for as long
    // as the rig lives.
    ondrix_test::FlushDenormals _flush;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Tremolo, EffectConformance, ::testing::Types<TremoloTraits>);

TEST(Tremolo, GainLawFollowsAmountBiasAndSaturation)
{
    // The expected gains fit G = 1 + amount * w + bias, clipped at 0, then G - s * G^2 / 4. For
    // example, s = 0.5 and G = 1 give 1 - 0.125 = 0.875, and s = 0.75 gives 0.8125.
    const struct
    {
        float w, amount, bias, sat, gain;
    } cases[] = {
        { 1, 0, 0, 0.75f, 0.8125f },     // amount 0: a constant gain whatever the waveform
        { -1, 0, 0, 0.75f, 0.8125f },
        { 0, 0, 0, 0.5f, 0.875f },        // the construction values
        { -1, 3, -0.5f, 0.5f, 0 },        // negative G clips to 0, no phase inversion
        { 0.5f, 0.5f, 0, 0, 1.25f },      // saturation 0: the linear gain G, within rounding
        { 1, 1, 0, 1, 1 },                // saturation 1: G - G^2 / 4 up to G = 2
        { 0, 0.5f, 0, 1, 0.75f },
        { 1, 10, 0, 0.5f, 2 },            // the ceiling 1 / s
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Tremolo::compute_gain(c.w, c.amount, c.bias, c.sat), c.gain, 1e-3)
            << c.w << " " << c.amount << " " << c.bias << " " << c.sat;
    }
}

TEST(Tremolo, WaveformsShareTheirPhaseReference)
{
    const struct
    {
        int waveform;
        float p, val;
    } cases[] = {
        { Tremolo::Waveform_SINE, 0, 0 },          { Tremolo::Waveform_SINE, 0.25f, 1 },
        { Tremolo::Waveform_SINE, -0.25f, -1 },    { Tremolo::Waveform_TRIANGLE, 0, 0 },
        { Tremolo::Waveform_TRIANGLE, 0.25f, 1 },  { Tremolo::Waveform_TRIANGLE, -0.25f, -1 },
        { Tremolo::Waveform_SQUARE, 0, 1 },        { Tremolo::Waveform_SQUARE, -0.01f, -1 },
        { Tremolo::Waveform_SAW_UP, -0.5f, -1 },   { Tremolo::Waveform_SAW_UP, 0.25f, 0.5f },
        { Tremolo::Waveform_SAW_DOWN, 0.25f, -0.5f }, { 7, 0.25f, 0 },
    };
    for (const auto& c : cases)
    {
        // Waveform 7 is outside the named waveforms and reads as 0.
        EXPECT_NEAR(Tremolo::compute_wave(c.waveform, c.p), c.val, 1e-3) << c.waveform << " " << c.p;
    }
}

TEST(Tremolo, FirstBlockRampsFromTheConstructionGain)
{
    TremoloRig rig;
    // Amount 0 moves the gain from the construction value 0.875 to 0.8125, and this first block
    // has to glide between the two.
    const std::vector<float> out = rig.run(64, { nat_event(Param_AMOUNT, 0) });
    EXPECT_FLOAT_EQ(out[0], 0.875f);
    // A linear ramp over 64 samples that has not reached its end value by sample 63: 0.875 -
    // 0.0625 * 63 / 64, about 0.8135.
    EXPECT_NEAR(out[63], 0.875f + (0.8125f - 0.875f) * 63 / 64, 1e-5);
    // The next block starts at the end value of the previous one.
    EXPECT_NEAR(rig.run(64)[0], 0.8125f, 1e-5);
}

// A square LFO reaches the gain only through the block ramps: a trapezoid
// whose edges last one block.
TEST(Tremolo, SquareBecomesATrapezoidWithOneBlockEdges)
{
    // Amount 0.5 with saturation 0 makes the gain swing between 0.5 and 1.5. The first block
    // applies the settings and glides, so it is left out of the count.
    TremoloRig rig;
    // A period of 1024 samples, sixteen blocks of 64
    rig.run(64, { nat_event(Param_WAVEFORM, Tremolo::Waveform_SQUARE), nat_event(Param_AMOUNT, 0.5),
                  nat_event(Param_GAIN_SAT, 0), nat_event(Param_SPEED, kFs / 1024) });
    int nbr_edges = 0;
    // 32 blocks are two LFO periods, so they hold two rises and two falls.
    for (int blk = 0; blk < 32; ++blk)
    {
        const std::vector<float> out = rig.run(64);
        if (out[0] != out[63])
        {
            ++nbr_edges;
            // Each edge moves the gain by 1.0 in one block, so a block sees 63 / 64 of it between
            // its first and last sample.
            EXPECT_NEAR(std::fabs(out[63] - out[0]), 1.0 * 63 / 64, 1e-3);
        }
        else
        {
            // A block with no edge holds the gain at 0.5 or 1.5.
            EXPECT_NEAR(std::fabs(out[0] - 1), 0.5, 1e-3) << out[0];
        }
    }
    EXPECT_EQ(nbr_edges, 4);
}

// One long block over several periods ends where many short ones end.
TEST(Tremolo, BlocksLongerThanHalfAPeriodWrapThePhase)
{
    // At 10 Hz the period is 4410 samples, so a 3001-sample block covers more than half a period.
    const std::vector<EventTs> settings = { nat_event(Param_WAVEFORM, Tremolo::Waveform_SAW_UP),
        nat_event(Param_AMOUNT, 0.25), nat_event(Param_GAIN_SAT, 0), nat_event(Param_SPEED, 10) };
    TremoloRig long_rig;
    long_rig.run(64, settings);
    long_rig.run(3001);
    TremoloRig short_rig;
    short_rig.run(64, settings);
    // 96 blocks of 31 and a last block of 25 cover the same 3001 samples.
    for (int pos = 0; pos < 3001; pos += 31)
    {
        short_rig.run(std::min(31, 3001 - pos));
    }
    // The gain one sample later must be the same whichever way the phase was advanced.
    EXPECT_NEAR(long_rig.run(1)[0], short_rig.run(1)[0], 1e-5);
}

TEST(Tremolo, DescriptorShowsItsDefaultsAndTexts)
{
    const TremoloDesc desc;
    const auto& param = [&](int index) -> const mfx::piapi::ParamDescInterface& {
        return desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    };
    // Checks the speed mapping at two normalised points.
    EXPECT_NEAR(param(Param_SPEED).conv_nrm_to_nat(0.5), 7, 1e-9);
    EXPECT_NEAR(param(Param_SPEED).conv_nrm_to_nat(0.45), 6.4, 1e-9);
    EXPECT_EQ(param(Param_AMOUNT).conv_nat_to_str(param(Param_AMOUNT).conv_nrm_to_nat(1), 100), "1000.0");
    EXPECT_EQ(param(Param_BIAS).conv_nat_to_str(param(Param_BIAS).conv_nrm_to_nat(0.5), 100), "  +0.0");
    EXPECT_EQ(param(Param_GAIN_SAT).get_name(100), "Gain Staturation");
    EXPECT_EQ(param(Param_WAVEFORM).conv_nat_to_str(4, 100), "Saw Down");

    Tremolo plugin;
    // The value read back is the normalised amount the plug-in holds after construction.
    EXPECT_DOUBLE_EQ(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_AMOUNT, 0), 0.31);
}

} // namespace ondrix_test::tremolo_test
