// The simple distortion: latency, shaper curve, bias, gain glide, descriptor.
#include "dsp/effects/dist1/DistoSimple.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::disto_simple_test
{
using namespace mfx::pi::dist1;
using mfx::piapi::EventTs;

namespace
{

// Shorthand so that the parameter events here are built through nat_event_for with the
// DistoSimpleDesc descriptor.
constexpr auto nat_event = &nat_event_for<DistoSimpleDesc>;

struct DistoSimpleTraits
{
    using Plugin = DistoSimple;
    using Desc = DistoSimpleDesc;
    // True here, whereas traits whose values glide across each block set it false.
    static constexpr bool BLOCK_INVARIANT = true;

    // High gain, an audible high-pass corner and a negative bias, so the conformance runs exercise
    // the shaper, the filter and the bias path.
    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_GAIN, 50), nat_event(Param_HPF_FREQ, 300), nat_event(Param_BIAS, -0.7) };
    }
};

// Largest absolute value over [beg, end); an empty range gives 0, and end must not pass x.size().
double get_peak(const std::vector<float>& x, int beg, int end)
{
    double peak = 0;
    for (int i = beg; i < end; ++i)
    {
        peak = std::max(peak, double(std::fabs(x[i])));
    }
    return peak;
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DistoSimple, EffectConformance, ::testing::Types<DistoSimpleTraits>);

TEST(DistoSimple, LatencyIsFourSamples)
{
    for (double fs : { 44100.0, 48000.0 })
    {
        DistoSimple plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(fs, 64), 4) << fs;
    }
}

TEST(DistoSimple, ShaperSaturatesAsymmetricallyAndPassesNearZeroAtZero)
{
    struct Case { float x; float y; float tol; };
    // Positive input saturates at 0.125 x 8/9 - 0.025 (about 0.0861) and negative at -0.0875; both
    // are reached already at 0.1 and -0.15.
    const Case cases[] = {
        { 0, -7.1e-9f, 1e-9f },
        { 10, 0.125f * 8 / 9 - 0.025f, 1e-7f },
        { 0.1f, 0.125f * 8 / 9 - 0.025f, 1e-7f },
        { -10, -0.0875f, 1e-7f },
        { -0.15f, -0.0875f, 1e-7f },
        // Around zero the curve is linear; below -0.025 it bends as t + 4 t^2.
        { 0.001f, 0.001f, 1e-6f },
        { -0.035f, -0.01f + 4 * 0.0001f - 0.025f, 1e-6f },
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(DistoSimple::shape(c.x), c.y, c.tol) << c.x;
    }
}

// With low gain the shaper works in its near-linear region, so the bias
// shows as an offset of the output: gain x 2 x bias x mean |input|.
TEST(DistoSimple, BiasAddsTwiceTheSmoothedRectifiedSignal)
{
    const ondrix_test::FlushDenormals flush;
    const float amp = 0.1f;
    const double gain = 0.1;
    // Mean of |sin| over whole periods is 2/pi of the amplitude: about 0.0637 for 0.1.
    const double mean_abs = amp * 2 / 3.14159265;
    for (double bias : { 0.0, 1.0, -0.5 })
    {
        DistoSimple plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        const Signal out = harness.process(TestSignal::make_sine(2, 22050, 441, kFs, amp), 64,
            { nat_event(Param_GAIN, gain), nat_event(Param_BIAS, bias) });
        // For bias 1: 0.1 x 2 x 1 x 0.0637 = 0.0127; for bias -0.5: -0.0064; for bias 0: no
        // offset.
        const double expected = gain * 2 * bias * mean_abs;
        // The mean is taken over the second half only, after the smoothing of the rectified signal
        // has settled.
        EXPECT_NEAR(TestSignal::compute_mean(out[0], 11025), expected, 2e-4) << bias;
    }
}

TEST(DistoSimple, GainChangeGlidesOverTenMilliseconds)
{
    const ondrix_test::FlushDenormals flush;
    DistoSimple plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    const Signal in = TestSignal::make_sine(2, 4096, 1000, kFs, 0.01f);
    // This first call sets gain 0.1 and settles it, so the second call starts from a known gain.
    harness.process(in, 64, { nat_event(Param_GAIN, 0.1), nat_event(Param_BIAS, 0) });
    const Signal out = harness.process(in, 64, { nat_event(Param_GAIN, 1) });

    // Ten times the gain after 441 samples, about 1.15 times during the
    // first 64 samples.
    const double peak_beg = get_peak(out[0], 0, 64);
    // The window starts well after the glide, where the 0.01 sine comes out at gain 1.
    const double peak_end = get_peak(out[0], 1024, 4096);
    EXPECT_NEAR(peak_end, 0.01, 0.001);
    EXPECT_GT(peak_beg, 0.001);
    EXPECT_LT(peak_beg, 0.0015);
}

TEST(DistoSimpleDesc, TellsIdentityAndShowsValues)
{
    DistoSimpleDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "dist1");
    EXPECT_EQ(info._name_list, "Simple distortion\nSimple dist\nDist S");
    EXPECT_EQ(info._tag_list, std::vector<std::string> { "distortion" });
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    struct Case { int index; double nat; const char* text; };
    const Case cases[] = {
        { Param_GAIN, 1, " +0.0" },
        { Param_GAIN, 1000, "+60.0" },
        { Param_HPF_FREQ, 30, "  30" },
        { Param_BIAS, 0.3, " +30.0" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(c.nat, 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_HPF_FREQ).get_categ(), 3);
}

// Stereo runs both channels' oversampling stages in one loop; one channel
// alone runs them on their own. Each stereo channel must carry that
// channel's bits.
TEST(DistoSimple, StereoGivesEachChannelsOneChannelBits)
{
    const ondrix_test::FlushDenormals flush;
    // Blocks of 37 and 1 move the later block boundaries off the 64-sample grid; the total length
    // is 422.
    const std::vector<int> blocks = { 64, 64, 37, 64, 1, 64, 64, 64 };
    int len = 0;
    for (int blk : blocks)
    {
        len += blk;
    }
    const Signal in = TestSignal::make_noise(2, len, 71, 0.7f);
    const std::vector<EventTs> events = { nat_event(Param_GAIN, 200), nat_event(Param_BIAS, 0.6) };
    DistoSimple stereo;
    EffectHarness harness(stereo);
    harness.reset(kFs, 64);
    const Signal out = harness.process_blocks(in, blocks, events);
    for (int chn = 0; chn < 2; ++chn)
    {
        DistoSimple mono;
        // The same plug-in with one input and one output channel, fed one channel of the same
        // noise in the same blocks with the same events.
        EffectHarness mono_harness(mono, 1, 1);
        mono_harness.reset(kFs, 64);
        // Equality is exact, so the stereo loop must reproduce each channel's one-channel output
        // bit for bit.
        EXPECT_EQ(out[chn], mono_harness.process_blocks({ in[chn] }, blocks, events)[0]) << "channel " << chn;
    }
}

} // namespace ondrix_test::disto_simple_test
