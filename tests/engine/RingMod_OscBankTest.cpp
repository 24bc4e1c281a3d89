// The Ring/Amp Mod oscillator bank: the rate-to-pitch law and its log
// table, the wave frames, and the 20 ms fade between waves.
#include "engine/RingMod_OscBank.h"
#include "shapes/fast_Bezier.h"

#include "dsp/support/FlushDenormals.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// One bank is built on first use and shared by the tests that only read its tables and frames; its
// table is static too, so it lasts the whole run.
const RingMod_OscBank& shared_bank()
{
    static const fast_Bezier table;
    static const RingMod_OscBank bank(kRate, table);
    return bank;
}

// Gives a new bank per call, for tests that render and so change players, gains and the selected
// wave.
std::unique_ptr<RingMod_OscBank> fresh_bank()
{
    static const fast_Bezier table;
    return std::make_unique<RingMod_OscBank>(kRate, table);
}

}   // namespace

TEST(RingModOscBank, LogTableHoldsOctavesOfRatesInSteps)
{
    const RingMod_OscBank& bank = shared_bank();
    // Index i stands for rate i / 40 and holds 65536 times log2 of that rate, so entry 20 is rate
    // 0.5, one octave down.
    EXPECT_EQ(bank.get_log_entry(0), -36000.0);
    EXPECT_EQ(bank.get_log_entry(40), 0.0);       // rate 1
    EXPECT_EQ(bank.get_log_entry(80), 65536.0);   // rate 2
    EXPECT_EQ(bank.get_log_entry(20), -65536.0);  // rate 0.5
}

TEST(RingModOscBank, RatesBecomePitchesInSixteenSixteenOctaves)
{
    const RingMod_OscBank& bank = shared_bank();
    struct Case
    {
        double rate;
        int64_t pitch;
    };
    // Pitch counts 65536 per octave, so 128 is 7 octaves. 1023 is just under 10 octaves, about 92
    // below 655360, and from 100 on it is taken from the log and rounded.
    const Case cases[] = {
        { 1.0, 0 },
        { 0.5, -65536 },   // entry 20 exactly: one octave down, at the output rate
        { 2.0, 65536 },
        { 128.0, 7 * 65536 },   // from 100 on: ln, rounded
        { 1023.0, 655268 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bank.get_pitch(c.rate), c.pitch) << c.rate;
    // Between entries: linear, truncated towards zero.
    const double between = 0.25 * bank.get_log_entry(21) + 0.75 * bank.get_log_entry(20);
    // 0.50625 is index 20.25, so the pitch lies a quarter of the way from entry 20 to entry 21.
    EXPECT_EQ(bank.get_pitch(0.50625), static_cast<int64_t>(between));
}

TEST(RingModOscBank, FramesStayWithinUnitRangeAndSquareOneSwitchesAtHalfCycle)
{
    const RingMod_OscBank& bank = shared_bank();
    for (int k = 0; k < RingMod_OscBank::kWaveCount; ++k)
        for (float x : bank.get_frame(k).data)
            ASSERT_TRUE(x >= -1.0f && x <= 1.0f) << "wave " << k;
    // Wave 28 is -1 for samples below 512 and +1 from there on. Pulse 4 switches between samples 3
    // and 4.
    const Frame_for_ring& square = bank.get_frame(28);
    for (int n = 0; n < Frame_for_ring::kLength; ++n)
        ASSERT_EQ(square.data[n], n < 512 ? -1.0f : 1.0f) << n;
    EXPECT_EQ(bank.get_frame(38).data[3], -1.0f);   // Pulse 4
    EXPECT_EQ(bank.get_frame(38).data[4], 1.0f);
    EXPECT_FLOAT_EQ(bank.get_frame(0).data[256], 1.0f);   // Sine 1 peaks a quarter in
    EXPECT_FLOAT_EQ(bank.get_frame(21).data[512], 0.0f);  // Saw 1 crosses zero halfway
}

TEST(RingModOscBank, DrawnWavesAreTheCentredCurveSquaredWithItsSign)
{
    // Shape 13 ("Saw Pro5") starts at y = 0.49832: v = -0.00336.
    const float v = 2.0f * 0.49832f - 1.0f;
    // A drawn sample is sign(v) * v * v with v = 2y - 1. A y just under 0.5 therefore gives a tiny
    // negative value, and y = 0.5 gives exactly zero.
    EXPECT_NEAR(shared_bank().get_frame(27).data[0], -v * v, 1e-7f);
    EXPECT_LT(shared_bank().get_frame(27).data[0], 0.0f);
    // Shape 10 ("Saw MiMo") starts at 0.5: silent.
    EXPECT_EQ(shared_bank().get_frame(24).data[0], 0.0f);
}

TEST(RingModOscBank, RateOneReadsTheFrameOnceEvery1024Samples)
{
    ondrix_test::FlushDenormals flush;
    auto bank = fresh_bank();
    const rsplold::ResamplerFlt& player = bank->get_player(0, 0);
    // At rate 1 the player's pitch is 0. Its position, with 32 fractional bits, moves one frame
    // sample per output sample, so it is 64 << 32 after 64 samples.
    bank->render(1.0, 1.0, 1.0, 0, 0.5f, true, 64);
    EXPECT_EQ(player.get_pitch(), 0);
    EXPECT_EQ(player.get_current_voice().position, int64_t{64} << 32);
    // 43.07 Hz: a sine whose upward zero crossings lie 1024 samples apart.
    int64_t last_crossing = -1;
    // previous carries the last sample across sub-blocks, so a crossing on a block boundary is
    // still seen; n is the index of each block's first sample.
    float previous = bank->get_sum(0)[63];
    for (int64_t n = 64; n < 64 * 40; n += 64)
    {
        bank->render(1.0, 1.0, 1.0, 0, 0.5f, false, 64);
        for (int i = 0; i < 64; ++i)
        {
            const float x = bank->get_sum(0)[i];
            if (previous < 0.0f && x >= 0.0f)
            {
                if (last_crossing >= 0)
                {
                    EXPECT_EQ(n + i - last_crossing, 1024);
                }
                last_crossing = n + i;
            }
            previous = x;
        }
    }
    EXPECT_GE(last_crossing, 1024);
}

TEST(RingModOscBank, AChangedWaveFadesOverTwentyMilliseconds)
{
    auto bank = fresh_bank();
    bank->render(1.0, 1.0, 1.0, 2, 0.5f, true, 64);
    for (int i = 0; i < 14; ++i)   // wave 2 reaches full gain after 882 samples
        bank->render(1.0, 1.0, 1.0, 2, 0.5f, false, 64);
    EXPECT_EQ(bank->get_gain(2), 1.0f);

    int samples = 0;
    bank->render(1.0, 1.0, 1.0, 5, 0.5f, true, 64);
    samples += 64;
    EXPECT_TRUE(bank->is_selected(5));
    EXPECT_FALSE(bank->is_selected(2));
    // 882 samples is 20 ms at 44100 Hz. After one 64-sample block the old wave has fallen by 64 /
    // 882 and the new one has risen by the same amount.
    EXPECT_NEAR(bank->get_gain(2), 1.0f - 64.0f / 882.0f, 1e-5f);
    EXPECT_NEAR(bank->get_gain(5), 64.0f / 882.0f, 1e-5f);
    // Single-sample renders count the rest of the fade, and the assert stops the loop if the gain
    // never reaches 0.
    while (bank->get_gain(2) > 0.0f)
    {
        bank->render(1.0, 1.0, 1.0, 5, 0.5f, false, 1);
        ++samples;
        ASSERT_LT(samples, 1000);
    }
    EXPECT_NEAR(samples, 882, 1);
    EXPECT_EQ(bank->get_gain(5), 1.0f);
}

TEST(RingModOscBank, OnlyTheSelectedWaveTakesANewPitch)
{
    auto bank = fresh_bank();
    bank->render(1.0, 1.0, 1.0, 2, 0.5f, true, 64);
    // Channel pitches are the rate times each channel's ratio: 4 * 1.125 = 4.5 on the left and 4 /
    // 1.125 on the right. Wave 2 is no longer selected and keeps pitch 0 from the first render.
    bank->render(4.0, 1.125, 1.0 / 1.125, 5, 0.0f, true, 64);
    EXPECT_EQ(bank->get_player(2, 0).get_pitch(), 0);
    EXPECT_EQ(bank->get_player(5, 0).get_pitch(), bank->get_pitch(4.5));
    EXPECT_EQ(bank->get_player(5, 1).get_pitch(), bank->get_pitch(4.0 / 1.125));
    // The same rate, fifth argument and wave as the last render report no change; a different
    // fifth argument does.
    EXPECT_FALSE(bank->is_changed(4.0, 0.0f, 5));
    EXPECT_TRUE(bank->is_changed(4.0, 0.1f, 5));
}
