// Dorazo VO: the voices against a stand-alone voice in every routing, the
// mix ends, hold, short blocks, the feedback bound, the all-pass chain and
// the band-pass switch.
#include "dsp/effects/phase1/Phaser.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ondrix_test::phaser_test
{
using namespace mfx::pi::phase1;
using mfx::piapi::EventTs;

namespace
{

// Shorthand for building the event lists below from natural parameter values, bound to the
// phaser's descriptor.
constexpr auto nat_event = &nat_event_for<PhaserDesc>;

struct PhaserTraits
{
    using Plugin = Phaser;
    using Desc = PhaserDesc;
    // The rotation and the feedback ramp are computed per block.
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool DESTINATIONS_APART = true;
    // The rotation phase runs on through resets and clears, and the
    // networks keep their last input through a clear.
    static constexpr bool KEEPS_HISTORY = true;
    static constexpr bool LFO_RUNS_THROUGH_CLEAR = true;
    // The mix glides from its previous value across the first block too.
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    // The default "Spat mix": in the other layouts voice 1, idle until
    // then, would turn from a phase of its own.
    static std::vector<EventTs> settings()
    {
        // Moves depth, feedback level and colour, mix, band-pass Q and all-pass delay away from
        // their defaults.
        return { nat_event(Param_DEPTH, 2), nat_event(Param_FDBK_LEVEL, 0.6),
                 nat_event(Param_FDBK_COLOR, 0.3), nat_event(Param_MIX, 0.7), nat_event(Param_BPF_Q, 2),
                 nat_event(Param_AP_DELAY, 0.0002) };
    }
};

// A voice alone with the plug-in's default settings, run in blocks of kBlk.
class LoneVoice
{
public:
    // Sets up one voice the way the plug-in's defaults leave voice 0, so its outputs can be
    // compared with the plug-in's outputs sample by sample.
    LoneVoice()
    : _scratch(4 * kBlk)
    {
        // The voice gets 4 kBlk floats of scratch and a maximum block of kBlk.
        _voice.prepare(kFs, _scratch.data(), kBlk);
        _voice.set_rotation(2, 0, 0, false, false);
        _voice.set_phase_set(0);
        _voice.set_feedback(0, 0);
        // Q 0.1 is the value that MinimumQLeavesTheBandPassOff shows to leave the band-pass out.
        _voice.set_band_pass(640, 0.1f);
        // A delay of 0 gives an empty all-pass chain, matching the first case of
        // AllPassDelaySetsTheChain.
        _voice.set_all_pass(0, -0.5f);
    }

    // Outputs 0 and 1 for the input
    Signal run(const std::vector<float>& in)
    {
        Signal out(2, std::vector<float>(in.size()));
        std::vector<float> o0(kBlk);
        std::vector<float> o1(kBlk);
        float* const dst[2] = { o0.data(), o1.data() };
        // Each pass processes and copies a full kBlk, so inputs here are whole numbers of blocks,
        // as noise() gives by default.
        for (size_t pos = 0; pos < in.size(); pos += kBlk)
        {
            _voice.process_block(dst, in.data() + pos, kBlk);
            std::copy(o0.begin(), o0.end(), out[0].begin() + long(pos));
            std::copy(o1.begin(), o1.end(), out[1].begin() + long(pos));
        }
        return out;
    }

private:
    std::vector<float> _scratch;
    PhasedVoice _voice;
};

// Each call builds and resets a fresh plug-in, so separate runs with the same input and events can
// be compared directly; blk_len only changes how the input is cut into blocks.
Signal run(const std::vector<EventTs>& events, const Signal& in, int nbr_dst, int blk_len = kBlk)
{
    Phaser plugin;
    EffectHarness harness(plugin, int(in.size()), nbr_dst);
    harness.reset(kFs, kBlk);
    return harness.process(in, blk_len, events);
}

Signal noise(int nbr_chn, int len = 16 * kBlk)
{
    // A fixed seed of 3 gives every call with the same shape the same noise.
    return TestSignal::make_noise(nbr_chn, len, 3, 0.5f);
}

// beg lets callers skip the first block, where the mix is still gliding.
void expect_near(const std::vector<float>& actual, const std::vector<float>& expected, float tol, const char* what,
                 size_t beg = 0)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t pos = beg; pos < actual.size(); ++pos)
    {
        ASSERT_NEAR(actual[pos], expected[pos], tol) << what << ", sample " << pos;
    }
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Phaser, EffectConformance, ::testing::Types<PhaserTraits>);

// dry + w x the listed outputs of voice 0 (fed with the mono mix or source
// 0) and voice 1 (source 1), with the default mix 0.5.
TEST(Phaser, RoutingFollowsTheLayoutsAndChannelCounts)
{
    ondrix_test::FlushDenormals ftz;
    // Names the wet part of a destination: outputs of voice 0 unless prefixed V1_, either alone,
    // doubled or summed.
    enum Out
    {
        None,
        O0,
        O1,
        O0_TWICE,
        O0_PLUS_O1,
        V1_O0_TWICE,
        V1_O1,
        V1_O0_PLUS_O1
    };
    struct Case
    {
        int nbr_src, nbr_dst, stereo, mono;
        Out dst_0, dst_1;
        // When true, voice 0 is fed the average of the two sources instead of source 0.
        bool mono_mix;
    };
    const Case cases[] = {
        { 2, 2, StereoMix_SPAT_MIX, 0, O0, O1, true },
        { 2, 2, StereoMix_SPAT_SEP, 0, O0, V1_O1, false },
        { 2, 2, StereoMix_BI_MONO, 0, O0_TWICE, V1_O0_TWICE, false },
        { 2, 2, StereoMix_BI_MONO, 1, O0_PLUS_O1, V1_O0_PLUS_O1, false },
        { 2, 1, StereoMix_SPAT_MIX, 0, O0, None, true },
        { 2, 1, StereoMix_SPAT_MIX, 1, O0_PLUS_O1, None, true },
        // One destination for two sources always takes the mono mix.
        { 2, 1, StereoMix_SPAT_SEP, 0, O0, None, true },
        { 2, 1, StereoMix_BI_MONO, 1, O0_PLUS_O1, None, true },
        { 1, 2, StereoMix_BI_MONO, 0, O0, O0, false },
        { 1, 2, StereoMix_BI_MONO, 1, O0, O1, false },
        { 1, 2, StereoMix_SPAT_MIX, 0, O0, O1, false },
        { 1, 1, StereoMix_SPAT_SEP, 0, O0, None, false },
        { 1, 1, StereoMix_SPAT_MIX, 1, O0_PLUS_O1, None, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nbr_src << " to " << c.nbr_dst << ", stereo " << c.stereo << ", mono " << c.mono);
        const Signal in = noise(c.nbr_src);
        const Signal out = run({ nat_event(Param_STEREO_MIX, c.stereo), nat_event(Param_MONO_MIX, c.mono) }, in, c.nbr_dst);

        std::vector<float> input_0 = in[0];
        if (c.mono_mix)
        {
            // The same averaging the plug-in applies when mono_mix is set, with a factor of 0.5.
            for (size_t pos = 0; pos < input_0.size(); ++pos)
            {
                input_0[pos] = 0.5f * (in[0][pos] + in[1][pos]);
            }
        }
        const Signal v0 = LoneVoice().run(input_0);
        // With one source, voice 1 is a zero signal; no one-source case reads a V1_ output.
        const Signal v1 = (c.nbr_src == 2) ? LoneVoice().run(in[1]) : Signal(2, std::vector<float>(in[0].size()));
        const Out dst_out[2] = { c.dst_0, c.dst_1 };
        for (int d = 0; d < c.nbr_dst; ++d)
        {
            // Each destination takes its own source as dry when there are at least as many sources
            // as destinations; otherwise source 0. With 2 sources to 1 destination, the dry part
            // stays source 0 even though voice 0 hears the mono mix.
            const std::vector<float>& dry = in[size_t(c.nbr_src >= c.nbr_dst ? d : 0)];
            std::vector<float> expected(dry.size());
            for (size_t pos = 0; pos < dry.size(); ++pos)
            {
                float wet = 0;
                switch (dst_out[d])
                {
                case O0: wet = v0[0][pos]; break;
                case O1: wet = v0[1][pos]; break;
                case O0_TWICE: wet = 2 * v0[0][pos]; break;
                case O0_PLUS_O1: wet = v0[0][pos] + v0[1][pos]; break;
                case V1_O0_TWICE: wet = 2 * v1[0][pos]; break;
                case V1_O1: wet = v1[1][pos]; break;
                case V1_O0_PLUS_O1: wet = v1[0][pos] + v1[1][pos]; break;
                default: break;
                }
                // The default mix of 0.5 weights dry and wet equally.
                expected[pos] = 0.5f * dry[pos] + 0.5f * wet;
            }
            expect_near(out[size_t(d)], expected, 1e-6f, d == 0 ? "destination 0" : "destination 1");
        }
    }
}

// The first block glides from the default mix of 0.5.
TEST(Phaser, MixZeroIsExactlyDryAndMixOneHasNoDryPart)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2);
    // Feedback 0.8 checks that mix 0 drops the wet path even with strong feedback.
    const Signal dry = run({ nat_event(Param_MIX, 0), nat_event(Param_FDBK_LEVEL, 0.8) }, in, 2);
    for (int chn = 0; chn < 2; ++chn)
    {
        // Exact from the second block on; the first block still glides from 0.5.
        EXPECT_TRUE(std::equal(dry[chn].begin() + kBlk, dry[chn].end(), in[chn].begin() + kBlk)) << chn;
    }

    // In the default layout voice 0 hears the mono mix, as the first routing case shows, so mix 1
    // must equal a lone voice fed that mix.
    const Signal wet = run({ nat_event(Param_MIX, 1) }, in, 2);
    std::vector<float> mono(in[0].size());
    for (size_t pos = 0; pos < mono.size(); ++pos)
    {
        mono[pos] = 0.5f * (in[0][pos] + in[1][pos]);
    }
    const Signal voice = LoneVoice().run(mono);
    expect_near(wet[0], voice[0], 1e-6f, "destination 0", kBlk);
    expect_near(wet[1], voice[1], 1e-6f, "destination 1", kBlk);
}

TEST(Phaser, HoldFreezesTheRotation)
{
    ondrix_test::FlushDenormals ftz;
    Phaser plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    // One block at speed 20 moves the rotation phase away from zero.
    harness.process(noise(2, kBlk), kBlk, { nat_event(Param_SPEED, 20) });
    const float moving = plugin.use_voice(0).get_rotation_phase();
    EXPECT_NE(moving, 0.0f);
    // Four blocks with hold on must leave the phase exactly where it was.
    harness.process(noise(2, 4 * kBlk), kBlk, { nat_event(Param_HOLD, 1) });
    EXPECT_EQ(plugin.use_voice(0).get_rotation_phase(), moving);
    harness.process(noise(2, kBlk), kBlk, { nat_event(Param_HOLD, 0) });
    EXPECT_NE(plugin.use_voice(0).get_rotation_phase(), moving);
}

TEST(Phaser, ShortBlocksRotateAsLongOnes)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2, 8 * kBlk);
    const std::vector<EventTs> events = { nat_event(Param_SPEED, 50), nat_event(Param_MIX, 1) };
    // The reference run cuts the input into kBlk blocks; the cut runs use 1, 2, 3 and 5 samples.
    const Signal whole = run(events, in, 2);
    for (int blk_len : { 1, 2, 3, 5 })
    {
        const Signal cut = run(events, in, 2, blk_len);
        // After the first block's mix glide
        expect_near(cut[0], whole[0], 2e-4f, "left", kBlk);
        expect_near(cut[1], whole[1], 2e-4f, "right", kBlk);
    }
}

TEST(Phaser, RotationPhaseStaysWithinOneTurn)
{
    ondrix_test::FlushDenormals ftz;
    // Both rotation directions are checked.
    for (int up : { 0, 1 })
    {
        Phaser plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, kBlk);
        // At speed 100, 44100 samples must still leave the phase wrapped; 6.2831854 is just above
        // 2π.
        harness.process(noise(2, 44100), kBlk, { nat_event(Param_SPEED, 100), nat_event(Param_DIRECTION, up) });
        EXPECT_LT(std::fabs(plugin.use_voice(0).get_rotation_phase()), 6.2831854f) << "up " << up;
    }
}

TEST(Phaser, FeedbackSampleNeverExceedsOne)
{
    ondrix_test::FlushDenormals ftz;
    Phaser plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    const Signal loud = TestSignal::make_noise(2, kBlk, 9, 8.0f);
    // Near-unity feedback with loud input at amplitude 8 pushes the loop as hard as it goes.
    harness.process(loud, kBlk, { nat_event(Param_FDBK_LEVEL, 0.995), nat_event(Param_FDBK_COLOR, 0.5) });
    for (int b = 0; b < 200; ++b)
    {
        // A new seed for each of the 200 blocks keeps the input changing while the feedback
        // settings stay in force.
        harness.process(TestSignal::make_noise(2, kBlk, uint32_t(b), 8.0f), kBlk);
        ASSERT_LE(std::fabs(plugin.use_voice(0).get_feedback_sample()), 1.0f) << "block " << b;
    }
}

TEST(Phaser, AllPassDelaySetsTheChain)
{
    struct Case
    {
        double delay;  // s
        float coef;
        int sections;
        float last_coef;
    };
    // One sample period in seconds, used to express delays in samples.
    const double spl = 1 / kFs;
    const Case cases[] = {
        { 0, -0.5f, 0, 0 },
        { 0.5 * spl, -0.5f, 1, -0.75f },  // halfway between -1 and the coefficient
        { 0.5 * spl, 0.25f, 1, 0.625f },
        { 3 * spl, 0.25f, 3, 0.25f },
        { 0.001, -0.5f, 45, -0.95f },  // 1 ms: ceil(44.1) sections at most, the last at 0.1 sample
    };
    for (const Case& c : cases)
    {
        Phaser plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, kBlk);
        harness.process(noise(2, kBlk), kBlk, { nat_event(Param_AP_DELAY, c.delay), nat_event(Param_AP_COEF, c.coef) });
        const PhasedVoice& voice = plugin.use_voice(0);
        // The chain length is checked first; the last coefficient only when there is a section.
        ASSERT_EQ(voice.get_chain_length(), c.sections) << c.delay;
        if (c.sections > 0)
        {
            EXPECT_NEAR(voice.get_chain_coef(c.sections - 1), c.last_coef, 1e-3f) << c.delay;
        }
    }
}

TEST(Phaser, MinimumQLeavesTheBandPassOff)
{
    ondrix_test::FlushDenormals ftz;
    const Signal in = noise(2);
    // The defaults already use Q 0.1, so this run is the band-pass-off reference.
    const Signal plain = run({}, in, 2);
    // Even with the band-pass frequency moved to 3000 Hz, Q 0.1 must give identical output, while
    // 0.101 must change it, so the switch sits exactly at 0.1.
    EXPECT_EQ(run({ nat_event(Param_BPF_FREQ, 3000), nat_event(Param_BPF_Q, 0.1) }, in, 2), plain);
    EXPECT_NE(run({ nat_event(Param_BPF_FREQ, 3000), nat_event(Param_BPF_Q, 0.101) }, in, 2), plain);
}

} // namespace ondrix_test::phaser_test
