// The diode clipper: latency, circuit constants, level law, offset
// removal, the omega solution and the pre-clipper's corner corrections.
#include "dsp/effects/dclip/DiodeCircuit.h"
#include "dsp/effects/dclip/DiodeClipper.h"
#include "dsp/effects/dclip/PreClipper.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace ondrix_test::diode_clipper_test
{
using namespace mfx::pi::dclip;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<DiodeClipperDesc>;

struct DiodeClipperTraits
{
    using Plugin = DiodeClipper;
    using Desc = DiodeClipperDesc;
    // The gain glides over each block.
    static constexpr bool BLOCK_INVARIANT = false;
    // The pre-clipper's rings and pending corners survive resets and clear
    // requests: they hold signal already clipped.
    static constexpr bool KEEPS_HISTORY = true;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_GAIN, 30), nat_event(Param_CUTOFF, 3000),
                 nat_event(Param_SHAPE, Shape_ASYM_SOFT), nat_event(Param_PRECLIP, 2) };
    }
};

Signal run(const std::vector<EventTs>& settings, const Signal& in)
{
    DiodeClipper plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    return harness.process(in, kBlk, settings);
}

// w + ln w = z by Newton's method in double precision
double omega_ref(double z)
{
    double w = (z > 1) ? z - std::log(z) : std::exp(z);
    for (int i = 0; i < 50; ++i)
    {
        w -= (w + std::log(w) - z) / (1 + 1 / w);
    }
    return w;
}

// Amplitude of the partial at freq from sample beg to the end, which holds
// whole periods of it
double get_partial(const std::vector<float>& x, int beg, double freq)
{
    double re = 0;
    double im = 0;
    for (std::size_t i = beg; i < x.size(); ++i)
    {
        const double ph = 2 * 3.14159265358979 * freq * double(i) / kFs;
        re += x[i] * std::cos(ph);
        im += x[i] * std::sin(ph);
    }
    return 2 * std::hypot(re, im) / double(x.size() - beg);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DiodeClipper, EffectConformance, ::testing::Types<DiodeClipperTraits>);

TEST(DiodeClipper, LatencyIsFiveSamples)
{
    for (double fs : { 44100.0, 48000.0 })
    {
        DiodeClipper plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(fs, kBlk), 5) << fs;
    }
}

TEST(DiodeClipper, CutoffSetsTheCapacitance)
{
    DiodeClipper plugin;
    EffectHarness harness(plugin);
    harness.reset(kFs, kBlk);
    EXPECT_NEAR(plugin.get_capacitance(0), 3.532e-9, 0.001e-9);
    harness.process(TestSignal::make_const(2, kBlk, 0), kBlk, { nat_event(Param_CUTOFF, 1000) });
    EXPECT_NEAR(plugin.get_capacitance(1), 1 / (2200 * 2 * 3.14159265 * 1000), 1e-12);
}

// Small signals stay below the diodes' knee: the circuit is a plain
// low-pass there, and the output scale makes the level gain x input above
// 0 dB and the input's own below.
TEST(DiodeClipper, SmallSignalsKeepTheirLevelBelowZeroDecibelsOfGain)
{
    const ondrix_test::FlushDenormals flush;
    for (double gain : { 0.1, 0.5, 1.0, 10.0 })
    {
        const float amp = float(0.001 / std::max(gain, 1.0));
        const Signal in = TestSignal::make_sine(2, 8192, 220, kFs, amp);
        const Signal out = run({ nat_event(Param_GAIN, gain) }, in);
        const double ratio = TestSignal::compute_rms(out[0], 4096) / TestSignal::compute_rms(in[0], 4096);
        EXPECT_NEAR(ratio, std::max(gain, 1.0), std::max(gain, 1.0) * 0.01) << gain;
    }
}

TEST(DiodeClipper, AsymmetricShapesLeaveNoOffset)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 44100, 110, kFs, 0.5f);
    for (int shape : { Shape_ASYM_HARD, Shape_ASYM_SOFT })
    {
        const Signal out = run({ nat_event(Param_GAIN, 100), nat_event(Param_SHAPE, shape) }, in);
        const auto tail_beg = out[0].begin() + 22050;
        const float top = *std::max_element(tail_beg, out[0].end());
        const float bottom = *std::min_element(tail_beg, out[0].end());
        EXPECT_GT(get_partial(out[0], 22050, 220), 0.002 * (top - bottom)) << "no even partial: not asymmetric";
        EXPECT_LT(std::fabs(TestSignal::compute_mean(out[0], 22050)), 0.002 * (top - bottom)) << shape;
    }
}

// Blocks longer than 64 samples run in chunks of 64; once the gain has
// settled, the block length makes no difference.
TEST(DiodeClipper, SteadyGainGivesTheSameOutputWhateverTheBlockLength)
{
    const ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_noise(2, 2048, 79, 0.5f);
    const std::vector<EventTs> settings = { nat_event(Param_GAIN, 50), nat_event(Param_PRECLIP, 3) };
    Signal out[2];
    const int len[2] = { 64, 500 };
    for (int k = 0; k < 2; ++k)
    {
        DiodeClipper plugin;
        EffectHarness harness(plugin);
        harness.reset(kFs, 512);
        harness.process(TestSignal::make_const(2, 512, 0), 512, settings);
        out[k] = harness.process(in, len[k]);
    }
    EXPECT_EQ(out[0], out[1]);
}

TEST(DiodeClipper, SilenceGivesSilence)
{
    const ondrix_test::FlushDenormals flush;
    const Signal out = run({ nat_event(Param_GAIN, 1000), nat_event(Param_SHAPE, Shape_ASYM_HARD) },
                           TestSignal::make_const(2, 4096, 0));
    EXPECT_LT(TestSignal::compute_rms(out[0], 2048), 1e-6);
}

// A used plug-in's clear request leaves the pre-clipper's delayed samples
// in place: its output differs from a fresh plug-in's.
TEST(DiodeClipper, ClearKeepsThePreClipperHistory)
{
    const ondrix_test::FlushDenormals flush;
    const auto clear = EffectHarness::make_reset_event(false, true);
    const Signal probe = TestSignal::make_noise(2, kBlk, 71, 0.5f);
    DiodeClipper used;
    EffectHarness used_h(used);
    used_h.reset(kFs, kBlk);
    used_h.process(TestSignal::make_noise(2, 1024, 73, 0.5f), kBlk);
    DiodeClipper fresh;
    EffectHarness fresh_h(fresh);
    fresh_h.reset(kFs, kBlk);
    EXPECT_NE(used_h.process(probe, kBlk, { clear }), fresh_h.process(probe, kBlk, { clear }));
}

// One Newton step from a cubic guess: within 1 % where the diode conducts
// well, within 5 % in the knee and below it.
TEST(DiodeCircuit, OmegaFollowsTheReferenceOverItsRange)
{
    for (double z = -10; z <= 50; z += 0.125)
    {
        const double ref = omega_ref(z);
        const double tol = (z < 0) ? 0.05 : 0.01;
        EXPECT_NEAR(DiodeCircuit::omega(float(z)), ref, tol * ref) << z;
    }
}

// Inputs 0, 0.5, 1.5, 3 cross the level 1 on the parabola centred on 1.5
// at t = -0.4384, a corner 0.5616 after the sample of 0.5; the four
// outputs around it get the residuals scaled by the slope there.
TEST(PreClipper, CornerGetsTheFourPolyBlampResiduals)
{
    PreClipper clipper;
    clipper.set_level(1);
    float buf[] = { 0, 0.5f, 1.5f, 3, 3, 3, 3 };
    clipper.process_block(buf, 7);

    const double a = 0.25;
    const double b = 1.25;
    const double t = (std::sqrt(b * b - 4 * a * 0.5) - b) / (2 * a);
    const double d = t + 1;
    const double slope = 2 * a * t + b;
    const double r0 = std::pow(d, 5) / 120;
    const double r1 = -std::pow(d, 5) / 40 + std::pow(d, 4) / 24 + d * d * d / 12 + d * d / 12 + d / 24 + 1.0 / 120;
    const double r2 = std::pow(d, 5) / 40 - std::pow(d, 4) / 12 + d * d / 3 - d / 2 + 7.0 / 30;
    const double r3 = -std::pow(d, 5) / 120 + std::pow(d, 4) / 24 - d * d * d / 12 + d * d / 12 - d / 24 + 1.0 / 120;
    const double expected[] = { 0, 0, 0, 0 - slope * r3, 0.5 - slope * r2, 1 - slope * r1, 1 - slope * r0 };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_NEAR(buf[i], expected[i], 1e-5) << i;
    }
}

TEST(PreClipper, WithoutCornersOnlyDelaysByThreeSamples)
{
    PreClipper clipper;
    clipper.set_level(100);
    const Signal in = TestSignal::make_sine(1, 256, 1000, kFs, 0.9f);
    std::vector<float> buf = in[0];
    clipper.process_block(buf.data(), 256);
    for (int i = PreClipper::DELAY; i < 256; ++i)
    {
        ASSERT_EQ(buf[i], in[0][i - PreClipper::DELAY]) << i;
    }
}

TEST(DiodeClipperDesc, TellsIdentityAndShowsValues)
{
    DiodeClipperDesc desc;
    const mfx::piapi::PluginDescInfo info = desc.get_info();
    EXPECT_EQ(info._unique_id, "dclip");
    EXPECT_EQ(info._name_list, "Diode clipper\nDiode clip\nD. clip\nDClip");
    EXPECT_EQ(info._tag_list, (std::vector<std::string> { "distortion", "amp-simulator" }));
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), Param_NBR_ELT);

    struct Case { int index; double nrm; const char* text; };
    const Case cases[] = {
        { Param_GAIN, 0, "-20.0" },
        { Param_GAIN, 1, "+60.0" },
        { Param_CUTOFF, 1, "20480" },
        { Param_SHAPE, 1.0 / 3, "Asym-H" },
        { Param_PRECLIP, 1, "+40.0" },
    };
    for (const Case& c : cases)
    {
        const auto& param = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, c.index);
        EXPECT_EQ(param.conv_nat_to_str(param.conv_nrm_to_nat(c.nrm), 0), c.text) << c.index;
    }
    EXPECT_EQ(desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_CUTOFF).get_categ(), 3);
}

} // namespace ondrix_test::diode_clipper_test
