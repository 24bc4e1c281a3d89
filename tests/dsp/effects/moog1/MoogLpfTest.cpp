// The Moog ladder effect: oversampling, response modes, modulation paths,
// variants and descriptor.
#include "dsp/effects/moog1/MoogLpf.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrix_test::moog_lpf_test
{
using namespace mfx::pi::moog1;
using mfx::piapi::EventTs;

namespace
{

// The values 0 to 9 are used as Param_MODE values; the descriptor case below shows 9 read as PK.
enum Mode { LP4 = 0, LP2, BP4, BP2, HP4, HP2, N4, N2, N2X, PK };

constexpr auto nat_event = &nat_event_for<MoogLpfDesc>;

struct MoogLpfTraits
{
    using Plugin = MoogLpf;
    using Desc = MoogLpfDesc;
    static constexpr bool BLOCK_INVARIANT = true;

    // The settings put every part to work: the N2X mode, variant 2, resonance, gain compensation,
    // side-chain FM and self FM with its low-pass.
    static std::vector<EventTs> settings()
    {
        return {
            nat_event(Param_MODE, N2X), nat_event(Param_VARIANT, 2),
            nat_event(Param_CUTOFF, 1500), nat_event(Param_RESO, 0.8), nat_event(Param_GAIN_COMP, 0.7),
            nat_event(Param_SC_FM, 1), nat_event(Param_SC_FM_AMP, 2),
            nat_event(Param_SELF_FM, 1), nat_event(Param_SELF_FM_AMP, 0.5), nat_event(Param_SELF_FM_LPF, 300)
        };
    }
};

// Runs one plug-in over a signal, in 64-sample blocks.
Signal run(const Signal& in, const std::vector<EventTs>& events, int nbr_sc = 0)
{
    MoogLpf plugin;
    // nbr_sc extra input channels carry the side chain. The tests append them after the two main
    // channels of the signal.
    EffectHarness harness(plugin, 2, 2, nbr_sc);
    harness.reset(kFs, 64);
    return harness.process(in, 64, events);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(MoogLpf, EffectConformance, ::testing::Types<MoogLpfTraits>);

TEST(MoogLpf, LatencyIsFourSamplesAtCommonRates)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        MoogLpf plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(fs, 64), 4) << fs;
    }
}

TEST(MoogLpf, OversamplersUseTheDesignedHalfBandCoefficients)
{
    const MoogLpf plugin;
    const double coef_42[] = { 0.069335, 0.282592, 0.682403 };
    const double coef_21[] = { 0.077115, 0.265969, 0.482071, 0.665104, 0.796820, 0.884102, 0.941251, 0.982005 };
    for (int i = 0; i < 3; ++i)
    {
        // The coefficients of both oversampling stages must match the listed values to within
        // 6e-7.
        EXPECT_NEAR(MoogLpf::_coef_42[i], coef_42[i], 6e-7) << i;
    }
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(MoogLpf::_coef_21[i], coef_21[i], 6e-7) << i;
    }
}

// At the cutoff each one-pole stage L has the analog response 1 / (1 + j),
// so every mode's gain there follows from its weights: LP2 is L^2, BP2 is
// 2 L (1 - L), N2 is 1 - 2 L + 2 L^2 (a notch), PK the ladder input alone.
TEST(MoogLpf, EachModeHasItsGainAtTheCutoff)
{
    const ondrix_test::FlushDenormals flush;
    struct Case { Mode mode; double gain; };
    const Case cases[] = {
        { LP4, 0.25 }, { LP2, 0.5 }, { BP4, 1 }, { BP2, 1 }, { HP4, 0.25 },
        { HP2, 0.5 }, { N4, 0 }, { N2, 0 }, { N2X, 0.5625 }, { PK, 1 },
    };
    // A 1000 Hz sine at 0.01, with its RMS taken from 2205 on, matching the output measure.
    const Signal in = TestSignal::make_sine(2, 8820, 1000, kFs, 0.01f);
    const double rms_in = TestSignal::compute_rms(in[0], 2205);
    for (const Case& c : cases)
    {
        const Signal out = run(in, { nat_event(Param_MODE, c.mode), nat_event(Param_CUTOFF, 1000) });
        // With L = (1 - j) / 2, |L|^4 gives LP4 its 0.25. For BP2, 2 L (1 - L) = (1 - j)(1 + j) /
        // 2 = 1. For N2, L^2 = -j/2, so 1 - 2L + 2L^2 = 1 - (1 - j) - j = 0.
        EXPECT_NEAR(TestSignal::compute_rms(out[0], 2205) / rms_in, c.gain, 0.01) << c.mode;
        EXPECT_EQ(out[1], out[0]);
    }
}

TEST(MoogLpf, DefaultSettingsPassLowFrequenciesWithInvertedPolarity)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 8820, 200, kFs, 0.01f);
    const Signal out = run(in, {});
    double corr = 0;
    for (int i = 2205; i < 8820; ++i)
    {
        // The input index is shifted by the four samples of latency. A negative sum shows the
        // output is inverted against the input.
        corr += double(out[0][i]) * in[0][i - 4];
    }
    EXPECT_LT(corr, 0);
    EXPECT_NEAR(TestSignal::compute_rms(out[0], 2205) / TestSignal::compute_rms(in[0], 2205), 1, 0.01);
}

TEST(MoogLpf, DcIsRemovedInEveryMode)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_const(2, 22050, 0.01f);
    for (int mode = LP4; mode <= PK; ++mode)
    {
        const Signal out = run(in, { nat_event(Param_MODE, mode), nat_event(Param_CUTOFF, 1000), nat_event(Param_RESO, 0.5) });
        // A 0.01 constant through each of the ten modes must decay below 1e-5 by the last sample.
        EXPECT_LT(std::fabs(out[0].back()), 1e-5) << mode;
    }
}

TEST(MoogLpf, SelfModulationOfZeroDepthSoundsLikeNone)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 4096, 51, 0.2f);
    const std::vector<EventTs> base = { nat_event(Param_CUTOFF, 3000), nat_event(Param_RESO, 0.9) };
    std::vector<EventTs> self_fm = base;
    // Only the self-modulation switch is added, with the depth left at its default, and the output
    // must be identical.
    self_fm.push_back(nat_event(Param_SELF_FM, 1));
    EXPECT_EQ(run(in, self_fm), run(in, base));
}

// The engine gives no side chain: switching the side-chain modulation on
// must neither read past the buffers it was given nor change the sound.
TEST(MoogLpf, MissingSideChainActsAsSilence)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 4096, 53, 0.2f);
    const std::vector<EventTs> sc_on = {
        nat_event(Param_SC_FM, 1), nat_event(Param_SC_FM_AMP, 1), nat_event(Param_CUTOFF, 2000) };

    Signal in_silent_sc = in;
    // Two all-zero channels are appended as a silent side chain. Running with no side-chain
    // channels must match that output exactly.
    in_silent_sc.resize(4, std::vector<float>(4096, 0.0f));
    const Signal out_silent_sc = run(in_silent_sc, sc_on, 2);
    EXPECT_EQ(run(in, sc_on, 0), out_silent_sc);

    Signal in_sc = in;
    const Signal sc = TestSignal::make_sine(2, 4096, 30, kFs, 0.5f);
    in_sc.insert(in_sc.end(), sc.begin(), sc.end());
    // A 30 Hz sine on the side chain must change the sound, so the side-chain path is active at
    // these settings.
    EXPECT_NE(run(in_sc, sc_on, 2), out_silent_sc);
}

// With small signals the flipping feedback shaper acts as the identity, so
// a switch to it mid-stream is seamless only if the ladder state carries
// over; the quantising one does change the sound.
TEST(MoogLpf, VariantSwitchCarriesTheLadderStateOver)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 2048, 57, 0.001f);
    const std::vector<EventTs> settings = { nat_event(Param_CUTOFF, 800), nat_event(Param_RESO, 0.9) };
    const int half = 1024;
    // Both halves use channel 0's noise on both channels. The second call sends only the variant
    // change, so the earlier cutoff and resonance stay in force on the same plug-in.
    auto run_switch = [&](int variant) {
        MoogLpf plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 64);
        const Signal first(2, std::vector<float>(in[0].begin(), in[0].begin() + half));
        const Signal second(2, std::vector<float>(in[0].begin() + half, in[0].end()));
        harness.process(first, 64, settings);
        return harness.process(second, 64, { nat_event(Param_VARIANT, variant) });
    };
    const Signal out_std = run_switch(0);
    EXPECT_EQ(run_switch(2), out_std);
    // Variant 2 must match no switch exactly, and variant 1 must differ.
    EXPECT_NE(run_switch(1), out_std);
}

TEST(MoogLpfDesc, TellsIdentityAndShowsValues)
{
    MoogLpfDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "moog1");
    EXPECT_EQ(info._name_list, "Moog filter\nMoog flt\nMoogF");
    EXPECT_EQ(info._tag_list, std::vector<std::string> { "eq:filter" });
    int nbr_i = 0;
    int nbr_o = 0;
    // nbr_s starts at -1 so the check also fails if the call leaves it unset. 210 means 2 inputs,
    // 1 output and 0 side-chain inputs.
    int nbr_s = -1;
    desc.get_nbr_io(nbr_i, nbr_o, nbr_s);
    EXPECT_EQ(nbr_i * 100 + nbr_o * 10 + nbr_s, 210);
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    struct Case { int index; double nrm; double nat; const char* text; };
    // Side-chain depth 0.5 reads as 20 log10(0.5) = -6.0 dB and 10 as +20.0. Resonance above 1 is
    // shown as a percentage over 100.
    const Case cases[] = {
        { Param_MODE, 1, 9, "PK" },
        { Param_VARIANT, 0.5, 1, "Quantize" },
        { Param_CUTOFF, 1, 20480, "20480.0" },
        { Param_RESO, 0.45, 0.9, " 90.0" },
        { Param_RESO, 0.75, 1.05, "105.0" },
        { Param_SC_FM_AMP, 0.25, 0.5, " -6.0" },
        { Param_SC_FM_AMP, 1, 10, "+20.0" },
        { Param_SELF_FM_AMP, 0.75, 10, "+20.0" },
        { Param_SELF_FM_LPF, 0, 20, "   20" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_NEAR(param.conv_nrm_to_nat(c.nrm), c.nat, 1e-9 * c.nat) << c.index;
        EXPECT_EQ(param.conv_nat_to_str(c.nat, 0), c.text) << c.index;
    }
}

// Stereo runs both ladders in one loop; one channel alone runs the plain
// one-channel ladder, and so does stereo made to run one ladder at a time.
// Each stereo channel must carry that channel's bits.
TEST(MoogLpf, StereoGivesEachChannelsOneChannelBits)
{
    const ondrix_test::FlushDenormals flush;
    std::vector<int> blocks;
    int len = 0;
    // Eight repeats of the five sizes give 8 * 1225 = 9800 samples. Their uneven sizes put block
    // edges at many positions.
    for (int i = 0; i < 8; ++i)
    {
        for (int blk : { 512, 100, 37, 64, 512 })
        {
            blocks.push_back(blk);
            len += blk;
        }
    }
    const Signal in = TestSignal::make_noise(2, len, 61, 0.6f);
    const Signal sc = TestSignal::make_sine(2, len, 3, kFs, 0.8f);
    struct Case { const char* name; std::vector<EventTs> events; };
    const Case cases[] = {
        { "LP4", { nat_event(Param_CUTOFF, 700), nat_event(Param_RESO, 1.1) } },
        { "LP4 quantised", { nat_event(Param_VARIANT, 1), nat_event(Param_CUTOFF, 2500), nat_event(Param_RESO, 0.8) } },
        { "LP4 flipped, side-chain FM", { nat_event(Param_VARIANT, 2), nat_event(Param_CUTOFF, 1200),
                                          nat_event(Param_SC_FM, 1), nat_event(Param_SC_FM_AMP, 2) } },
        { "N2X self FM", { nat_event(Param_MODE, N2X), nat_event(Param_SELF_FM, 1),
                           nat_event(Param_SELF_FM_AMP, 0.5) } },
    };
    for (const Case& c : cases)
    {
        MoogLpf stereo;
        EffectHarness harness(stereo, 2, 2, 2);
        // The maximum block size given to reset is 512, the largest size in the list.
        harness.reset(kFs, 512);
        Signal in_sc = in;
        in_sc.insert(in_sc.end(), sc.begin(), sc.end());
        const Signal out = harness.process_blocks(in_sc, blocks, c.events);
        MoogLpf one_at_a_time(true);
        EffectHarness one_harness(one_at_a_time, 2, 2, 2);
        one_harness.reset(kFs, 512);
        // Stereo in one loop must equal stereo run one ladder at a time, on all output channels.
        EXPECT_EQ(out, one_harness.process_blocks(in_sc, blocks, c.events)) << c.name;
        for (int chn = 0; chn < 2; ++chn)
        {
            MoogLpf mono;
            EffectHarness mono_harness(mono, 1, 1, 1);
            mono_harness.reset(kFs, 512);
            // The mono plug-in gets that channel's input plus that channel's side chain as its two
            // channels, with the same blocks and events.
            const Signal out_mono = mono_harness.process_blocks({ in[chn], sc[chn] }, blocks, c.events);
            EXPECT_EQ(out[chn], out_mono[0]) << c.name << ", channel " << chn;
        }
    }
}

} // namespace ondrix_test::moog_lpf_test
