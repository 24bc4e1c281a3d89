// The broadband noise reducer: a flat bank when no band acts, bands that
// close in silence and open at 20 times their threshold, its latency,
// channels and descriptor.
#include "dsp/effects/nzbl/VivizOdadud.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"
#include "fstb/def.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

namespace ondrix_test::viviz_odadud_test
{
using namespace mfx::pi::nzbl;
using mfx::piapi::EventTs;

namespace
{

constexpr auto nat_event = &nat_event_for<VivizOdadudDesc>;

struct VivizOdadudTraits
{
    using Plugin = VivizOdadud;
    using Desc = VivizOdadudDesc;
    // Envelopes run in 64-sample pieces from each block's start.
    static constexpr bool BLOCK_INVARIANT = false;

    static std::vector<EventTs> settings()
    {
        return { nat_event(Param_LVL, 1e-3), nat_event(Param_BAND_BASE + 0, 4), nat_event(Param_BAND_BASE + 3, 1),
                 nat_event(Param_BAND_BASE + 4, 16), nat_event(Param_BAND_BASE + 7, 0.5) };
    }
};

// One channel through a bank whose band thresholds are thr_arr.
std::vector<float> run_bank(FilterBankSimd& bank, const std::vector<float>& in, const float (&thr_arr)[8])
{
    double latency = -1;
    bank.reset(kFs, kBlk, latency);
    for (int band = 0; band < 8; ++band)
    {
        bank.set_band_thr(band, thr_arr[band]);
    }
    std::vector<float> out(in.size());
    for (size_t pos = 0; pos < in.size(); pos += kBlk)
    {
        const int len = int(std::min(size_t(kBlk), in.size() - pos));
        bank.process_block(out.data() + pos, in.data() + pos, len);
    }
    return out;
}

double tail_rms(const std::vector<float>& x)
{
    return TestSignal::compute_rms(x, int(x.size()) * 3 / 4);
}

constexpr float kAllOff[8] = {};

using Complex = std::complex<double>;

// Section (m0 + m1 s + m2 s^2) / (1 + 1.0747093 s + s^2) through the exact
// prewarped bilinear transform, at freq.
Complex model_section(double m0, double m2, double fc, double freq)
{
    const double k = 1 / std::tan(fstb::PI * fc / kFs);
    const Complex z_inv = std::polar(1.0, -2 * fstb::PI * freq / kFs);
    const Complex s = k * (1.0 - z_inv) / (1.0 + z_inv);
    return (m0 + m2 * s * s) / (1.0 + 1.0747093 * s + s * s);
}

// Band m: the high-passes of the splits below it, its own low-pass, then
// the low-passes of the splits above it.
double model_bank_gain(double freq)
{
    Complex sum = 0;
    for (int band = 0; band < 8; ++band)
    {
        Complex h = 1;
        for (int split = 0; split < 7; ++split)
        {
            const double fc = 125.0 * (1 << split);
            const bool high = (split < band);
            h *= high ? model_section(0, 1, fc, freq) * model_section(0.65, 1, fc, freq)
                      : model_section(1, 0, fc, freq) * model_section(1, 0.65, fc, freq);
        }
        sum += h;
    }
    return std::abs(sum);
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(VivizOdadud, EffectConformance, ::testing::Types<VivizOdadudTraits>);

TEST(VivizOdadud, ReportsTheBankLatencyAndCopiesTheInputWithEveryBandOff)
{
    struct Case { double fs; int latency; };
    const Case cases[] = { { 44100, 84 }, { 48000, 91 }, { 96000, 183 } };
    for (const Case& c : cases)
    {
        VivizOdadud plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(c.fs, kBlk), c.latency) << c.fs;
        const Signal in = TestSignal::make_noise(2, 500, 3, 0.5f);
        EXPECT_EQ(harness.process(in, kBlk), in) << c.fs;
    }
}

// Without active bands the bank is its crossover tree: compare its steady
// gain with a double-precision model of the same sections and summing.
TEST(VivizOdadud, BankWithoutActiveBandsFollowsItsCrossoverDesign)
{
    const ondrix_test::FlushDenormals flush;
    const auto bank = std::make_unique<FilterBankSimd>();
    for (double freq : { 180.0, 700.0, 1000.0, 3000.0, 12000.0 })
    {
        const Signal in = TestSignal::make_sine(1, 8192, freq, kFs, 0.5f);
        const std::vector<float> out = run_bank(*bank, in[0], kAllOff);
        EXPECT_NEAR(tail_rms(out) / tail_rms(in[0]), model_bank_gain(freq), 0.01) << freq;
    }
}

TEST(VivizOdadud, BandClosesBelowItsThresholdAndOpensAtTwentyTimesIt)
{
    const ondrix_test::FlushDenormals flush;
    const auto bank = std::make_unique<FilterBankSimd>();
    // 700 Hz sits in band 3 (500-1k), well above 20 times 1e-3 there.
    const Signal in = TestSignal::make_sine(1, 16384, 700, kFs, 0.5f);
    const std::vector<float> flat = run_bank(*bank, in[0], kAllOff);

    float open[8] = {};
    open[3] = 1e-3f;
    const std::vector<float> out_open = run_bank(*bank, in[0], open);
    const int beg = int(in[0].size()) / 2;
    for (size_t pos = size_t(beg); pos < flat.size(); ++pos)
    {
        ASSERT_NEAR(out_open[pos], flat[pos], 1e-4f) << pos;
    }
    // The other bands kept their envelopes where the reset left them.
    EXPECT_EQ(bank->use_env(2).get_env(), 0);
    EXPECT_GT(bank->use_env(3).get_env(), 0.04f);

    float closed[8] = {};
    closed[3] = 1;
    const std::vector<float> out_closed = run_bank(*bank, in[0], closed);
    // What remains is the neighbouring bands' share of the sine.
    EXPECT_LT(tail_rms(out_closed) / tail_rms(flat), 0.3);

    // Every band closed in silence-like noise: nothing comes out.
    const float all_closed[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    const Signal noise = TestSignal::make_noise(1, 2048, 5, 1e-3f);
    for (float x : run_bank(*bank, noise[0], all_closed))
    {
        ASSERT_EQ(x, 0.0f);
    }
}

TEST(VivizOdadud, ThirdDestinationCopiesTheFirst)
{
    VivizOdadud plugin;
    EffectHarness harness(plugin, 2, 3);
    harness.reset(kFs, kBlk);
    const Signal in = TestSignal::make_noise(2, 300, 9, 0.3f);
    const Signal out = harness.process(in, kBlk, VivizOdadudTraits::settings());
    EXPECT_EQ(out[2], out[0]);
    EXPECT_NE(out[1], out[0]);
}

TEST(VivizOdadud, DescriptorNamesTheBands)
{
    const VivizOdadudDesc desc;
    ASSERT_EQ(desc.get_nbr_param(mfx::piapi::ParamCateg_GLOBAL), 9);
    const auto& band_3 = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, 3);
    EXPECT_EQ(band_3.get_name(3), "B3L");
    EXPECT_EQ(band_3.get_name(100), "Band 250-500 level");
    EXPECT_NEAR(band_3.conv_nrm_to_nat(0.25), 1.0 / 256, 1e-12);
    EXPECT_NEAR(band_3.conv_nrm_to_nat(1), 16, 1e-9);
    VivizOdadud plugin;
    EXPECT_NEAR(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_LVL, 0), 0.5, 1e-9);
    EXPECT_EQ(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, 1, 0), 0);
}

} // namespace ondrix_test::viviz_odadud_test
