// The comb bank: voices, their sum and gains, channels, descriptor.
#include "dsp/effects/hcomb/HyperComb.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::hyper_comb_test
{
using namespace mfx::pi::hcomb;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<HyperCombDesc>;

// Finds the global parameter index of one voice's parameter and wraps it in a natural-unit event.
EventTs voice_event(int voice, ParamVoice param, double nat)
{
    return nat_event(HyperCombDesc::get_voice_param(voice, param), nat);
}

struct HyperCombTraits
{
    using Plugin = HyperComb;
    using Desc = HyperCombDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        // Non-default global and per-voice settings, turning voice 1 on with negative polarity and
        // a gain of 2.
        return { nat_event(Param_TUNE, 3), nat_event(Param_DURATION, 0.3), nat_event(Param_FLT_RESO, 0.6),
                 voice_event(1, ParamVoice_POLARITY, Polarity_NEG), voice_event(1, ParamVoice_GAIN, 2),
                 voice_event(0, ParamVoice_NOTE, 40) };
    }
};

Signal impulse(int len)
{
    Signal sig = TestSignal::make_const(2, len, 0);
    sig[0][0] = 1;
    sig[1][0] = 1;
    return sig;
}

// Runs a HyperComb over a signal with the given events and returns its output.
constexpr auto run = &run_for<HyperComb>;

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(HyperComb, EffectConformance, ::testing::Types<HyperCombTraits>);

// Voice 0 alone at note 48: 440 x 2^-1.75 through the fast power of two.
TEST(HyperComb, DefaultsRingVoiceZeroAtNote48)
{
    const ondrix_test::FlushDenormals flush;
    const Signal out = run(impulse(4096), {});
    // 130.625 Hz is the frequency the fast power of two gives for note 48; the true 440 x 2^-1.75
    // is slightly higher.
    const double period = kFs / 130.625;
    // The echo of the impulse after one loop, at the period's nearest sample
    int peak_pos = 300;
    for (int i = 300; i < 380; ++i)
    {
        if (std::fabs(out[0][i]) > std::fabs(out[0][peak_pos]))
        {
            peak_pos = i;
        }
    }
    // The loudest sample in the search window must lie within one sample of that period.
    EXPECT_NEAR(peak_pos, period, 1.0);
    // The comb must still ring from sample 2048 on.
    EXPECT_GT(TestSignal::compute_rms(out[0], 2048), 1e-4);
}

TEST(HyperComb, AllVoicesOffGiveSilence)
{
    // Turning off voice 0, the only voice on by default, must give exact zeros.
    const Signal out = run(TestSignal::make_noise(2, 1024, 3, 0.5f), { voice_event(0, ParamVoice_POLARITY, Polarity_OFF) });
    for (const std::vector<float>& chn : out)
    {
        for (float x : chn)
        {
            ASSERT_EQ(x, 0.0f);
        }
    }
}

// Voice 0 plus voice 1 is the sum of each alone, and Volume scales both.
TEST(HyperComb, VoicesSumAndVolumeScalesThemAll)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 2048, 5, 0.5f);
    const EventTs v1_on = voice_event(1, ParamVoice_POLARITY, Polarity_POS);
    const Signal v0 = run(in, {});
    const Signal v1 = run(in, { voice_event(0, ParamVoice_POLARITY, Polarity_OFF), v1_on });
    const Signal both = run(in, { v1_on });
    const Signal quiet = run(in, { v1_on, nat_event(Param_VOLUME, 0.01) });
    for (int i = 0; i < 2048; ++i)
    {
        // Voices add linearly, within 1e-5.
        ASSERT_NEAR(both[0][i], v0[0][i] + v1[0][i], 1e-5f) << i;
        // Volume 0.01 scales the summed output by exactly that factor, within 1e-6.
        ASSERT_NEAR(quiet[0][i], 0.01f * both[0][i], 1e-6f) << i;
    }
}

TEST(HyperComb, GainChangeArrivesLinearlyOver64Samples)
{
    const ondrix_test::FlushDenormals flush;
    HyperComb plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    const Signal in = TestSignal::make_const(2, 64, 0.25f);
    // With a zero-length decay the voice passes its input.
    const Signal settled = harness.process(in, 64, { nat_event(Param_DURATION, 0.01),
        voice_event(0, ParamVoice_NOTE, 12) });
    const Signal out = harness.process(in, 64, { voice_event(0, ParamVoice_GAIN, 2) });
    const float level = settled[0][63];
    // The gain ramps from 1 to 2 across the block: about 1 at sample 0, 1.5 at sample 32 and 1 +
    // 63/64 at sample 63.
    EXPECT_NEAR(out[0][0], level, 1e-3f);
    EXPECT_NEAR(out[0][32], level * 1.5f, 2e-3f);
    EXPECT_NEAR(out[0][63], level * (1 + 63.0f / 64), 2e-3f);
}

TEST(HyperComb, ChannelsStayApart)
{
    const ondrix_test::FlushDenormals flush;
    Signal in = TestSignal::make_noise(2, 1024, 9, 0.5f);
    // The right input is silent, so any right output would have to come from the left.
    std::fill(in[1].begin(), in[1].end(), 0.0f);
    const Signal out = run(in, {});
    EXPECT_GT(TestSignal::compute_rms(out[0], 0), 0.01);
    EXPECT_EQ(TestSignal::compute_rms(out[1], 0), 0);
}

TEST(HyperComb, DescriptorTexts)
{
    using mfx::piapi::ParamCateg_GLOBAL;
    HyperCombDesc desc;
    EXPECT_EQ(desc.get_info()._unique_id, "hypercomb");
    // The descriptor exposes 46 global parameters.
    EXPECT_EQ(desc.get_nbr_param(ParamCateg_GLOBAL), 46);
    const int note = HyperCombDesc::get_voice_param(2, ParamVoice_NOTE);
    EXPECT_EQ(desc.get_param_info(ParamCateg_GLOBAL, note).conv_nat_to_str(69, 0), " A5");
    // The name holds three forms, long to short, separated by newlines.
    EXPECT_EQ(desc.get_param_info(ParamCateg_GLOBAL, note).get_name(0), "Voice 2 note\nV2 note\nV2N");
    const int ftune = HyperCombDesc::get_voice_param(0, ParamVoice_FINETUNE);
    EXPECT_EQ(desc.get_param_info(ParamCateg_GLOBAL, ftune).conv_nat_to_str(-1, 0), "-100");
    // A normalised 0.2 on the filter frequency gives 80.
    EXPECT_NEAR(desc.get_param_info(ParamCateg_GLOBAL, Param_FLT_FREQ).conv_nrm_to_nat(0.2), 80, 1e-6);
}

} // namespace ondrix_test::hyper_comb_test
