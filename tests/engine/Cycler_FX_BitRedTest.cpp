// The Bit/Samplerate effect: waveshaper choice and ranges, the quantiser's
// near square wave at Bit 0, the hold cadence of Sample, and finite output
// for NaN and huge inputs.
#include "engine/Cycler_FX_BitRed.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ondrix_test;

namespace
{

// Checks the Bit/Samplerate effect in two ways: through a SlotHarness fixture that sets its Bit,
// Sample, WS and Level knobs and runs sub-blocks with the same signal on both channels, and by
// calling the static helpers Process_Math, decode_shaper and get_hold_period directly. SetUp
// switches the slot On at full wet and runs silence before any test starts. Each test then calls
// configure to pick its stages and works its expected values from a step count h or a hold period.
constexpr int kBitRed = 8;

// A Bit/Samplerate slot at full wet, every stage off and Level 1 until a
// test sets them; the On fade-in has finished.
class BitRedSlot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Bit 1, Sample 1 and WS 0 are the settings that the first test shows leave the signal
        // changed only by Level; decode_shaper maps WS 0 to type 0.
        configure(1.0f, 1.0f, 0.0f, 1.0f);
        harness.set(Cycler_FX_BitRed::kDryWet, 1.0f);
        harness.set(Cycler_FX_BitRed::kOn, 1.0f);
        // Four silent sub-blocks let the On fade-in end, so the exact comparisons that follow are
        // not taken while it is ramping.
        for (int b = 0; b < 4; ++b)
            run(std::vector<float>(kBlock, 0.0f));
    }

    void configure(float bit, float sample, float ws, float level)
    {
        harness.set(Cycler_FX_BitRed::kBit, bit);
        harness.set(Cycler_FX_BitRed::kSample, sample);
        harness.set(Cycler_FX_BitRed::kWS, ws);
        harness.set(Cycler_FX_BitRed::kLevel, level);
    }

    // One sub-block of the same signal on both channels; returns the left output.
    std::vector<float> run(const std::vector<float>& input)
    {
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        return left;
    }

    SlotHarness harness{kBitRed};
};

// Runs Process_Math in place on one sample so the formula table can check single values. The type
// is passed through as given, including types that have no formula.
float shape_one(float x, int type)
{
    Cycler_FX_BitRed::Process_Math(&x, type, 1);
    return x;
}

}   // namespace

TEST_F(BitRedSlot, WithEveryStageOffTheWetSignalIsTheInputTimesLevelUnclamped)
{
    // With every other stage off, the output must equal input × 0.7 bit for bit, so Level is a
    // single multiply and nothing clamps the result.
    configure(1.0f, 1.0f, 0.0f, 0.7f);
    const std::vector<float> input = test_signal(kBlock, 4.0f);
    const std::vector<float> out = run(input);
    for (size_t n = 0; n < kSamples; ++n)
        ASSERT_EQ(out[n], input[n] * 0.7f) << n;

    // This ramp gives each sample its own Level (n / kBlock), so it checks that Level is read per
    // sample and not once per sub-block.
    std::vector<float> level(kBlock);
    for (size_t n = 0; n < kSamples; ++n)
        level[n] = static_cast<float>(n) / kBlock;
    harness.set_per_sample(Cycler_FX_BitRed::kLevel, level);
    const std::vector<float> ramped = run(input);
    for (size_t n = 0; n < kSamples; ++n)
        ASSERT_EQ(ramped[n], input[n] * level[n]) << n;
}

TEST(BitRedShaper, EachWsValueSelectsTheTypeWhoseBandItFallsIn)
{
    struct Case
    {
        float ws;
        int type;
    };
    // Single precision, as the knob's label computes it.
    const float below_1_32 = 1.0f / 32.0f - 1e-6f;
    const float below_3_32 = 3.0f / 32.0f - 1e-6f;
    const float below_31_32 = 31.0f / 32.0f - 1e-6f;
    // The cases follow rounding WS × 16 to the nearest type, clamped to 0..16. For example, 0.5 ×
    // 16 = 8; 3/32 × 16 = 1.5 rounds up to 2; just below 1/32 gives just under 0.5, so 0. Negative
    // WS gives 0, anything past 1 gives 16, and NaN gives 0.
    const Case cases[] = {
        {-1.0f, 0},  {0.0f, 0},         {below_1_32, 0},  {1.0f / 32.0f, 1},   {below_3_32, 1},
        {0.5f, 8},   {3.0f / 32.0f, 2}, {below_31_32, 15}, {31.0f / 32.0f, 16}, {1.0f, 16},
        {5.0f, 16},  {kNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cycler_FX_BitRed::decode_shaper(c.ws), c.type) << "WS " << c.ws;
}

TEST(BitRedShaper, EveryTypeStaysInItsRangeAndFiniteForAnyInput)
{
    std::vector<float> inputs = {0.0f, -0.0f, 1e30f, -1e30f, kInf, -kInf, kNaN, 1e-30f, -1e-30f};
    for (int i = -4000; i <= 4000; ++i)
        inputs.push_back(static_cast<float>(i) / 1000.0f);

    // Type 0 is left out because the first test shows it passes the input unchanged, so an
    // infinite input would stay infinite.
    for (int type = 1; type <= Cycler_FX_BitRed::kShaperCount; ++type)
    {
        // Type 10 never goes negative and type 14 stays within ±0.25; every other type must stay
        // within ±1.
        const float low = type == 10 ? 0.0f : type == 14 ? -0.25f : -1.0f;
        const float high = type == 14 ? 0.25f : 1.0f;
        std::vector<float> buffer = inputs;
        Cycler_FX_BitRed::Process_Math(buffer.data(), type, static_cast<int>(buffer.size()));
        for (size_t i = 0; i < buffer.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(buffer[i])) << "type " << type << " input " << inputs[i];
            ASSERT_GE(buffer[i], low) << "type " << type << " input " << inputs[i];
            ASSERT_LE(buffer[i], high) << "type " << type << " input " << inputs[i];
        }
    }
}

TEST(BitRedShaper, FormulasGiveTheirValuesAtKnownPoints)
{
    struct Case
    {
        int type;
        float x;
        float expected;
    };
    const Case cases[] = {
        {1, 0.25f, 0.5f},                    // 2x sin(pi/2)
        {2, 0.5f, 1.0f},                     // 2 sin^3(pi/2), clamped
        {6, 0.0f, 1.0f},                     // cos(sin 0)
        {7, 1.0f, 0.6f * std::atan2(1.0f, 0.02f)},
        {8, 0.0f, 1.0f},                     // ln(100) / 3, clamped
        {10, 0.25f, 1.0f},                   // sqrt|sin(pi/2)|
        {10, -0.25f, 1.0f},                  // never negative
        {12, 0.25f, std::sin(0.5f)},
        {12, -0.25f, -std::sin(0.5f)},
        {13, 0.0f, -0.1f},
        {13, 0.5f, 0.4f},
        {13, -0.5f, -0.4f},
        {16, 0.5f, -0.5f},
        {16, 0.0f, -1.0f},
        {17, 0.3f, 0.3f},                    // no such type: unchanged
    };
    for (const Case& c : cases)
        EXPECT_NEAR(shape_one(c.x, c.type), c.expected, 1e-6f) << "type " << c.type << " x " << c.x;
}

TEST_F(BitRedSlot, BitZeroTurnsTheSignalIntoANearSquareWaveWhoseSmallestPartsFlip)
{
    configure(0.0f, 1.0f, 0.0f, 1.0f);
    // h is steps per unit at Bit 0: 2^0.1 / 2 ≈ 0.5359. Half a step, 0.5 / h, gives u ≈ 0.9330.
    const float h = std::exp2(0.1f) / 2.0f;
    const float u = 0.5f / h;
    ASSERT_NEAR(u, 0.9330f, 1e-4f);

    struct Case
    {
        float x;
        float expected;
    };
    // Outputs lie on levels (k − 0.5) / h, and at Bit 0 that leaves only ±u for nonzero input.
    // Input 0 stays 0, positive inputs up to 0.12 land on −u and from 0.13 on +u, and the negative
    // side mirrors this.
    const Case cases[] = {
        {0.0f, 0.0f}, {0.05f, -u}, {0.12f, -u}, {0.13f, u}, {1.0f, u}, {1.9f, u},
        {-0.05f, u},  {-0.13f, -u}, {-1.0f, -u},
    };
    std::vector<float> input;
    for (const Case& c : cases)
        input.push_back(c.x);
    const std::vector<float> out = run(input);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_NEAR(out[i], cases[i].expected, 1e-6f) << "x " << cases[i].x;
}

TEST_F(BitRedSlot, BitHalfPutsEverySampleOnAGridOfSteps0_0073OffsetByHalfAStep)
{
    configure(0.5f, 1.0f, 0.0f, 1.0f);
    // At Bit 0.5, h = 2^8.1 / 2 ≈ 137.2 steps per unit, a step of about 0.0073.
    const float h = std::exp2(8.1f) / 2.0f;
    ASSERT_NEAR(1.0f / h, 0.0073f, 1e-4f);
    const std::vector<float> input = test_signal(kBlock);
    const std::vector<float> out = run(input);
    for (size_t n = 0; n < kSamples; ++n)
    {
        // A whole-numbered out × h + 0.5 means out = (k − 0.5) / h, so the grid is offset by half
        // a step.
        const float steps = out[n] * h + 0.5f;
        ASSERT_NEAR(steps, std::round(steps), 1e-3f) << n;
        ASSERT_LE(std::fabs(out[n] - input[n]), 1.5f / h + 1e-6f) << n;
    }
}

TEST(BitRedHold, PeriodFollowsSampleAlongItsCubic)
{
    struct Case
    {
        float sample;
        int64_t period;   // a new input every period + 2 samples
    };
    const Case cases[] = {{0.0f, 630}, {0.5f, 20}, {0.999f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Cycler_FX_BitRed::get_hold_period(44100.0, c.sample), c.period) << "Sample " << c.sample;
}

TEST_F(BitRedSlot, SampleZeroAt44kHzHoldsEachChannelsOwnValueFor632Samples)
{
    // The hold stage was off during the fade-in, so its counters start here.
    configure(1.0f, 0.0f, 0.0f, 1.0f);
    std::vector<float> out_left;
    std::vector<float> out_right;
    std::vector<float> in_left;
    std::vector<float> in_right;
    for (int b = 0; b < 30; ++b)
    {
        // Left and right are built with different test_signal arguments, so a hold value shared
        // between the channels would fail the right-channel check.
        std::vector<float> left = test_signal(kBlock, 1.0f, b * kBlock);
        std::vector<float> right = test_signal(kBlock, -0.5f, b * kBlock);
        in_left.insert(in_left.end(), left.begin(), left.end());
        in_right.insert(in_right.end(), right.begin(), right.end());
        harness.process(left, right);
        out_left.insert(out_left.end(), left.begin(), left.end());
        out_right.insert(out_right.end(), right.begin(), right.end());
    }
    // The hold counters start at the configure above, so samples 0 to 630 stay silent and the
    // first value taken is input 631, the 632nd sample.
    const int first_take = 631;
    for (size_t n = 0; n < out_left.size(); ++n)
    {
        const int since_take = static_cast<int>(n) - first_take;
        if (since_take < 0)
        {
            ASSERT_EQ(out_left[n], 0.0f) << n;
            continue;
        }
        // Each take is held for 632 samples. For n = 1300: since_take = 669, 669 / 632 = 1, so the
        // held value is input 631 + 632 = 1263.
        const size_t taken = static_cast<size_t>(first_take + since_take / 632 * 632);
        ASSERT_EQ(out_left[n], in_left[taken]) << n;
        ASSERT_EQ(out_right[n], in_right[taken]) << n;
    }
}

TEST_F(BitRedSlot, NaNAndHugeInputsComeOutFiniteThroughEveryShaperWithTheQuantiserOn)
{
    const std::vector<float> input = {kNaN, 1e30f, -1e30f, kInf, -kInf, 0.5f, -0.5f, 0.0f};
    for (const float bit : {0.0f, 0.5f, 0.999f})
    {
        for (int type = 0; type <= Cycler_FX_BitRed::kShaperCount; ++type)
        {
            // WS = type / 16 lands in that type's own band, and Sample 0.999 keeps the hold short.
            // Type 0 is included, so for it a finite result from infinite input comes from the
            // quantiser alone.
            configure(bit, 0.999f, static_cast<float>(type) / 16.0f, 1.0f);
            const std::vector<float> out = run(input);
            for (size_t i = 0; i < input.size(); ++i)
                ASSERT_TRUE(std::isfinite(out[i])) << "Bit " << bit << " type " << type << " input " << input[i];
        }
    }
}

TEST_F(BitRedSlot, TheQuantiserMapsNaNToZeroAndKeepsTheSignOfHugeValues)
{
    configure(0.999f, 1.0f, 0.0f, 1.0f);
    // With Bit 0.999, Sample 1 and WS 0, only the quantiser acts. NaN becomes exactly 0, while
    // huge and infinite values stay beyond ±1000 and keep their sign.
    const std::vector<float> out = run({kNaN, 1e30f, kInf, -1e30f, -kInf});
    EXPECT_EQ(out[0], 0.0f);
    for (const size_t i : {size_t{1}, size_t{2}})
        EXPECT_GT(out[i], 1000.0f) << i;
    for (const size_t i : {size_t{3}, size_t{4}})
        EXPECT_LT(out[i], -1000.0f) << i;
}
