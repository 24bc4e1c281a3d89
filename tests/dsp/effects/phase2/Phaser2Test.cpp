// The all-pass chain phaser: mix, saturation, sweep, feedback tap, stages.
#include "dsp/effects/phase2/Phaser2.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix_test::phaser2_test
{
using namespace mfx::pi::phase2;
using mfx::piapi::EventTs;

namespace
{

// Base index of the LFO parameter group; LfoParam_ offsets are added to it.
constexpr int kLfo = Param_LFO;

constexpr auto nat_event = &nat_event_for<Phaser2Desc>;

struct Phaser2Traits
{
    using Plugin = Phaser2;
    using Desc = Phaser2Desc;
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool LFO_RUNS_ON = true;
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    static std::vector<EventTs> settings()
    {
        // Moves speed, mix, feedback, stage count, sweep ends, feedback source and LFO waveform
        // away from their defaults.
        return { nat_event(Param_SPEED, 3), nat_event(Param_MIX, 0.7), nat_event(Param_FDBK_LEVEL, 0.6),
                 nat_event(Param_NBR_STAGES, 6), nat_event(Param_FREQ_MIN, 200), nat_event(Param_FREQ_MAX, 4000),
                 nat_event(Param_FDBK_SRC, 5), nat_event(kLfo + mfx::pi::common::LfoParam_WAVEFORM, 0) };
    }
};

Signal run(const std::vector<EventTs>& settings, const Signal& in, int nbr_src = 2)
{
    // Keeps denormals flushed for the whole run.
    ondrix_test::FlushDenormals flush;
    Phaser2 plugin;
    // Always two destinations; nbr_src lets a run feed a mono source.
    EffectHarness harness(plugin, nbr_src, 2);
    harness.reset(kFs, 64);
    return harness.process(in, 64, settings);
}

// Output RMS over input RMS for a sine, once settled, with the sweep held
// at freq.
double sine_ratio(double mix, double sine_freq)
{
    const Signal in = TestSignal::make_sine(2, 4096, sine_freq, kFs, 0.1f);
    // Equal sweep ends pin the sweep at 1000 Hz, and two stages keep the chain short.
    const Signal out = run({ nat_event(Param_MIX, mix), nat_event(Param_FREQ_MIN, 1000),
                             nat_event(Param_FREQ_MAX, 1000), nat_event(Param_NBR_STAGES, 2) }, in);
    // RMS from the second argument 2048 of 4096 samples, once the chain has settled.
    return TestSignal::compute_rms(out[0], 2048) / TestSignal::compute_rms(in[0], 2048);
}

// The same, with the settings applied before a second reset, so that
// nothing glides into them in the first block.
constexpr auto run_settled = &run_settled_for<Phaser2>;

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Phaser2, EffectConformance, ::testing::Types<Phaser2Traits>);

TEST(Phaser2, MixZeroIsExactlyDry)
{
    const Signal in = TestSignal::make_noise(2, 1024, 3, 0.8f);
    // Compared exactly from sample 0, which run_settled allows because nothing glides.
    const Signal out = run_settled({ nat_event(Param_MIX, 0), nat_event(Param_FDBK_LEVEL, 0.9) }, in);
    EXPECT_EQ(out, in);
}

// The chain alone is flat; half and half cancels where the chain turns
// the phase by 180 degrees.
TEST(Phaser2, MixOneIsTheChainAloneAndHalfCutsNotches)
{
    double min_half = 1;
    // Steps of 10% from 100 Hz give 53 test frequencies up to just under 15 kHz.
    for (double freq = 100; freq < 15000; freq *= 1.1)
    {
        const double full = sine_ratio(1, freq);
        // Mix 1 may lose at most 10% and gain at most 1% anywhere in that range.
        EXPECT_GT(full, 0.9) << freq;
        EXPECT_LT(full, 1.01) << freq;
        min_half = std::min(min_half, sine_ratio(0.5, freq));
    }
    // Below 0.1 is a cut of more than 20 dB at the deepest point found.
    EXPECT_LT(min_half, 0.1);
}

TEST(Phaser2, SilenceInGivesSilenceOut)
{
    // Feedback 0.95 with mix 1 must still turn silence into near-silence.
    const Signal out = run({ nat_event(Param_FDBK_LEVEL, 0.95), nat_event(Param_MIX, 1) },
                           TestSignal::make_const(2, 4096, 0));
    for (const auto& chn : out)
    {
        for (float x : chn)
        {
            ASSERT_LT(std::fabs(x), 1e-7f);
        }
    }
    EXPECT_NEAR(Phaser2::saturate(0.1f), 0, 1e-7);
}

// Swapping the ends and inverting the LFO gives the same sweep.
TEST(Phaser2, MinimumAboveMaximumInvertsTheSweep)
{
    const Signal in = TestSignal::make_noise(2, 4096, 5, 0.5f);
    const Signal up = run({ nat_event(Param_FREQ_MIN, 320), nat_event(Param_FREQ_MAX, 2560), nat_event(Param_SPEED, 2) }, in);
    // LfoParam_SIGN set to 1 inverts the LFO on the swapped range.
    const Signal down = run({ nat_event(Param_FREQ_MIN, 2560), nat_event(Param_FREQ_MAX, 320), nat_event(Param_SPEED, 2),
                              nat_event(kLfo + mfx::pi::common::LfoParam_SIGN, 1) }, in);
    for (std::size_t i = 0; i < in[0].size(); ++i)
    {
        ASSERT_NEAR(up[0][i], down[0][i], 1e-4) << i;
    }
    // Swapping the ends without inverting the LFO must give a different output.
    EXPECT_NE(up, run({ nat_event(Param_FREQ_MIN, 2560), nat_event(Param_FREQ_MAX, 320), nat_event(Param_SPEED, 2) }, in));
}

TEST(Phaser2, FeedbackSourceBeyondTheChainTapsTheLastSection)
{
    const Signal in = TestSignal::make_noise(2, 2048, 7, 0.5f);
    const std::vector<EventTs> base = { nat_event(Param_NBR_STAGES, 3), nat_event(Param_FDBK_LEVEL, 0.7) };
    auto with_src = [&](int src) {
        std::vector<EventTs> settings = base;
        settings.push_back(nat_event(Param_FDBK_SRC, src));
        return run(settings, in);
    };
    // With three stages, sources 40 and 6 must give identical output while 5 differs from 6, so
    // every source from 6 upward taps the same point.
    EXPECT_EQ(with_src(40), with_src(6));
    EXPECT_NE(with_src(5), with_src(6));
}

TEST(Phaser2, StageCountsFromOneToTwentyNeverAllocate)
{
    Phaser2 plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    const Signal in = TestSignal::make_noise(2, 64, 9, 0.5f);
    // The stage count grows to 20, shrinks, and grows again within one running plug-in.
    for (int stages : { 1, 20, 7, 20, 1 })
    {
        harness.process(in, 64, { nat_event(Param_NBR_STAGES, stages) });
    }
    // No allocation is counted during any of those process calls.
    EXPECT_EQ(harness.get_nbr_alloc_in_process(), 0);

    const Phaser2Desc desc;
    const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_NBR_STAGES);
    // The displayed stage count reads 2 at the bottom of the normalised range and 40 at the top.
    EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(0), 100), "2");
    EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(1), 100), "40");
}

TEST(Phaser2, MonoSourceIsProcessedOnceAndCopied)
{
    const Signal mono = TestSignal::make_noise(1, 1024, 11, 0.5f);
    const Signal out = run(Phaser2Traits::settings(), mono, 1);
    // A mono source gives the same output on both destinations.
    EXPECT_EQ(out[0], out[1]);
    // That output also equals a stereo run with the mono signal on both sources.
    EXPECT_EQ(out[0], run(Phaser2Traits::settings(), { mono[0], mono[0] })[0]);
}

} // namespace ondrix_test::phaser2_test
