// The modelled wah pedal: resonance from the component table and the
// taper, the clipper's bounds, model selection and decay.
#include "dsp/effects/wah2/Wah2.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix_test::wah2_test
{
using namespace mfx::pi::wah2;
using mfx::piapi::EventTs;

namespace
{

struct Wah2Traits
{
    using Plugin = Wah2;
    using Desc = Wah2Desc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        // Raw normalised values, with no conversion through the descriptor.
        return { EffectHarness::make_param_event(Param_POS, 0.8f), EffectHarness::make_param_event(Param_TYPE, 0.6f) };
    }
};

// One resonance of the filter: its frequency in Hz and the pole radius, where values near 1 ring
// longer.
struct Pole
{
    double freq;
    double radius;
};

// The complex pole pair of a0 z^2 + a1 z + a2.
Pole find_pole(const std::array<float, 3>& a)
{
    // For poles r e^(±iθ), the product r^2 is a2 / a0 and the sum 2 r cos θ is -a1 / a0. The pair
    // must be complex, or acos gets an argument outside [-1, 1].
    const double r = std::sqrt(double(a[2]) / a[0]);
    const double theta = std::acos(-double(a[1]) / (2 * a[0] * r));
    // The pole angle in radians per sample, scaled to Hz at the test rate.
    return { theta * kFs / (2 * M_PI), r };
}

class Wah2Rig
{
public:
    explicit Wah2Rig(int nbr_dst = 2) : _harness(_plugin, 2, nbr_dst) { _harness.reset(kFs, kBlk); }

    Signal run(const Signal& in, float pos, float type)
    {
        // Pedal position and model are applied as normalised values in the first block, followed
        // by a reset event in that same block.
        return _harness.process(in, kBlk, { EffectHarness::make_param_event(Param_POS, pos),
                                            EffectHarness::make_param_event(Param_TYPE, type),
                                            EffectHarness::make_reset_event(true, false) });
    }

    Wah2 _plugin;
    EffectHarness _harness;
    ondrix_test::FlushDenormals _flush;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Wah2, EffectConformance, ::testing::Types<Wah2Traits>);

TEST(Wah2, ResonanceFollowsThePedalThroughTheTaper)
{
    const struct
    {
        int type;
        float pos;
        double freq;
    } cases[] = {
        { 0, 1, 2214 }, { 0, 0.75f, 725 }, { 0, 0.5f, 541 }, { 0, 0, 409 },
        { 5, 1, 2249 }, { 5, 0, 307 },
    };
    for (const auto& c : cases)
    {
        // The design depends only on the model and the sample period, and the pedal position
        // enters through the denominator.
        const Wah2::Design design = Wah2::compute_design(c.type, float(1 / kFs));
        const Pole pole = find_pole(Wah2::compute_denominator(design, c.pos));
        EXPECT_NEAR(pole.freq, c.freq, c.freq * 0.005) << c.type << " " << c.pos;
    }
    for (int type = 0; type < Wah2::NBR_TYPES; ++type)
    {
        const Wah2::Design design = Wah2::compute_design(type, float(1 / kFs));
        for (float pos = 0; pos <= 1; pos += 0.125f)
        {
            const Pole pole = find_pole(Wah2::compute_denominator(design, pos));
            // For every model and every position in steps of 0.125, the poles stay inside the unit
            // circle yet close to it, so the filter is stable and resonant.
            EXPECT_GT(pole.radius, 0.93) << type << " " << pos;
            EXPECT_LT(pole.radius, 1.0) << type << " " << pos;
        }
    }
}

TEST(Wah2, ClipperHoldsTheOutputBetweenMinus092AndOne)
{
    const struct
    {
        float in, out;
    } cases[] = {
        { 0.5f, 0.5f }, { 0.8f, 0.8f }, { -0.72f, -0.72f }, { 1.0f, 0.95f },
        { 1.2f, 1.0f }, { 100, 1.0f }, { -1.12f, -0.92f }, { -100, -0.92f },
    };
    for (const auto& c : cases)
    {
        // Linear between -0.72 and 0.8, bounded at -0.92 and 1. The input 1.0 lies inside the
        // upper knee and gives 0.95.
        EXPECT_NEAR(Wah2::clip(c.in), c.out, 1e-6) << c.in;
    }
    // The slope is continuous at both knees.
    const float d = 1e-3f;
    // A one-sided difference just past each knee has to show a slope of 1, matching the linear
    // part.
    EXPECT_NEAR((Wah2::clip(0.8f + d) - Wah2::clip(0.8f)) / d, 1, 3e-3);
    EXPECT_NEAR((Wah2::clip(-0.72f) - Wah2::clip(-0.72f - d)) / d, 1, 3e-3);

    for (int type = 0; type < Wah2::NBR_TYPES; ++type)
    {
        Wah2Rig rig;
        // Noise at amplitude 1000 drives every model far into the clipper. Integer type k maps to
        // the normalised value k / 5.
        const Signal out = rig.run(TestSignal::make_noise(2, 4096, uint32_t(type), 1000), 0.3f, type / 5.0f);
        for (const auto& chn : out)
        {
            const auto mm = std::minmax_element(chn.begin(), chn.end());
            // Neither bound is crossed, while the lower one is nearly reached, so the clipper is
            // what limits the output.
            EXPECT_GE(*mm.first, -0.92f) << type;
            EXPECT_LE(*mm.second, 1.0f) << type;
            EXPECT_LT(*mm.first, -0.9f) << type << ": the clipper is reached";
        }
    }
}

TEST(Wah2, TypeValuesBetweenItemsTakeTheNearestModel)
{
    const Signal in = TestSignal::make_noise(2, 1024, 9, 0.2f);
    Wah2Rig ref;
    const Signal out_ref = ref.run(in, 0.5f, 0.4f);   // "Original"
    // The items lie every 0.2, so 0.31 and 0.49 both fall nearest to 0.4, for example 0.31 is 0.09
    // from 0.4 and 0.11 from 0.2.
    for (float type : { 0.31f, 0.49f })
    {
        Wah2Rig rig;
        EXPECT_EQ(rig.run(in, 0.5f, type), out_ref) << type;
    }
    Wah2Rig other;
    // 0.6 is the next item, so it gives a different model.
    EXPECT_NE(other.run(in, 0.5f, 0.6f), out_ref);
}

TEST(Wah2, SilenceAfterASignalDecaysForEveryTypeAndPosition)
{
    const Signal noise = TestSignal::make_noise(2, 2048, 11, 0.5f);
    // Extreme at the heel rings longest: a pole radius of 0.9998.
    const Signal silence = TestSignal::make_const(2, 3 * 44100, 0);
    for (int type = 0; type < Wah2::NBR_TYPES; ++type)
    {
        for (float pos : { 0.0f, 0.5f, 1.0f })
        {
            Wah2Rig rig;
            // Each model and position starts in a fresh rig, so no ringing carries over from an
            // earlier case.
            rig.run(noise, pos, type / 5.0f);
            const Signal out = rig._harness.process(silence, kBlk);
            for (const auto& chn : out)
            {
                const float tail = *std::max_element(chn.end() - 1024, chn.end(),
                    [](float a, float b) { return std::fabs(a) < std::fabs(b); });
                EXPECT_LT(std::fabs(tail), 1e-6f) << type << " " << pos;
            }
        }
    }
}

TEST(Wah2, AThirdDestinationCopiesTheFirst)
{
    Wah2Rig rig(3);
    const Signal out = rig._harness.process(TestSignal::make_noise(2, 256, 5, 0.5f), kBlk);
    // The third destination repeats the first input channel's output, and the second carries its
    // own.
    EXPECT_EQ(out[2], out[0]);
    EXPECT_NE(out[1], out[0]);
}

} // namespace ondrix_test::wah2_test
