// The speaker emulator: its model table at the defaults, which parameters
// each model hears, the comb, the channel selector, the late model change
// and the comb delay per sample rate.
#include "dsp/effects/spkem/SpeakerEmu.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrix_test::speaker_emu_test
{
using namespace mfx::pi::spkem;
using mfx::piapi::EventTs;

namespace
{

// Shorthand so each test writes nat_event(Param_..., value) for this plug-in's descriptor.
constexpr auto nat_event = &nat_event_for<SpeakerEmuDesc>;

// Traits for the typed conformance suite; settings() moves the mid and treble bands and the comb
// level off the values used elsewhere.
struct SpeakerEmuTraits
{
    using Plugin = SpeakerEmu;
    using Desc = SpeakerEmuDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_MID_LVL, 3.5), nat_event(Param_MID_FREQ, 2500), nat_event(Param_TREBLE_LVL, 0.005),
                 nat_event(Param_TREBLE_FREQ, 5000), nat_event(Param_COMB_LVL, 0.4) };
    }
};

// A fresh plug-in per call, with chosen source and destination counts and sample rate, fed in
// blocks of kBlk, so outputs of two calls differ only by their events.
Signal run(const std::vector<EventTs>& events, const Signal& in, int nbr_src = 2, int nbr_dst = 2, double fs = kFs)
{
    SpeakerEmu plugin;
    EffectHarness harness(plugin, nbr_src, nbr_dst);
    harness.reset(fs, kBlk);
    return harness.process(in, kBlk, events);
}

Signal noise(int nbr_chn, int len = 2048)
{
    // The seed is fixed at 11, so every call with the same channel count and length returns the
    // same noise.
    return TestSignal::make_noise(nbr_chn, len, 11, 0.5f);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SpeakerEmu, EffectConformance, ::testing::Types<SpeakerEmuTraits>);

TEST(SpeakerEmu, ModelZeroAtTheDefaultsHoldsTheTableValues)
{
    SpeakerEmu plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    struct Row
    {
        int stage;
        float b1, b2, a1, a2, freq;
    };
    // Expected stage coefficients for model 0 at the defaults; stages 5 to 7 share one set. The
    // checks use a relative tolerance of 2e-6 of each value, and b0 and a0 must be exactly 1.
    const Row rows[] = {
        { 3, 0.8154714f, 1.496236f, 0.5450154f, 0.668344f, 1700 },
        { 5, 0.9714909f, 0.5308844f, 1.829948f, 1.883649f, 6500 },
        { 6, 0.9714909f, 0.5308844f, 1.829948f, 1.883649f, 6500 },
        { 7, 0.9714909f, 0.5308844f, 1.829948f, 1.883649f, 6500 },
    };
    for (const Row& row : rows)
    {
        const SpeakerEmu::Stage& s = plugin.use_model(0)[row.stage];
        EXPECT_EQ(s._b0, 1);
        EXPECT_EQ(s._a0, 1);
        EXPECT_NEAR(s._b1, row.b1, 2e-6f * row.b1) << "stage " << row.stage;
        EXPECT_NEAR(s._b2, row.b2, 2e-6f * row.b2) << "stage " << row.stage;
        EXPECT_NEAR(s._a1, row.a1, 2e-6f * row.a1) << "stage " << row.stage;
        EXPECT_NEAR(s._a2, row.a2, 2e-6f * row.a2) << "stage " << row.stage;
        EXPECT_FLOAT_EQ(s._freq, row.freq);
    }
    // Models 0, 1 and 2 use 8, 16 and 12 stages.
    EXPECT_EQ(plugin.get_nbr_stages(0), 8);
    EXPECT_EQ(plugin.get_nbr_stages(1), 16);
    EXPECT_EQ(plugin.get_nbr_stages(2), 12);
}

TEST(SpeakerEmu, CombDelayScalesWithTheSampleRate)
{
    // About 0.54 ms at each rate: 24 samples at 44.1 kHz scaled to 48 kHz gives 26.1 and to 96 kHz
    // 52.2, matching 26 and 52.
    for (const auto& c : { std::pair<double, int> { 44100, 24 }, { 48000, 26 }, { 96000, 52 } })
    {
        SpeakerEmu plugin;
        EffectHarness harness(plugin);
        harness.reset(c.first, kBlk);
        EXPECT_EQ(plugin.get_comb_delay(), c.second) << c.first << " Hz";
    }
}

TEST(SpeakerEmu, OnlyModelZeroHearsTheMidAndTrebleControls)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2);
    const std::vector<EventTs> tone = { nat_event(Param_MID_LVL, 1.2), nat_event(Param_MID_FREQ, 2900),
                                        nat_event(Param_TREBLE_LVL, 0.09), nat_event(Param_TREBLE_FREQ, 4100) };
    // For types 1 and 2, adding the mid and treble events must leave the output bit-identical; at
    // the default type they must change it.
    for (int type : { 1, 2 })
    {
        std::vector<EventTs> with_tone = tone;
        with_tone.push_back(nat_event(Param_TYPE, type));
        EXPECT_EQ(run({ nat_event(Param_TYPE, type) }, in), run(with_tone, in)) << "type " << type;
    }
    EXPECT_NE(run({}, in), run(tone, in));
}

TEST(SpeakerEmu, CombSubtractsTheFilteredSignalKSamplesEarlier)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(1);
    const Signal plain = run({ nat_event(Param_COMB_LVL, 0) }, in, 1, 1);
    const Signal comb = run({ nat_event(Param_COMB_LVL, 0.5) }, in, 1, 1);
    // Must equal the plug-in's comb delay at kFs; the comb subtracts half of the filtered output
    // from 24 samples earlier, so the first 24 samples equal the plain output.
    constexpr int k = 24;
    for (size_t pos = 0; pos < plain[0].size(); ++pos)
    {
        const float delayed = pos >= k ? plain[0][pos - k] : 0.f;
        ASSERT_NEAR(comb[0][pos], plain[0][pos] - 0.5f * delayed, 1e-6f) << "sample " << pos;
    }
}

TEST(SpeakerEmu, ChannelSelectorLeavesTheOtherSideDry)
{
    ondrix_test::FlushDenormals ftz;
    const Signal stereo = noise(2);
    const Signal all = run({ nat_event(Param_COMB_LVL, 0.25) }, stereo);

    // Selecting one side must give that side exactly as full processing does, and the other side
    // exactly as the input.
    const Signal left = run({ nat_event(Param_COMB_LVL, 0.25), nat_event(Param_CHANNELS, Channels_LEFT) }, stereo);
    EXPECT_EQ(left[0], all[0]);
    EXPECT_EQ(left[1], stereo[1]);

    const Signal right = run({ nat_event(Param_COMB_LVL, 0.25), nat_event(Param_CHANNELS, Channels_RIGHT) }, stereo);
    EXPECT_EQ(right[0], stereo[0]);
    EXPECT_EQ(right[1], all[1]);

    // One channel: "Right" has nothing to process.
    const Signal mono = noise(1);
    EXPECT_EQ(run({ nat_event(Param_CHANNELS, Channels_RIGHT) }, mono, 1, 1)[0], mono[0]);
}

TEST(SpeakerEmu, ModelChangeActsFromTheNextBlock)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2, 3 * kBlk);
    SpeakerEmu changed;
    SpeakerEmu kept;
    EffectHarness changed_harness(changed);
    EffectHarness kept_harness(kept);
    changed_harness.reset(kFs, kBlk);
    kept_harness.reset(kFs, kBlk);
    const auto block = [&](int index) {
        Signal part(2);
        for (int chn = 0; chn < 2; ++chn)
        {
            part[chn].assign(in[chn].begin() + index * kBlk, in[chn].begin() + (index + 1) * kBlk);
        }
        return part;
    };
    // The type change arrives with block 1 yet block 1 still matches the unchanged plug-in; only
    // block 2 differs, so the new model takes effect at the next block.
    EXPECT_EQ(changed_harness.process(block(0), kBlk), kept_harness.process(block(0), kBlk));
    EXPECT_EQ(changed_harness.process(block(1), kBlk, { nat_event(Param_TYPE, 2) }), kept_harness.process(block(1), kBlk));
    EXPECT_NE(changed_harness.process(block(2), kBlk), kept_harness.process(block(2), kBlk));
}

TEST(SpeakerEmu, SwitchingBetweenOneAndTwoChannelsKeepsChannelZerosFilter)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2, 4 * kBlk);
    // Channel 0 alone through a fresh mono run is the reference for the alternating run below.
    const Signal reference = run({}, { in[0] }, 1, 1);

    SpeakerEmu plugin;
    EffectHarness mono(plugin, 1, 1);
    EffectHarness stereo(plugin, 2, 2);
    // Both harnesses size their buffers; the plug-in starts from the last reset.
    stereo.reset(kFs, kBlk);
    mono.reset(kFs, kBlk);
    Signal out;
    for (int index = 0; index < 4; ++index)
    {
        Signal part(2);
        for (int chn = 0; chn < 2; ++chn)
        {
            part[chn].assign(in[chn].begin() + index * kBlk, in[chn].begin() + (index + 1) * kBlk);
        }
        // Blocks alternate mono, stereo, mono, stereo on the same plug-in; channel 0 must match
        // the reference within 1e-6 throughout, so its filter memory carries across each change of
        // channel count.
        const Signal res = (index % 2 == 0) ? mono.process({ part[0] }, kBlk) : stereo.process(part, kBlk);
        for (int pos = 0; pos < kBlk; ++pos)
        {
            EXPECT_NEAR(res[0][pos], reference[0][index * kBlk + pos], 1e-6f) << "block " << index;
        }
    }
}

} // namespace ondrix_test::speaker_emu_test
