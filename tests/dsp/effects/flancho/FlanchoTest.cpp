// The flanger/chorus: knob laws, mix, voices, LFO steps and phases,
// feedback without DC build-up, and full depth still ending its blocks.
#include "dsp/effects/flancho/Flancho.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondrix_test::flancho_test
{
using namespace mfx::pi::flancho;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<FlanchoDesc>;

struct FlanchoTraits
{
    using Plugin = Flancho;
    using Desc = FlanchoDesc;
    // Chunks follow the LFO step from the block start.
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool DESTINATIONS_APART = true;
    static constexpr bool LFO_RUNS_THROUGH_CLEAR = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_DEPTH, 0.7), nat_event(Param_FDBK, 0.6),
                 nat_event(Param_NBR_VOICES, 3), nat_event(Param_MIX, 0.7) };
    }
};

struct Rig
{
    // Blocks of 64 samples at kFs, with as many output channels as input channels.
    explicit Rig(int nbr_chn = 2) : harness(plugin, nbr_chn, nbr_chn) { harness.reset(kFs, 64); }
    // The plugin is declared before the harness so it is constructed first; the harness is
    // initialised from it, and swapping the two members would hand the harness an unconstructed
    // plugin.
    Flancho plugin;
    EffectHarness harness;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Flancho, EffectConformance, ::testing::Types<FlanchoTraits>);

TEST(Flancho, KnobLawsGiveTheirEndsAndBreakpoints)
{
    const FlanchoDesc desc;
    // Maps a normalised knob position to the parameter's natural value.
    auto nat = [&](int index, double nrm) {
        return desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index).conv_nrm_to_nat(nrm);
    };
    // Speed runs from 0.01 through a breakpoint of 10 at three quarters of travel up to 1000.
    EXPECT_NEAR(nat(Param_SPEED, 0), 0.01, 1e-9);
    EXPECT_NEAR(nat(Param_SPEED, 0.75), 10, 1e-9);
    EXPECT_NEAR(nat(Param_SPEED, 1), 1000, 1e-6);
    // Mix is not linear: a quarter of travel gives 0.125.
    EXPECT_NEAR(nat(Param_MIX, 0.25), 0.125, 1e-9);
    // Feedback is bipolar, 0 at mid travel and 0.995 at full travel; the full-depth test below
    // drives it negative.
    EXPECT_NEAR(nat(Param_FDBK, 0.5), 0, 1e-12);
    EXPECT_NEAR(nat(Param_FDBK, 1), 0.995, 1e-9);
}

TEST(Flancho, MixZeroIsExactlyDry)
{
    Rig rig;
    const Signal in = TestSignal::make_noise(2, 4096, 3, 0.5f);
    // Even with feedback engaged, mix 0 must return the input bit for bit.
    const Signal out = rig.harness.process(in, 64, { nat_event(Param_MIX, 0), nat_event(Param_FDBK, 0.7) });
    EXPECT_EQ(out, in);
}

TEST(Flancho, OneVoiceAtDepthZeroDelaysTheInputByTheCentreDelay)
{
    ondrix_test::FlushDenormals flush;
    Rig rig(1);
    // The delay is given to the plugin in seconds, 100 / kFs, and checked in samples.
    const int delay = 100;
    const Signal in = TestSignal::make_noise(1, 4096, 5, 0.5f);
    const Signal out = rig.harness.process(in, 64, {
        nat_event(Param_MIX, 1), nat_event(Param_DEPTH, 0), nat_event(Param_DELAY, delay / kFs) });
    // The first 1024 samples are skipped while the delay line fills and the parameter ramps
    // settle.
    for (int i = 1024; i < 4096; ++i)
    {
        ASSERT_NEAR(out[0][i], in[0][i - delay], 1e-4) << i;
    }
}

TEST(Flancho, VoiceGainsAndLfoPlacementFollowTheVoiceCount)
{
    Rig rig;
    const Signal silence = TestSignal::make_const(2, 64, 0);
    // One block of silence is enough for the voice-count event to take effect.
    rig.harness.process(silence, 64, { nat_event(Param_NBR_VOICES, 2) });
    // Two voices give sqrt(2/3) and four give sqrt(2/5): the gain is sqrt(2 / (voices + 1)).
    EXPECT_FLOAT_EQ(rig.plugin.use_chn(0).get_voice_gain(), std::sqrt(2.0f / 3));
    // Going through one voice before four checks that the gain is recomputed on each change, not
    // only on the first.
    rig.harness.process(silence, 64, { nat_event(Param_NBR_VOICES, 1) });
    rig.harness.process(silence, 64, { nat_event(Param_NBR_VOICES, 4) });
    EXPECT_FLOAT_EQ(rig.plugin.use_chn(0).get_voice_gain(), std::sqrt(2.0f / 5));

    const FlanchoChn& chn = rig.plugin.use_chn(0);
    // Phase offsets of voices 1 to 3 from voice 0, wrapped into [0, 1) by subtracting the floor of
    // the difference.
    const double expected[] = { 3.0 / 7, 1.0 / 49, 0.728862973760933 };
    for (int v = 1; v < 4; ++v)
    {
        const double diff = chn.get_lfo_phase(v) - chn.get_lfo_phase(0);
        EXPECT_NEAR(diff - std::floor(diff), expected[v - 1], 1e-9) << v;
    }
}

TEST(Flancho, LfoStepIsASixtyFourthOfThePeriodWithin2And256)
{
    struct Case { double speed; int step; };
    // 0.5 Hz hits the upper bound of 256 and 1000 Hz the lower bound of 2; at 10 Hz a sixty-fourth
    // of the period at kFs gives 69.
    for (const Case& c : { Case{ 0.5, 256 }, Case{ 1000, 2 }, Case{ 10, 69 } })
    {
        Rig rig;
        rig.harness.process(TestSignal::make_const(2, 64, 0), 64, { nat_event(Param_SPEED, c.speed) });
        EXPECT_EQ(rig.plugin.use_chn(0).get_lfo_step(), c.step) << c.speed;
    }
}

TEST(Flancho, HighFeedbackBuildsNoConstantOffset)
{
    ondrix_test::FlushDenormals flush;
    Rig rig;
    // Two seconds of a constant 0.5, enough for feedback near its maximum to build up any offset.
    const Signal in = TestSignal::make_const(2, int(2 * kFs), 0.5f);
    const Signal out = rig.harness.process(in, 64, { nat_event(Param_FDBK, 0.995), nat_event(Param_MIX, 1) });
    for (const std::vector<float>& chn : out)
    {
        // The mean is taken from one second in and must stay within 0.02 of the input's 0.5.
        EXPECT_NEAR(TestSignal::compute_mean(chn, int(kFs)), 0.5, 0.02);
    }
}

TEST(Flancho, FullDepthWithFeedbackStillEndsEveryBlock)
{
    ondrix_test::FlushDenormals flush;
    // Runs once without and once with oversampling.
    for (bool ovr : { false, true })
    {
        Rig rig;
        // Extreme settings: full depth, strong negative feedback, a 0.2 ms centre delay, a fast
        // LFO and four voices.
        const Signal out = rig.harness.process(TestSignal::make_noise(2, 8192, 9, 0.5f), 64, {
            nat_event(Param_DEPTH, 1), nat_event(Param_FDBK, -0.9), nat_event(Param_DELAY, 0.0002),
            nat_event(Param_SPEED, 50), nat_event(Param_NBR_VOICES, 4), nat_event(Param_OVRSPL, ovr ? 1 : 0) });
        for (const std::vector<float>& chn : out)
        {
            for (float x : chn)
            {
                ASSERT_TRUE(std::isfinite(x));
            }
        }
        // The longest chunk the channel can process must be at least one sample, so every block
        // can still be finished.
        EXPECT_GE(rig.plugin.use_chn(0).get_max_proc_len(), 1);
    }
}

} // namespace ondrix_test::flancho_test
