// The stereo delay: echoes, ping-pong, link, mono path, time crossfades,
// feedback filter, levels, clearing and the descriptor.
#include "dsp/effects/dly1/Delay.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::delay_test
{
using namespace mfx::pi::dly1;
using mfx::piapi::EventTs;

namespace
{

// At 48 kHz, 4800 samples are 100 ms and 18000 are 375 ms.
constexpr double kDelayFs = 48000;
constexpr double kPi = 3.14159265358979323846;

constexpr auto nat_event = &nat_event_for<DelayDesc>;

struct DelayTraits
{
    using Plugin = Delay;
    using Desc = DelayDesc;
    // The output depends on how the signal is split into blocks, so the suite does not demand
    // identical results for different splits.
    static constexpr bool BLOCK_INVARIANT = false;
    // A clear request alone leaves the lines as they are.
    // ClearRequestEmptiesTheLinesOnlyWithAParameterChange shows this.
    static constexpr bool CLEARS_ONLY_ON_CHANGE = true;

    // Only the knobs without glides: the first block after a reset glides
    // levels and feedback from where they were. Link stays on, so that one
    // source gives two equal destinations.
    static std::vector<EventTs> settings()
    {
        // TIME_L 0.005 s is 240 samples at 48 kHz.
        return { nat_event(Param_TIME_L, 0.005), nat_event(Param_FILT_L, 0.3), nat_event(Param_TIME_R, 0.1) };
    }
};

// A delay after reset, run in the engine's 64-sample sub-blocks.
class DelayRig
{
public:
    // Resets in the constructor and keeps the latency it reports, so every test starts from a
    // freshly reset plugin.
    explicit DelayRig(int nbr_src = 2, int nbr_dst = 2, double sample_freq = kDelayFs)
    : _harness(_plugin, nbr_src, nbr_dst)
    {
        _latency = _harness.reset(sample_freq, kBlk);
    }

    // Successive calls continue from the state left by the previous one, so a test can set up with
    // one run and measure the next.
    Signal run(const Signal& in, const std::vector<EventTs>& events = {})
    {
        return _harness.process(in, kBlk, events);
    }

    // _plugin is declared before _harness, so it is built first. The harness takes it in its
    // initializer, so this order must stay.
    Delay _plugin;
    EffectHarness _harness;
    int _latency = -1;
};

// A sine burst on the first channel only, the others silent.
Signal make_burst(int nbr_chn, int len, double freq, int burst_len)
{
    // Every channel starts as len zeros; only channel 0 then gets the sine.
    Signal sig(nbr_chn, std::vector<float>(len, 0));
    for (int pos = 0; pos < burst_len; ++pos)
    {
        // A unit-amplitude sine from phase 0 at the delay test's own rate, so its RMS is
        // kBurstRms.
        sig[0][pos] = float(std::sin(2 * kPi * freq * pos / kDelayFs));
    }
    return sig;
}

// Mean over the half-open range [beg, end); an empty range gives 0/0, which is NaN.
double rms(const std::vector<float>& x, int beg, int end)
{
    double sum = 0;
    for (int pos = beg; pos < end; ++pos)
    {
        sum += double(x[pos]) * x[pos];
    }
    return std::sqrt(sum / (end - beg));
}

// Largest absolute sample; an empty range gives 0.
double peak(const std::vector<float>& x, int beg, int end)
{
    double p = 0;
    for (int pos = beg; pos < end; ++pos)
    {
        p = std::max(p, double(std::fabs(x[pos])));
    }
    return p;
}

// RMS of an echo of a 100 ms burst that starts at pos, away from its edges.
constexpr int kBurstLen = 4800;
// Drops 480 samples (10 ms) at each end of the 4800-sample echo and measures the 3840 in between,
// away from the onset and release of the echo.
double echo_rms(const std::vector<float>& x, int pos)
{
    return rms(x, pos + 480, pos + kBurstLen - 480);
}

// RMS of a unit sine, 1/√2.
constexpr double kBurstRms = 0.70710678;
constexpr int kDefaultDelay = 18000;  // 375 ms

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Delay, EffectConformance, ::testing::Types<DelayTraits>);

TEST(Delay, DefaultsGiveTheDryInputAndHalvingEchoesEvery375Ms)
{
    const ondrix_test::FlushDenormals flush;
    DelayRig rig;
    EXPECT_EQ(rig._latency, 0);
    // The buffer is long enough for the burst plus four full delays, so the fourth echo at 72000
    // fits entirely.
    const Signal out = rig.run(make_burst(2, 4 * kDefaultDelay + kBurstLen, 1000, kBurstLen));

    EXPECT_NEAR(echo_rms(out[0], 0), kBurstRms, 1e-3);
    const double expected[] = { 0.5, 0.25, 0.125, 0.0625 };
    for (int k = 1; k <= 4; ++k)
    {
        EXPECT_NEAR(echo_rms(out[0], k * kDefaultDelay) / kBurstRms, expected[k - 1], expected[k - 1] * 0.01) << k;
        // Between echoes the output must stay quiet from 16 samples after the end of the previous
        // echo up to the next one.
        EXPECT_LT(peak(out[0], (k - 1) * kDefaultDelay + kBurstLen + 16, k * kDefaultDelay), 0.01) << k;
    }
    // The right output stays exactly silent because only the left input carries the burst.
    EXPECT_EQ(peak(out[1], 0, int(out[1].size())), 0);
}

TEST(Delay, PingPongSendsTheFirstEchoRightThenAlternates)
{
    const ondrix_test::FlushDenormals flush;
    DelayRig rig;
    // A short silent run carries the cross-feedback event, so the measured run starts with it
    // already set.
    rig.run(TestSignal::make_const(2, kBlk * 4, 0), { nat_event(Param_XFDBK, 1) });
    const Signal out = rig.run(make_burst(2, 3 * kDefaultDelay + kBurstLen, 1000, kBurstLen));

    const double expected[] = { 0.5, 0.25, 0.125 };
    for (int k = 1; k <= 3; ++k)
    {
        // Odd echoes land on the right output (index 1) and even ones on the left.
        const int hit = (k % 2 == 1) ? 1 : 0;
        EXPECT_NEAR(echo_rms(out[hit], k * kDefaultDelay) / kBurstRms, expected[k - 1], expected[k - 1] * 0.01) << k;
        EXPECT_LT(echo_rms(out[1 - hit], k * kDefaultDelay), 1e-4) << k;
    }
}

TEST(Delay, LinkedRightChannelFollowsTheLeftKnobs)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 24000, 3, 0.5f);
    const std::vector<EventTs> right_knobs = {
        nat_event(Param_TIME_R, 0.1), nat_event(Param_FDBK_R, 0.9), nat_event(Param_FILT_R, -0.8) };

    DelayRig plain;
    DelayRig linked;
    DelayRig unlinked;
    std::vector<EventTs> unlink = right_knobs;
    unlink.push_back(nat_event(Param_LINK, 0));
    const Signal out_plain = plain.run(in);
    const Signal out_linked = linked.run(in, right_knobs);
    const Signal out_unlinked = unlinked.run(in, unlink);

    // While linked, the right-side knobs change nothing: the output matches the plain run sample
    // for sample.
    EXPECT_EQ(out_linked, out_plain);
    // Unlinking changes only the right channel; the left stays identical.
    EXPECT_EQ(out_unlinked[0], out_plain[0]);
    EXPECT_NE(out_unlinked[1], out_plain[1]);
}

TEST(Delay, OneDestinationWithLinkGetsHalfTheEchoFromTheLeftLineAlone)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = make_burst(1, kDefaultDelay + kBurstLen, 1000, kBurstLen);
    DelayRig stereo(1, 2);
    DelayRig mono(1, 1);
    const Signal out_stereo = stereo.run(in);
    const Signal out_mono = mono.run(in);

    const double echo_stereo = echo_rms(out_stereo[0], kDefaultDelay);
    // With one source and two destinations the first echo is half the burst, as in stereo.
    EXPECT_NEAR(echo_stereo / kBurstRms, 0.5, 0.005);
    // A single destination gets half of the stereo left echo: 0.5 × 0.5 = 0.25 of the burst.
    EXPECT_NEAR(echo_rms(out_mono[0], kDefaultDelay), 0.5 * echo_stereo, 1e-4);
    // Sample 100 is in the dry part, before any echo, and must match exactly.
    EXPECT_EQ(out_mono[0][100], out_stereo[0][100]);
}

// A 1 kHz sine read at two delays half a period apart: the crossfade
// between them passes through silence halfway.
TEST(Delay, TimeChangeCrossfadesOver256SamplesAndASecondOneWaits)
{
    const ondrix_test::FlushDenormals flush;
    // 0.02 s is 960 samples and 0.0205 s is 984 at 48 kHz. The 24-sample gap is half the 48-sample
    // period of 1 kHz, so the two reads are in opposite phase.
    const double time_a = 0.02;
    const double time_b = 0.0205;
    // The input level is 0, which removes the dry signal, and the feedback is 0, which leaves a
    // single echo, so only the delayed read is heard.
    const std::vector<EventTs> setup = {
        nat_event(Param_LVL_IN, 0), nat_event(Param_FDBK_L, 0), nat_event(Param_TIME_L, time_a) };
    const Signal sine = TestSignal::make_sine(2, 9600, 1000, kDelayFs, 1);
    const Signal tail = TestSignal::make_sine(2, 1024, 1000, kDelayFs, 1);

    DelayRig ref_b;
    // The reference runs with time_b from the start, giving the level the crossfade must reach at
    // sample 256.
    ref_b.run(sine, { setup[0], setup[1], nat_event(Param_TIME_L, time_b) });
    const Signal out_b = ref_b.run(tail);

    DelayRig rig;
    rig.run(sine, setup);
    Signal out = rig.run(Signal(2, std::vector<float>(tail[0].begin(), tail[0].begin() + kBlk)),
                         { nat_event(Param_TIME_L, time_b) });
    // The change back to time_a comes 64 samples later, while the first crossfade is still
    // running. It starts only at 256, so its midpoint falls at 384.
    const Signal rest = rig.run(Signal(2, std::vector<float>(tail[0].begin() + kBlk, tail[0].end())),
                                { nat_event(Param_TIME_L, time_a) });
    // Only channel 0 is joined, as only it is checked.
    out[0].insert(out[0].end(), rest[0].begin(), rest[0].end());

    // Full level at both ends, silent in the middle of each crossfade.
    EXPECT_GT(peak(out[0], 0, 16), 0.45);
    // Midpoint of the first crossfade, 0–256: equal weights on opposite phases cancel.
    EXPECT_LT(peak(out[0], 124, 132), 0.03);
    EXPECT_NEAR(out[0][256], out_b[0][256], 0.01);
    EXPECT_LT(peak(out[0], 380, 388), 0.03);
    EXPECT_GT(peak(out[0], 512, 600), 0.45);
}

// Steady sine through one delay without feedback: the echo's gain is the
// loop filter's at that frequency.
TEST(Delay, FeedbackFilterSpansItsBandFrom20HzLowPassTo20480HzHighPass)
{
    const ondrix_test::FlushDenormals flush;
    struct Case
    {
        double filter;
        double freq;
        double gain;
    };
    const Case cases[] = {
        { -1, 20, 0.686 },     // 5 Hz high-pass, 20 Hz low-pass
        { -1, 2000, 0.0100 },
        { 0, 1000, 1.0 },      // 5 Hz .. 0.48 x rate
        { 1, 1000, 0.0154 },   // 20480 .. 23040 Hz, warped near Nyquist
    };
    for (const Case& c : cases)
    {
        DelayRig rig(1, 2);
        // The sine lasts two seconds; the gain is read from the second one, once the filter has
        // settled.
        const Signal in = TestSignal::make_sine(1, 96000, c.freq, kDelayFs, 1);
        const Signal out = rig.run(in, { nat_event(Param_LVL_IN, 0), nat_event(Param_LVL_OUT, 1),
                                         nat_event(Param_FDBK_L, 0), nat_event(Param_TIME_L, 0.02),
                                         nat_event(Param_FILT_L, c.filter) });
        // The input is a unit sine, so its RMS kBurstRms is the reference; the tolerance is 3% of
        // the expected gain.
        const double gain = rms(out[0], 48000, 96000) / kBurstRms;
        EXPECT_NEAR(gain, c.gain, c.gain * 0.03) << c.filter << " at " << c.freq << " Hz";
    }
}

TEST(Delay, BothMixLevelsAtZeroGiveSilence)
{
    const ondrix_test::FlushDenormals flush;
    DelayRig rig;
    // The first run sets both levels to 0. Only the second run, with no events, is checked, so any
    // glide toward zero has passed.
    rig.run(TestSignal::make_noise(2, 4800, 5, 0.5f), { nat_event(Param_LVL_IN, 0), nat_event(Param_LVL_OUT, 0) });
    const Signal out = rig.run(TestSignal::make_noise(2, 24000, 7, 0.5f));
    EXPECT_EQ(peak(out[0], 0, 24000), 0);
    EXPECT_EQ(peak(out[1], 0, 24000), 0);
}

TEST(Delay, ClearRequestEmptiesTheLinesOnlyWithAParameterChange)
{
    const ondrix_test::FlushDenormals flush;
    // Clear only (false, true); the steady flag is off.
    const auto clear = EffectHarness::make_reset_event(false, true);
    const Signal silence = TestSignal::make_const(2, kDefaultDelay + kBurstLen, 0);

    DelayRig kept;
    kept.run(make_burst(2, kBurstLen, 1000, kBurstLen));
    // This run starts after the 4800-sample burst run, so the echo appears at 18000 − 4800 =
    // 13200.
    const Signal out_kept = kept.run(silence, { clear });
    EXPECT_NEAR(echo_rms(out_kept[0], kDefaultDelay - kBurstLen) / kBurstRms, 0.5, 0.01);

    DelayRig cleared;
    cleared.run(make_burst(2, kBurstLen, 1000, kBurstLen));
    // With a parameter event next to the clear, the lines empty and not one nonzero sample
    // follows.
    const Signal out_cleared = cleared.run(silence, { clear, nat_event(Param_FDBK_L, 0.5) });
    EXPECT_EQ(peak(out_cleared[0], 0, int(silence[0].size())), 0);
}

// Below 256 Hz the shortest delay is within the interpolator's reach.
TEST(Delay, AtVeryLowRatesTheShortestDelayStillEndsTheBlock)
{
    const ondrix_test::FlushDenormals flush;
    // At 200 Hz, TIME_L of 1/64 s is 3.125 samples, shorter than a 64-sample block; the check is
    // that all 256 samples come out.
    DelayRig rig(2, 2, 200);
    const Signal out = rig.run(TestSignal::make_noise(2, 256, 9, 0.5f), { nat_event(Param_TIME_L, 1.0 / 64) });
    EXPECT_EQ(out[0].size(), 256u);
}

TEST(Delay, DescriptorNamesAndShowsItsParameters)
{
    const DelayDesc desc;
    EXPECT_EQ(desc.get_info()._unique_id, "delay1");
    struct Case
    {
        int index;
        double nrm;
        const char* text;
    };
    const Case cases[] = {
        { Param_LVL_IN, 1, "+20.0" }, { Param_LVL_OUT, 0.5, "-14.9" }, { Param_TIME_L, 1, "4000.0" },
        { Param_FDBK_R, 0.5, " 50.0" }, { Param_FILT_R, 0, "-100.0" }, { Param_LINK, 1, "On" },
        { Param_XFDBK, 0.25, " 12.5" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    Delay plugin;
    // The default right filter sits at normalized 0.5, midway between the ends shown as -100.0 and
    // above.
    EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_FILT_R, 0), 0.5, 1e-12);
    // Link defaults to on, which the traits' settings rely on.
    EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_LINK, 0), 1, 1e-12);
}

} // namespace ondrix_test::delay_test
