// The Freeverb reverb: delay lengths by rate, width, the band-pass switch,
// freeze, levels.
#include "dsp/effects/fv/Freeverb.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondrix_test::freeverb_test
{
using namespace mfx::pi::fv;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<FreeverbDesc>;

struct FreeverbTraits
{
    using Plugin = Freeverb;
    using Desc = FreeverbDesc;
    // Unlike the flanger, this plugin is expected to give the same output however a run is split
    // into blocks.
    static constexpr bool BLOCK_INVARIANT = true;
    static constexpr bool DESTINATIONS_APART = true;

    static std::vector<EventTs> settings()
    {
        // Non-default values for every tone control, including a low cut and high cut that engage
        // the band-pass.
        return { nat_event(Param_REFLECT, 0.9), nat_event(Param_DAMP, 0.2), nat_event(Param_WIDTH, 0.8),
                 nat_event(Param_LOW_CUT, 200), nat_event(Param_HIGH_CUT, 5000) };
    }
};

// Returns the index of the first non-zero sample, or -1 if all are zero.
int first_non_zero(const std::vector<float>& x)
{
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        if (x[i] != 0)
        {
            return int(i);
        }
    }
    return -1;
}

// Wet only, each side's own reverb, fed an impulse on both sides.
Signal impulse_response(double fs, int len, std::vector<EventTs> events = {})
{
    Freeverb plugin;
    EffectHarness harness(plugin);
    harness.reset(fs, 64);
    Signal in = TestSignal::make_const(2, len, 0);
    in[0][0] = 1;
    in[1][0] = 1;
    // Dry level and width are appended after the caller's events.
    events.push_back(nat_event(Param_LVL_DRY, 0));
    events.push_back(nat_event(Param_WIDTH, 1));
    return harness.process(in, 64, events);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Freeverb, EffectConformance, ::testing::Types<FreeverbTraits>);

TEST(Freeverb, DelaysKeepTheirLengthsAt44And48KilohertzAndDoubleAt96)
{
    struct Case { double fs; int scale; };
    // The scale is 1 at 44.1 and 48 kHz and 2 at 88.2 and 96 kHz.
    for (const Case& c : { Case{ 44100, 1 }, Case{ 48000, 1 }, Case{ 88200, 2 }, Case{ 96000, 2 } })
    {
        EXPECT_EQ(Freeverb::compute_len_scale(c.fs), c.scale) << c.fs;
        // The shortest comb of each side is the first to answer.
        const Signal out = impulse_response(c.fs, 2 * 1139 * c.scale + 10);
        // The left side first answers at 1116 x scale samples and the right at 1139 x scale.
        EXPECT_EQ(first_non_zero(out[0]), 1116 * c.scale) << c.fs;
        EXPECT_EQ(first_non_zero(out[1]), 1139 * c.scale) << c.fs;
    }
}

TEST(Freeverb, FullWidthFeedsNoReverbAcrossAndZeroWidthTheSameToBoth)
{
    ondrix_test::FlushDenormals flush;
    Signal in = TestSignal::make_noise(2, 8192, 3, 0.5f);
    // Left gets noise and right stays silent, so any output on the right has come across from the
    // left.
    std::fill(in[1].begin(), in[1].end(), 0.0f);
    for (double width : { 0.0, 1.0 })
    {
        Freeverb plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        const Signal out = harness.process(in, 64, { nat_event(Param_WIDTH, width), nat_event(Param_LVL_DRY, 0) });
        if (width == 1)
        {
            // At full width the right output stays exactly silent while the left carries reverb.
            EXPECT_EQ(TestSignal::compute_rms(out[1], 0), 0);
            EXPECT_GT(TestSignal::compute_rms(out[0], 0), 0.01);
        }
        else
        {
            // At zero width both outputs are identical sample for sample.
            EXPECT_EQ(out[0], out[1]);
        }
    }
}

TEST(Freeverb, BandPassRunsOnlyOnceALowCutAbove20HzOrAHighCutBelow20kHzIsSet)
{
    ondrix_test::FlushDenormals flush;
    // Reference response with the default cuts.
    const Signal ref = impulse_response(kFs, 4096);
    struct Case { int index; double hz; bool runs; };
    // Each pair straddles a threshold: 20 Hz and 20000 Hz must leave the output bit-identical to
    // the reference, while 21 Hz and 19000 Hz must change it.
    for (const Case& c : { Case{ Param_LOW_CUT, 20, false }, Case{ Param_LOW_CUT, 21, true },
                           Case{ Param_HIGH_CUT, 20000, false }, Case{ Param_HIGH_CUT, 19000, true } })
    {
        const Signal out = impulse_response(kFs, 4096, { nat_event(c.index, c.hz) });
        EXPECT_EQ(out != ref, c.runs) << c.index << " " << c.hz;
    }
}

TEST(Freeverb, FreezeNeitherGrowsNorDecaysNorTakesNewInput)
{
    ondrix_test::FlushDenormals flush;
    const int len = int(kFs);
    Freeverb frozen;
    Freeverb twin;
    EffectHarness frozen_h(frozen);
    EffectHarness twin_h(twin);
    frozen_h.reset(kFs, 64);
    twin_h.reset(kFs, 64);
    // Both reverbs are filled with the same noise, wet only, so their tails match exactly before
    // the freeze.
    const std::vector<EventTs> wet_only = { nat_event(Param_LVL_DRY, 0), nat_event(Param_REFLECT, 0.9) };
    const Signal noise = TestSignal::make_noise(2, len, 7, 0.5f);
    frozen_h.process(noise, 64, wet_only);
    twin_h.process(noise, 64, wet_only);

    const std::vector<EventTs> freeze = { nat_event(Param_MODE, Mode_FREEZE) };
    const Signal loud = TestSignal::make_noise(2, 4 * len, 11, 1.0f);
    // The frozen plugin gets four seconds of louder noise while its twin gets silence; equal
    // outputs mean frozen input is ignored.
    const Signal out = frozen_h.process(loud, 64, freeze);
    const Signal out_twin = twin_h.process(TestSignal::make_const(2, 4 * len, 0), 64, freeze);
    EXPECT_EQ(out, out_twin);

    for (const std::vector<float>& chn : out)
    {
        // Compares the second half of the first frozen second with the last half second; the level
        // must stay within 0.5 dB.
        const std::vector<float> first(chn.begin() + len / 2, chn.begin() + len);
        const std::vector<float> last(chn.end() - len / 2, chn.end());
        const double change_db = 20 * std::log10(TestSignal::compute_rms(last, 0) / TestSignal::compute_rms(first, 0));
        EXPECT_NEAR(change_db, 0, 0.5);
    }
}

TEST(Freeverb, WetAtZeroIsSilentAndDryAtFullIsUnity)
{
    const Signal in = TestSignal::make_noise(2, 4096, 13, 0.5f);
    Freeverb plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    // These two events use make_param_event rather than the natural-unit form used elsewhere.
    const Signal out = harness.process(in, 64, { EffectHarness::make_param_event(Param_LVL_WET, 0),
                                                  EffectHarness::make_param_event(Param_LVL_DRY, 1) });
    EXPECT_EQ(out, in);
}

} // namespace ondrix_test::freeverb_test
