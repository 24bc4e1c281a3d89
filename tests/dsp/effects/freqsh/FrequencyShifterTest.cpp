// The frequency shifter: its knob law, the shift itself, the input
// high-pass, latency, any block length, and a steady oscillator level.
#include "dsp/effects/freqsh/FreqShift.h"
#include "dsp/effects/freqsh/FrequencyShifter.h"
#include "dsp/effects/support/EffectConformance.h"
#include "dsp/effects/support/EffectHarness.h"
#include "dsp/effects/support/EffectNumbers.h"
#include "dsp/effects/support/TestSignal.h"
#include "dsp/support/FlushDenormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ondrix_test::frequency_shifter_test
{
using namespace mfx::pi::freqsh;
using mfx::piapi::EventTs;

namespace
{

EventTs freq_event(double hz)
{
    // Builds a fresh descriptor on each call to convert the shift given in hertz.
    return EffectHarness::make_param_event_nat(FreqShiftDesc(), Param_FREQ, hz);
}

struct FrequencyShifterTraits
{
    using Plugin = FrequencyShifter;
    using Desc = FreqShiftDesc;
    static constexpr bool BLOCK_INVARIANT = true;
    // The oscillator is renormalised, and re-phased after a length that is
    // not a multiple of 4, once per block.
    static constexpr float BLOCK_TOLERANCE = 2e-5f;

    // A downward, non-round shift for the conformance suite.
    static std::vector<EventTs> settings() { return { freq_event(-1234) }; }
};

// Level of x at freq (Hann-windowed DFT), from sample beg on.
double level_at(const std::vector<float>& x, int beg, double freq)
{
    // Window length runs from beg to the end of the signal.
    const int len = int(x.size()) - beg;
    double re = 0;
    double im = 0;
    for (int i = 0; i < len; ++i)
    {
        // Hann window over exactly that length.
        const double win = 0.5 - 0.5 * std::cos(2 * M_PI * i / len);
        const double ph = 2 * M_PI * freq * i / kFs;
        re += win * x[beg + i] * std::cos(ph);
        im += win * x[beg + i] * std::sin(ph);
    }
    // The Hann window's mean of 0.5 and the factor 2 of a one-sided spectrum cancel the 4/len
    // scale, so a sine of amplitude A reads about A.
    return std::sqrt(re * re + im * im) * 4 / len;
}

Signal shift(double hz, const Signal& in)
{
    // A fresh plugin per call, with as many channels as the input.
    FrequencyShifter plugin;
    EffectHarness harness(plugin, int(in.size()), int(in.size()));
    harness.reset(kFs, 64);
    return harness.process(in, 64, { freq_event(hz) });
}

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(FrequencyShifter, EffectConformance, ::testing::Types<FrequencyShifterTraits>);

TEST(FrequencyShifter, KnobRunsLogarithmicallyToFiveKilohertzEachWayAndLinearlyThroughZero)
{
    const FreqShiftDesc desc;
    const mfx::piapi::ParamDescInterface& freq = desc.get_param_info(mfx::piapi::ParamCateg_GLOBAL, Param_FREQ);
    // Pairs of normalised position and shift in hertz; 0.4 and 0.6 mark plus and minus 20 Hz, and
    // 0.2 and 0.8 both reach the geometric mean of 20 and 5000, about 316 Hz.
    const double cases[][2] = { { 0, -5000 }, { 0.2, -5000 * std::sqrt(0.004) }, { 0.4, -20 }, { 0.5, 0 },
                                { 0.6, 20 }, { 0.8, 20 * std::sqrt(250.0) }, { 1, 5000 } };
    for (const auto& c : cases)
    {
        // The tolerance scales with the 5000 Hz range, about 5e-6 Hz.
        EXPECT_NEAR(freq.conv_nrm_to_nat(c[0]), c[1], 1e-9 * 5000) << c[0];
    }
    FrequencyShifter plugin;
    // The default sits at normalised 0.5, a shift of 0 Hz.
    EXPECT_EQ(plugin.get_param_val(mfx::piapi::ParamCateg_GLOBAL, Param_FREQ, 0), 0.5);
}

TEST(FrequencyShifter, MovesASineByTheShiftUpOrDown)
{
    ondrix_test::FlushDenormals flush;
    const Signal in = TestSignal::make_sine(2, 16384, 1000, kFs, 0.5f);
    struct Case { double shift; double wanted; double image; };
    // wanted is 1000 plus the shift and image is 1000 minus it; both, and 1000 Hz itself, are
    // measured from sample 4096 on.
    for (const Case& c : { Case{ 100, 1100, 900 }, Case{ -300, 700, 1300 }, Case{ 2500, 3500, 1500 } })
    {
        const Signal out = shift(c.shift, in);
        for (const std::vector<float>& chn : out)
        {
            EXPECT_NEAR(level_at(chn, 4096, c.wanted), 0.5, 0.01) << c.shift;
            // The image and the original tone must each stay below 1 % of the 0.5 amplitude.
            EXPECT_LT(level_at(chn, 4096, c.image), 0.5 * 0.01) << c.shift;
            EXPECT_LT(level_at(chn, 4096, 1000), 0.5 * 0.01) << c.shift;
        }
    }
}

TEST(FrequencyShifter, DownwardShiftRaisesTheInputHighPassToTheShift)
{
    ondrix_test::FlushDenormals flush;
    // Second-order Butterworth at 1000 Hz: 500 Hz is 12.3 dB down.
    const Signal low = shift(-1000, TestSignal::make_sine(1, 16384, 500, kFs, 0.5f));
    const Signal high = shift(-1000, TestSignal::make_sine(1, 16384, 4000, kFs, 0.5f));
    // Low-tone RMS over high-tone RMS in dB, both measured from sample 4096 on.
    const double ratio_db = 20 * std::log10(TestSignal::compute_rms(low[0], 4096) / TestSignal::compute_rms(high[0], 4096));
    EXPECT_NEAR(ratio_db, -12.3, 0.5);
}

TEST(FrequencyShifter, ReportsTheNetworkDelayAtOneKilohertzAsLatency)
{
    // Latency is 13 samples at 44.1 kHz and 14 at 48 kHz.
    for (auto c : { std::pair<double, int>{ 44100, 13 }, { 48000, 14 } })
    {
        FrequencyShifter plugin;
        EffectHarness harness(plugin);
        EXPECT_EQ(harness.reset(c.first, 64), c.second) << c.first;
    }
}

TEST(FrequencyShifter, BlocksNotAMultipleOfFourWriteOnlyTheirOwnSamples)
{
    // Drives the shifter core directly, without the plugin wrapper.
    mfx::pi::cdsp::FreqShift fs;
    fs.set_sample_freq(kFs, 64);
    fs.set_freq(300);
    // The same instance goes through every length in turn, so its state carries across the calls.
    for (int len : { 1, 2, 3, 5, 63 })
    {
        std::vector<float> src(len, 0.25f);
        // Four extra samples past len hold 99 as a sentinel; a block length that is not a multiple
        // of 4 must not spill into them.
        std::vector<float> dst(len + 4, 99.0f);
        const float* src_arr[1] = { src.data() };
        float* dst_arr[1] = { dst.data() };
        fs.process_block(dst_arr, src_arr, 1, len);
        for (int i = len; i < len + 4; ++i)
        {
            EXPECT_EQ(dst[i], 99.0f) << len;
        }
    }
}

TEST(FrequencyShifter, OscillatorHoldsItsLevelOverTenMinutesAtTheLargestShift)
{
    ondrix_test::FlushDenormals flush;
    const std::vector<float> sine = TestSignal::make_sine(1, 8192, 1000, kFs, 0.5f)[0];
    // Runs the oscillator alone for nbr_spl samples, in steps of 64, then measures the shifted
    // sine's RMS from sample 4096 on.
    auto level_after = [&](long nbr_spl) {
        mfx::pi::cdsp::FreqShift fs;
        fs.set_sample_freq(kFs, 64);
        fs.set_freq(5000);
        // Without channels only the oscillator runs.
        for (long pos = 0; pos < nbr_spl; pos += 64)
        {
            fs.process_block(nullptr, nullptr, 0, 64);
        }
        std::vector<float> out(sine.size());
        for (std::size_t pos = 0; pos < sine.size(); pos += 64)
        {
            const float* src_arr[1] = { sine.data() + pos };
            float* dst_arr[1] = { out.data() + pos };
            fs.process_block(dst_arr, src_arr, 1, 64);
        }
        return TestSignal::compute_rms(out, 4096);
    };
    // 600 seconds is ten minutes of oscillator time, compared against a fresh instance at 0
    // samples.
    const double drift_db = 20 * std::log10(level_after(long(600 * kFs)) / level_after(0));
    EXPECT_NEAR(drift_db, 0, 0.1);
}

} // namespace ondrix_test::frequency_shifter_test
