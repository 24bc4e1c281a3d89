// The distortion tone stage: tilt gains at both ends of the spectrum, the
// mid boost, the first block's prototype, channels and descriptor.
#include "dsp/effects/dtone1/DistTone.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/piapi/ParamDescInterface.h"
#include "mfx/piapi/ProcInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::dist_tone_test
{
using namespace mfx::pi::dtone1;
using mfx::piapi::EventTs;

namespace
{

// Shorthand for a parameter event given in natural units, as with the 900 passed for the mid
// frequency below.
constexpr auto nat_event = &nat_event_for<DistToneDesc>;

struct DistToneTraits
{
    using Plugin = DistTone;
    using Desc = DistToneDesc;
    // Coefficients follow the ramps once per block.
    static constexpr bool BLOCK_INVARIANT = false;
    // Agrees with the OneSourceWritesOnlyTheFirstDestination test below, where a second
    // destination keeps its prefilled samples.
    static constexpr bool WRITES_SOURCED_DESTINATIONS_ONLY = true;

    // Values away from the defaults (tone 0.5, mid 0, mid frequency 530, as the first-block test
    // sets them), so the conformance suite exercises all three controls.
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_TONE, 0.9), nat_event(Param_MID, -0.6), nat_event(Param_MID_FREQ, 900) };
    }
};

// Steady gain of one channel for a signal, over its last quarter.
double measure_gain(const std::vector<EventTs>& events, const Signal& in)
{
    // One input and one output channel, so only channel 0 exists and is measured.
    DistTone plugin;
    EffectHarness harness(plugin, 1, 1);
    harness.reset(kFs, kBlk);
    const Signal out = harness.process(in, kBlk, events);
    const int len = int(in[0].size());
    double peak_in = 0;
    double peak_out = 0;
    // Only the last quarter is scanned, samples 6144 to 8191 for a length of 8192, so the filters'
    // start-up transient is left out.
    for (int pos = len * 3 / 4; pos < len; ++pos)
    {
        peak_in = std::max(peak_in, double(std::fabs(in[0][pos])));
        peak_out = std::max(peak_out, double(std::fabs(out[0][pos])));
    }
    // Ratio of output peak to input peak, so the input must not be silent over that quarter or the
    // result is a division by zero.
    return peak_out / peak_in;
}

// Alternates +1 and -1 sample by sample, a full-scale tone at half the sample rate with a peak of
// 1.
Signal make_nyquist(int len)
{
    Signal sig(1, std::vector<float>(len));
    for (int pos = 0; pos < len; ++pos)
    {
        sig[0][pos] = (pos % 2 == 0) ? 1.0f : -1.0f;
    }
    return sig;
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DistTone, EffectConformance, ::testing::Types<DistToneTraits>);

TEST(DistTone, ToneTiltsBetweenBassAndTreble)
{
    const ondrix_test::FlushDenormals flush;
    struct Case
    {
        double tone;
        double gain_dc;
        double gain_top;
    };
    // Each row is tone, DC gain, top gain: tone 0 kills the top and lifts DC to 1.595, tone 1
    // mirrors it, and 0.5 gives the 0.857 and 0.865 reused as references in the mid test.
    const Case cases[] = { { 0, 1.595, 0 }, { 0.5, 0.857, 0.865 }, { 1, 0.405, 1.395 } };
    for (const Case& c : cases)
    {
        // Mid is pinned at 0 so that only the tone changes from row to row.
        const std::vector<EventTs> events = { nat_event(Param_TONE, c.tone), nat_event(Param_MID, 0) };
        // The tone value is streamed into the message so a failing row can be told apart.
        EXPECT_NEAR(measure_gain(events, TestSignal::make_const(1, 8192, 1)), c.gain_dc, 1e-3) << c.tone;
        EXPECT_NEAR(measure_gain(events, make_nyquist(8192)), c.gain_top, 1e-3) << c.tone;
    }
}

// At the mid frequency the prototype sees s = j; at DC and at the top the
// mid boost's terms vanish.
TEST(DistTone, MidBoostActsAroundTheMidFrequencyOnly)
{
    const ondrix_test::FlushDenormals flush;
    struct Case
    {
        double mid;
        double gain_mid;
    };
    // At 530 Hz the gain runs from 0.794 at mid -1 to 0.943 at mid 1, with 0.857 in between at mid
    // 0.
    const Case cases[] = { { -1, 0.794 }, { 0, 0.857 }, { 1, 0.943 } };
    const Signal sine = TestSignal::make_sine(1, 8192, 530, kFs, 1);
    for (const Case& c : cases)
    {
        const std::vector<EventTs> events = { nat_event(Param_MID, c.mid) };
        EXPECT_NEAR(measure_gain(events, sine), c.gain_mid, 0.005) << c.mid;
        // DC and the top keep the tone-0.5 gains of 0.857 and 0.865 whatever the mid setting.
        EXPECT_NEAR(measure_gain(events, TestSignal::make_const(1, 8192, 1)), 0.857, 1e-3) << c.mid;
        EXPECT_NEAR(measure_gain(events, make_nyquist(8192)), 0.865, 1e-3) << c.mid;
    }
}

// The prototype built at construction is for a mid boost of 0.5; the
// defaults' flags replace it with that of 0 before the first block.
TEST(DistTone, FirstBlockUsesThePrototypeOfTheDefaults)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 1024, 3, 0.5f);
    DistTone untouched;
    EffectHarness untouched_h(untouched);
    untouched_h.reset(kFs, kBlk);
    DistTone set;
    EffectHarness set_h(set);
    set_h.reset(kFs, kBlk);
    // No events at all, so this plugin runs on whatever state it was constructed and reset with.
    const Signal out_untouched = untouched_h.process(in, kBlk);
    const Signal out_set = set_h.process(in, kBlk, {
        nat_event(Param_TONE, 0.5), nat_event(Param_MID, 0), nat_event(Param_MID_FREQ, 530) });
    // Exact equality: any difference in the first block's prototype would show in the very first
    // samples.
    EXPECT_EQ(out_untouched, out_set);
}

TEST(DistTone, OneSourceWritesOnlyTheFirstDestination)
{
    const ondrix_test::FlushDenormals flush;
    DistTone plugin;
    int latency = -1;
    // Calls reset directly, without the harness; the latency starts at -1 so that a value left
    // unwritten would fail the check.
    plugin.reset(kFs, kBlk, latency);
    EXPECT_EQ(latency, 0);
    std::vector<float> src(kBlk, 0.5f);
    // Both destinations are prefilled with 7.0 as a sentinel that any write would overwrite.
    std::vector<float> dst_0(kBlk, 7.0f);
    std::vector<float> dst_1(kBlk, 7.0f);
    const float* src_arr[1] = { src.data() };
    float* dst_arr[2] = { dst_0.data(), dst_1.data() };
    mfx::piapi::ProcInfo proc;
    proc._src_buf_arr = src_arr;
    proc._dst_buf_arr = dst_arr;
    proc._src_chn_count = 1;
    proc._dst_chn_count = 2;
    proc._spl_count = kBlk;
    plugin.process_block(proc);
    EXPECT_NE(dst_0[0], 7.0f);
    // The second destination must come back with all kBlk samples still at 7.0.
    EXPECT_EQ(dst_1, std::vector<float>(kBlk, 7.0f));
}

TEST(DistTone, DescriptorNamesAndShowsItsParameters)
{
    const DistToneDesc desc;
    EXPECT_EQ(desc.get_info()._unique_id, "dtone1");
    struct Case
    {
        int index;
        double nrm;
        const char* text;
    };
    // The mid control is bipolar, so normalised 0.5 shows as "  +0.0"; the mid frequency spans 300
    // to 1200, and each text is padded to a fixed width.
    const Case cases[] = { { Param_TONE, 0.5, " 50.0" }, { Param_MID, 0.5, "  +0.0" }, { Param_MID_FREQ, 0, " 300" },
                           { Param_MID_FREQ, 1, "1200" } };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_MID_FREQ).get_categ(), 3);
}

} // namespace ondrix_test::dist_tone_test
