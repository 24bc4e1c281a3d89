// The tonal noise reducer: transparent at its defaults, a deep notch for a
// quiet tone, out of the way for a loud one, selectivity changes at block
// boundaries, and its descriptor.
#include "dsp/effects/nzcl/ZevozOzeduver.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix_test::zevoz_ozeduver_test
{
using namespace mfx::pi::nzcl;
using mfx::piapi::EventTs;

namespace
{

// Shorthand for building each event list below from natural parameter values, bound to this
// plug-in's descriptor.
constexpr auto nat_event = &nat_event_for<ZevozOzeduverDesc>;

// Hooks the plug-in into the shared conformance suite through the INSTANTIATE_TYPED_TEST_SUITE_P
// line further down.
struct ZevozOzeduverTraits
{
    using Plugin = ZevozOzeduver;
    using Desc = ZevozOzeduverDesc;
    // Envelopes run in 64-sample pieces from each block's start.
    static constexpr bool BLOCK_INVARIANT = false;

    static std::vector<EventTs> settings()
    {
        // Sets the global level and touches notches 0, 2 and 7, with notch 2 getting a frequency,
        // a Q and a level, so several notch parameter kinds move at once.
        return { nat_event(Param_LVL, 1e-3), nat_event(notch_param(0, Param_NOTCH_LVL), 2),
                 nat_event(notch_param(2, Param_NOTCH_FREQ), 500), nat_event(notch_param(2, Param_NOTCH_Q), 4),
                 nat_event(notch_param(2, Param_NOTCH_LVL), 8), nat_event(notch_param(7, Param_NOTCH_LVL), 0.5) };
    }
};

// Notch 3 (640 Hz) alone at a threshold of 1e-3.
std::vector<EventTs> notch_3_events()
{
    return { nat_event(Param_LVL, 1e-3), nat_event(notch_param(3, Param_NOTCH_LVL), 1) };
}

// b0 of a notch's band-pass: its first impulse response sample.
float read_b0(const Notch& notch)
{
    // The filter is held by value, so clearing and feeding it below leaves the notch's own filter
    // state as it was.
    mfx::dsp::iir::Biquad filter = notch.use_filter();
    // With the history cleared, the first output for a unit impulse comes from the direct
    // coefficient alone, which is b0.
    filter.clear_buffers();
    return filter.process_sample(1);
}

double tail_rms(const std::vector<float>& x)
{
    // The second argument is three quarters of the length, for example 16537 for 22050 samples.
    return TestSignal::compute_rms(x, int(x.size()) * 3 / 4);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(ZevozOzeduver, EffectConformance, ::testing::Types<ZevozOzeduverTraits>);

TEST(ZevozOzeduver, DefaultsPassTheInputExactly)
{
    ZevozOzeduver plugin;
    EffectHarness harness(plugin);
    // A reset of this plug-in reports no latency.
    EXPECT_EQ(harness.reset(kFs, kBlk), 0);
    const Signal in = TestSignal::make_noise(2, 1000, 7, 0.5f);
    // The comparison is exact: the defaults must leave every sample bit-identical.
    EXPECT_EQ(harness.process(in, kBlk), in);
}

TEST(ZevozOzeduver, QuietToneAtANotchIsRemovedLoudOnePasses)
{
    // min_db and max_db bracket the measured gain in dB.
    struct Case { float amp; double min_db; double max_db; };
    // RMS 7e-5 is under the threshold; 0.07 is 70 times above it.
    const Case cases[] = { { 1e-4f, -200, -40 }, { 0.1f, -1e-4, 1e-4 } };
    // Each case uses a fresh plug-in, so the loud case does not start from the quiet case's
    // envelope.
    for (const Case& c : cases)
    {
        ZevozOzeduver plugin;
        EffectHarness harness(plugin, 1, 1);
        harness.reset(kFs, kBlk);
        const Signal in = TestSignal::make_sine(1, 22050, 640, kFs, c.amp);
        const Signal out = harness.process(in, kBlk, notch_3_events());
        // A ratio of 0.01 gives -40 dB, so the quiet tone must lose more than 99% of its RMS,
        // while the loud one must stay within 1e-4 dB.
        const double db = 20 * std::log10(tail_rms(out[0]) / tail_rms(in[0]));
        EXPECT_GT(db, c.min_db) << c.amp;
        EXPECT_LT(db, c.max_db) << c.amp;
    }
}

TEST(ZevozOzeduver, QChangeTakesEffectAtTheNextBlockAndKeepsTheEnvelope)
{
    ZevozOzeduver plugin;
    EffectHarness harness(plugin, 1, 1);
    harness.reset(kFs, kBlk);
    // A 700 Hz sine at amplitude 0.01, run through notch 3 with its default Q.
    const Signal in = TestSignal::make_sine(1, 4096, 700, kFs, 0.01f);
    const Signal out_a = harness.process(in, kBlk, notch_3_events());
    // Held by reference, so the reads after the next block see the notch's updated state.
    const Notch& notch = plugin.use_notch(0, 3);
    const float env = notch.use_env().get_env();
    // b0 before the Q change, as the baseline for the comparison after it.
    const float b0 = read_b0(notch);

    // One block taken from the start of the same sine, so the change comes into force on exactly
    // one block.
    const Signal next = { std::vector<float>(in[0].begin(), in[0].begin() + kBlk) };
    const Signal out_b = harness.process(next, kBlk, { nat_event(notch_param(3, Param_NOTCH_Q), 8) });
    // Setting Q to 8 must cut b0 below a quarter of its earlier value, so the new coefficients are
    // in place right after this single block.
    EXPECT_LT(read_b0(notch), b0 / 4);
    // The envelope moved by this block only, from where it was.
    EXPECT_NEAR(notch.use_env().get_env(), env, env * 0.05);

    // No step beyond the signal's own slope at the change.
    double max_step = 0;
    // The largest sample-to-sample change of the input sine bounds how far the output may jump
    // across the block boundary.
    for (size_t pos = 1; pos < in[0].size(); ++pos)
    {
        max_step = std::max(max_step, double(std::fabs(in[0][pos] - in[0][pos - 1])));
    }
    // The first sample of the new block is compared with the last sample of the previous run.
    EXPECT_LT(std::fabs(out_b[0][0] - out_a[0].back()), 2 * max_step);
}

TEST(ZevozOzeduver, DescriptorDefaultsAndLabels)
{
    const ZevozOzeduverDesc desc;
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 25);
    ZevozOzeduver plugin;
    for (int notch = 0; notch < kNbrNotches; ++notch)
    {
        const int freq = notch_param(notch, Param_NOTCH_FREQ);
        // Normalised frequency defaults step by 0.1 from 0.2, so notch 3 sits at 0.5.
        EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, freq, 0), 0.2 + 0.1 * notch, 1e-9);
        EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, freq).get_categ(), 3);
        EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, notch_param(notch, Param_NOTCH_Q), 0),
                    1.0 / 3, 1e-9);
    }
    const auto& freq_7 = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, notch_param(7, Param_NOTCH_FREQ));
    // A length of 20 returns the full label and a length of 4 the short one, and notch index 7 is
    // shown as 8.
    EXPECT_EQ(freq_7.get_name(20), "Notch 8 frequency");
    EXPECT_EQ(freq_7.get_name(4), "N8F");
    const auto& lvl = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_LVL);
    // Normalised 0.5 maps to 1e-5, shown as -100.0 because 20 log10(1e-5) is -100.
    EXPECT_NEAR(lvl.conv_nrm_to_nat(0.5), 1e-5, 1e-12);
    EXPECT_EQ(lvl.conv_nat_to_str(1e-5, 0), "-100.0");
    // The default level is that same normalised 0.5.
    EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_LVL, 0), 0.5, 1e-9);
}

} // namespace ondrix_test::zevoz_ozeduver_test
