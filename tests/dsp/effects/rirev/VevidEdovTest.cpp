// The modelled vibrato: lamp and photocell, output matrix, stereo LFOs,
// and its block ramp.
#include "dsp/effects/rirev/BlockRamp.h"
#include "dsp/effects/rirev/VevidEdov.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/EffectRuns.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "fstb/AllocAlign.h"
#include "mfx/piapi/ProcInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ondrix_test::vevid_edov_test
{
using namespace mfx::pi::rirev;
using mfx::piapi::EventTs;

namespace
{

// Shorthand so each test writes nat_event(Param_..., value) for this plug-in's descriptor instead
// of naming the template each time.
constexpr auto nat_event = &nat_event_for<VevidEdovDesc>;

// Traits for the typed EffectConformance suite instantiated below: the flags choose which shared
// checks apply, and settings() gives one configuration that moves speed, width, depth, mix,
// feedback, stereo difference, crossmix and pan together.
struct VevidEdovTraits
{
    using Plugin = VevidEdov;
    using Desc = VevidEdovDesc;
    static constexpr bool BLOCK_INVARIANT = false;
    static constexpr bool DESTINATIONS_APART = true;
    static constexpr bool LFO_RUNS_ON = true;
    static constexpr bool FIRST_BLOCK_GLIDES = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_SPEED, 4), nat_event(Param_WIDTH, 0.9), nat_event(Param_DEPTH, 0.4),
                 nat_event(Param_MIX, 0.7), nat_event(Param_FDBK, 0.5), nat_event(Param_STEREO_DIFF, 0.3),
                 nat_event(Param_CROSSMIX, 0.2), nat_event(Param_PAN, -0.3) };
    }
};

// Each call builds a fresh plug-in, resets it at kFs for 64-sample blocks and feeds `in` in blocks
// of 64 with `settings` as events, so two runs on the same input differ only through their
// settings; denormals stay flushed for the whole call.
Signal run(const std::vector<EventTs>& settings, const Signal& in)
{
    ondrix_test::FlushDenormals flush;
    VevidEdov plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, 64);
    return harness.process(in, 64, settings);
}

// Largest difference between the output and itself one period later.
double drift_over_a_period(const std::vector<float>& x, int period, int beg)
{
    // A periodic input through an unmodulated path repeats after one period, so the result stays
    // near 0; any modulation makes samples one period apart disagree. Starting at beg skips the
    // start-up, and if beg + period reaches the end the loop never runs and 0 is returned.
    double diff = 0;
    for (std::size_t i = beg; i + period < x.size(); ++i)
    {
        diff = std::max(diff, double(std::fabs(x[i + period] - x[i])));
    }
    return diff;
}

// The same, with the settings applied before a second reset, so that
// nothing glides into them in the first block.
constexpr auto run_settled = &run_settled_for<VevidEdov>;

using AlignedBuffer = std::vector<float, fstb::AllocAlign<float, 16>>;

// One VevidEdov fed block by block through buffers the test chooses: the
// sources are the destinations (in place), or apart from them.
struct DirectRig
{
    // Every process call hands the plug-in exactly this many samples, matching the block size
    // given to reset.
    static constexpr int kBlock = 64;

    // Destinations are filled with 7.0 up front, so a destination the plug-in never writes still
    // reads as all sevens after any number of blocks; the latency reported by reset is not used
    // here.
    explicit DirectRig(int nbr_dst) : dst(std::size_t(nbr_dst), AlignedBuffer(kBlock, 7.0f))
    {
        int latency = 0;
        plugin.reset(kFs, kBlock, latency);
    }

    // The block of `in` starting at pos, processed in place or not.
    void process(const Signal& in, int pos, bool in_place, const std::vector<EventTs>& events)
    {
        std::vector<float*> dst_ptr;
        std::vector<const float*> src_ptr;
        for (std::size_t c = 0; c < dst.size(); ++c)
        {
            dst_ptr.push_back(dst[c].data());
            // Only the first two destinations get a source; the block is copied into the
            // destination itself when processing in place, else into the separate source buffer,
            // so both rigs see the same samples.
            if (c < 2)
            {
                std::copy_n(in[c].begin() + pos, kBlock, in_place ? dst[c].begin() : src[c].begin());
                src_ptr.push_back(in_place ? dst[c].data() : src[c].data());
            }
        }
        // The pointers refer into `events`, which outlives the synchronous process_block call
        // below.
        std::vector<const EventTs*> event_ptr;
        for (const EventTs& e : events)
            event_ptr.push_back(&e);
        mfx::piapi::ProcInfo proc;
        proc._dst_buf_arr = dst_ptr.data();
        proc._src_buf_arr = src_ptr.data();
        // The destination count follows the rig (2 or 3) while the source count stays 2, which is
        // how a third destination with no matching source is produced.
        proc._dst_chn_count = int(dst.size());
        proc._src_chn_count = 2;
        proc._spl_count = kBlock;
        proc._event_arr = event_ptr.data();
        proc._event_count = int(event_ptr.size());
        plugin.process_block(proc);
    }

    VevidEdov plugin;
    std::vector<AlignedBuffer> dst;
    std::array<AlignedBuffer, 2> src { AlignedBuffer(kBlock), AlignedBuffer(kBlock) };
};

} // namespace

// Three rigs get the same blocks, with the settings sent only with the first block: in-place
// output must equal separate-buffer output bit for bit, and a third destination must keep its
// sevens on every block.
TEST(VevidEdov, InPlaceGivesWhatSeparateBuffersGiveAndAThirdDestinationIsLeftAlone)
{
    ondrix_test::FlushDenormals flush;
    const std::vector<EventTs> settings = { nat_event(Param_MIX, 0.6), nat_event(Param_DEPTH, 0.4),
                                            nat_event(Param_WIDTH, 0.9), nat_event(Param_FDBK, 0.5) };
    const Signal in = TestSignal::make_noise(2, 16 * DirectRig::kBlock, 3, 0.5f);
    DirectRig apart(2);
    DirectRig in_place(2);
    DirectRig three(3);
    for (int pos = 0; pos < int(in[0].size()); pos += DirectRig::kBlock)
    {
        const std::vector<EventTs> events = pos == 0 ? settings : std::vector<EventTs>();
        apart.process(in, pos, false, events);
        in_place.process(in, pos, true, events);
        three.process(in, pos, false, events);
        for (int c = 0; c < 2; ++c)
        {
            ASSERT_EQ(in_place.dst[c], apart.dst[c]) << "channel " << c << " at " << pos;
            ASSERT_EQ(three.dst[c], apart.dst[c]) << "channel " << c << " at " << pos;
        }
        ASSERT_EQ(three.dst[2], AlignedBuffer(DirectRig::kBlock, 7.0f)) << "at " << pos;
    }
    // The last output block differing from the last input block shows the wet path is active, so
    // the equalities above compare processed audio and not a pass-through.
    EXPECT_NE(apart.dst[0], AlignedBuffer(in[0].end() - DirectRig::kBlock, in[0].end())) << "the effect is heard";
}

INSTANTIATE_TYPED_TEST_SUITE_P(VevidEdov, EffectConformance, ::testing::Types<VevidEdovTraits>);

TEST(VevidEdov, DarkLampKeepsTheResistanceHighAndTheOutputUnmodulated)
{
    // The static model pieces at their ends: a dark lamp gives a resistance near 500e3 and no
    // transistor output, and lamp_curve maps 0 to 0 and 1 to 1.
    EXPECT_NEAR(VevidEdov::compute_resistance(0), 500e3, 1e3);
    EXPECT_FLOAT_EQ(VevidEdov::lamp_curve(0), 0);
    EXPECT_FLOAT_EQ(VevidEdov::lamp_curve(1), 1);
    EXPECT_NEAR(VevidEdov::transistor(0), 0, 1e-6);

    // A 441 Hz sine: 100 samples per period
    const Signal in = TestSignal::make_sine(2, 8192, 441, kFs, 0.3f);
    const std::vector<EventTs> still = { nat_event(Param_WIDTH, 0), nat_event(Param_DEPTH, 0),
                                         nat_event(Param_SPEED, 5), nat_event(Param_MIX, 1) };
    // 100 samples per period: with width and depth at 0 the output from sample 4096 on repeats
    // within 1e-4, while width 1 and depth 0.3 make it drift by more than 0.01.
    EXPECT_LT(drift_over_a_period(run(still, in)[0], 100, 4096), 1e-4);
    const std::vector<EventTs> moving = { nat_event(Param_WIDTH, 1), nat_event(Param_DEPTH, 0.3),
                                          nat_event(Param_SPEED, 5), nat_event(Param_MIX, 1) };
    EXPECT_GT(drift_over_a_period(run(moving, in)[0], 100, 4096), 1e-2);
}

TEST(VevidEdov, PanningWeighsTheWetChannels)
{
    // Centre leaves both wet channels at unity; hard right mutes the left and raises the right to
    // 16/11, about 1.4545, and hard left mirrors it.
    EXPECT_FLOAT_EQ(VevidEdov::pan_gain_l(0), 1);
    EXPECT_FLOAT_EQ(VevidEdov::pan_gain_r(0), 1);
    EXPECT_NEAR(VevidEdov::pan_gain_l(1), 0, 1e-6);
    EXPECT_FLOAT_EQ(VevidEdov::pan_gain_r(1), 16.0f / 11);
    EXPECT_FLOAT_EQ(VevidEdov::pan_gain_l(-1), 16.0f / 11);

    const Signal in = TestSignal::make_noise(2, 1024, 3, 0.5f);
    // Mix at 1 leaves only the wet signal, so the output checks below compare pan gains directly:
    // hard right must silence the left and scale the centre's right by 16/11.
    const Signal centre = run_settled({ nat_event(Param_MIX, 1) }, in);
    const Signal right = run_settled({ nat_event(Param_MIX, 1), nat_event(Param_PAN, 1) }, in);
    for (std::size_t i = 0; i < in[0].size(); ++i)
    {
        ASSERT_NEAR(right[0][i], 0, 1e-6) << i;
        ASSERT_NEAR(right[1][i], centre[1][i] * 16 / 11, 1e-5) << i;
    }
}

TEST(VevidEdov, CrossmixMinusOneSwapsAndInvertsTheWetChannels)
{
    const Signal in = TestSignal::make_noise(2, 1024, 5, 0.5f);
    const Signal straight = run_settled({ nat_event(Param_MIX, 1) }, in);
    // Crossmix at -1 must give left = -(straight right) and right = -(straight left) sample by
    // sample, within 1e-6.
    const Signal crossed = run_settled({ nat_event(Param_MIX, 1), nat_event(Param_CROSSMIX, -1) }, in);
    for (std::size_t i = 0; i < in[0].size(); ++i)
    {
        ASSERT_NEAR(crossed[0][i], -straight[1][i], 1e-6) << i;
        ASSERT_NEAR(crossed[1][i], -straight[0][i], 1e-6) << i;
    }
}

TEST(VevidEdov, MixZeroIsExactlyDry)
{
    const Signal in = TestSignal::make_noise(2, 1024, 7, 0.5f);
    // Even with feedback at 0.9, mix 0 must return the input bit for bit.
    EXPECT_EQ(run_settled({ nat_event(Param_MIX, 0), nat_event(Param_FDBK, 0.9) }, in), in);
}

TEST(VevidEdov, StereoDifferenceSetsTheRightLfoPhase)
{
    const Signal mono = TestSignal::make_noise(1, 8192, 9, 0.5f);
    const Signal in = { mono[0], mono[0] };
    // Both channels carry the same noise, so any difference between them comes from the right
    // LFO's phase offset alone.
    auto with_diff = [&](double diff) {
        return run_settled({ nat_event(Param_STEREO_DIFF, diff), nat_event(Param_MIX, 1), nat_event(Param_SPEED, 7),
                     nat_event(Param_WIDTH, 1) }, in);
    };
    const Signal zero = with_diff(0);
    EXPECT_EQ(zero[0], zero[1]);
    const Signal plus = with_diff(0.5);
    const Signal minus = with_diff(-0.5);
    EXPECT_NE(plus[0], plus[1]);
    for (std::size_t i = 0; i < mono[0].size(); ++i)
    {
        // Offsets of +0.5 and -0.5 give the same right channel, so a half-period shift either way
        // lands on the same LFO phase; the left channel is not compared here.
        ASSERT_NEAR(plus[1][i], minus[1][i], 1e-6) << i;
    }
}

TEST(VevidEdov, DescriptorTextsAndDefaults)
{
    const VevidEdovDesc desc;
    const auto& param = [&](int index) -> const mfx::piapi::ParamDescInterface& {
        return desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, index);
    };
    // Normalised value to natural value to display text, with at most 100 characters, as the host
    // would show it.
    auto text = [&](int index, double nrm) { return param(index).conv_nat_to_str(param(index).conv_nrm_to_nat(nrm), 100); };
    EXPECT_EQ(text(Param_FDBK, 0), " -99.5");
    EXPECT_EQ(text(Param_PAN, 0.5), "Mid");
    EXPECT_EQ(text(Param_PAN, 0), "L100");
    EXPECT_EQ(text(Param_STEREO_DIFF, 0.5), "  +0");
    EXPECT_EQ(text(Param_LFO + mfx::pi::common::LfoParam_WAVEFORM, 0.5), "Parabola");
    // The global category holds 19 parameters, the LFO block included through the Param_LFO
    // offset.
    EXPECT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 19);

    VevidEdov plugin;
    // The plug-in's initial normalised stereo difference, converted back to natural units, must
    // read 0.25.
    EXPECT_NEAR(param(Param_STEREO_DIFF).conv_nrm_to_nat(
        plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_STEREO_DIFF, 0)), 0.25, 1e-9);
}

TEST(BlockRamp, GlidesOverItsLengthAndRetimesWhenTheLengthChanges)
{
    // From 0 towards 1: a value of 0.25 after 16 samples puts the step at 1/64 per sample, and
    // get_beg gives the value where the advanced stretch began.
    BlockRamp ramp;
    ramp.set_target(1);
    ramp.advance(16);
    EXPECT_FLOAT_EQ(ramp.get_beg(), 0);
    EXPECT_FLOAT_EQ(ramp.get_cur(), 0.25f);

    // The rest of the way, now over 8 samples
    ramp.set_length(8);
    EXPECT_FLOAT_EQ(ramp.get_step(), 0.75f / 8);
    ramp.advance(4);
    EXPECT_FLOAT_EQ(ramp.get_cur(), 0.625f);
    EXPECT_TRUE(ramp.is_running());
    ramp.advance(4);
    // Reaching the target stops the ramp and zeroes its step.
    EXPECT_FLOAT_EQ(ramp.get_cur(), 1);
    EXPECT_FALSE(ramp.is_running());
    EXPECT_FLOAT_EQ(ramp.get_step(), 0);

    // A finished ramp keeps its value through a length change.
    ramp.set_length(32);
    ramp.advance(32);
    EXPECT_FLOAT_EQ(ramp.get_beg(), 1);
    EXPECT_FLOAT_EQ(ramp.get_cur(), 1);

    // jump_to sets the value at once with no glide, so advancing leaves it at -2.
    ramp.jump_to(-2);
    ramp.advance(10);
    EXPECT_FLOAT_EQ(ramp.get_cur(), -2);
}

} // namespace ondrix_test::vevid_edov_test
