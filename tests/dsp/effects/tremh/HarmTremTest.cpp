// The harmonic tremolo: band split, band gains, tone and stereo.
#include "dsp/effects/tremh/HarmTrem.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ondrix_test::harm_trem_test
{
using namespace mfx::pi::tremh;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<HarmTremDesc>;

struct HarmTremTraits
{
    using Plugin = HarmTrem;
    using Desc = HarmTremDesc;
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool DESTINATIONS_APART = true;
    static constexpr bool LFO_RUNS_ON = true;
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_SPEED, 7), nat_event(Param_AMOUNT, 0.8), nat_event(Param_BASS, 0.6),
                 nat_event(Param_TREBLE, -0.4), nat_event(Param_CUTOFF, 1000), nat_event(Param_GAIN_SAT, 0.5),
                 nat_event(Param_BIAS, 0.1), nat_event(Param_TONE, 0.2), nat_event(Param_STEREO, 0.7),
                 nat_event(Param_LFO + mfx::pi::common::LfoParam_WAVEFORM, 1) };
    }
};

// A stereo harmonic tremolo run over one input, with the settings applied
// before a second reset, so that no gain glides into them in the first
// block.
constexpr auto run = &run_settled_for<HarmTrem>;

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(HarmTrem, EffectConformance, ::testing::Types<HarmTremTraits>);

TEST(HarmTrem, BassAndTrebleZeroLeaveTheSignalWhole)
{
    const Signal in = TestSignal::make_noise(2, 2048, 3, 0.5f);
    const Signal out = run({ nat_event(Param_BASS, 0), nat_event(Param_TREBLE, 0), nat_event(Param_AMOUNT, 5) }, in);
    for (int chn = 0; chn < 2; ++chn)
    {
        for (std::size_t i = 0; i < in[0].size(); ++i)
        {
            ASSERT_NEAR(out[chn][i], in[chn][i], 1e-6) << chn << " " << i;
        }
    }
}

TEST(HarmTrem, AmountZeroOnlyScalesBothBands)
{
    const Signal in = TestSignal::make_noise(2, 2048, 5, 0.5f);
    const Signal out = run({ nat_event(Param_AMOUNT, 0) }, in);
    for (std::size_t i = 0; i < in[0].size(); ++i)
    {
        ASSERT_NEAR(out[0][i], 0.8125f * in[0][i], 1e-6) << i;
    }
}

// Tone +1 leaves the high band alone, -1 the low band: a tone far below
// the cutoff passes in one case and is all but gone in the other.
TEST(HarmTrem, ToneAtEitherEndMutesOneBand)
{
    const Signal in = TestSignal::make_sine(2, 8192, 50, kFs, 0.5f);
    const double in_rms = TestSignal::compute_rms(in[0], 4096);
    const std::vector<EventTs> flat = { nat_event(Param_BASS, 0), nat_event(Param_TREBLE, 0) };
    auto with_tone = [&](double tone) {
        std::vector<EventTs> settings = flat;
        settings.push_back(nat_event(Param_TONE, tone));
        return TestSignal::compute_rms(run(settings, in)[0], 4096) / in_rms;
    };
    EXPECT_NEAR(with_tone(-1), 1, 0.01);
    EXPECT_LT(with_tone(1), 0.05);
    EXPECT_NEAR(with_tone(0), 1, 1e-4);
}

TEST(HarmTrem, StereoSetsHowFarTheSecondChannelFollowsTheInverse)
{
    const Signal mono = TestSignal::make_noise(1, 8192, 7, 0.5f);
    const Signal in = { mono[0], mono[0] };
    const std::vector<EventTs> base = { nat_event(Param_AMOUNT, 1), nat_event(Param_SPEED, 6) };

    const Signal same = run(base, in);
    EXPECT_EQ(same[0], same[1]);

    // Stereo 1 swaps the bands' modulation: Bass +1 / Treble -1 in the
    // second channel act as Bass -1 / Treble +1 in the first.
    std::vector<EventTs> swapped = base;
    swapped.push_back(nat_event(Param_STEREO, 1));
    std::vector<EventTs> mirrored = base;
    mirrored.push_back(nat_event(Param_BASS, -1));
    mirrored.push_back(nat_event(Param_TREBLE, 1));
    const Signal out_swapped = run(swapped, in);
    const Signal out_mirrored = run(mirrored, in);
    for (std::size_t i = 0; i < mono[0].size(); ++i)
    {
        ASSERT_NEAR(out_swapped[1][i], out_mirrored[0][i], 1e-6) << i;
    }
}

TEST(HarmTrem, DescriptorKeepsItsNamesAndRanges)
{
    const HarmTremDesc desc;
    const auto& param = [&](int index) -> const mfx::piapi::ParamDescInterface& {
        return desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    };
    EXPECT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 20);
    EXPECT_EQ(param(Param_GAIN_SAT).get_name(100), "Gain Staturation");
    EXPECT_EQ(param(Param_LFO + mfx::pi::common::LfoParam_SNH).get_name(100), "Sample And Hold");
    EXPECT_DOUBLE_EQ(param(Param_BASS).conv_nrm_to_nat(0), -1);
    EXPECT_NEAR(param(Param_CUTOFF).conv_nrm_to_nat(0.5), 1500, 1e-9);
    EXPECT_TRUE(desc.prefer_stereo());
}

} // namespace ondrix_test::harm_trem_test
