// The Volume effect: its pan law, its silence shortcut and its dry signal,
// which "Main D/W" takes from the chain input.
#include "engine/Cycler_FX_Volume.h"
#include "engine/support/SlotHarness.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

using namespace ondrix_test;

namespace
{
// A Volume slot faded fully in with Level, Pan and Dry/Wet as given.
class VolumeSlot : public ::testing::Test
{
protected:
    // Starts every test from Level 1, centred Pan, Main D/W 0 and full wet. It then runs four
    // blocks so the slot has faded in before any test compares exact gains.
    void SetUp() override
    {
        configure(1.0f, 0.5f, 0.0f, 1.0f);
        for (int b = 0; b < 4; ++b)
        {
            std::vector<float> left = test_signal(kBlock);
            std::vector<float> right = left;
            harness.process(left, right);
        }
    }

    // Sets all five parameters on every call and keeps On at 1, so a test that reconfigures never
    // catches the slot switched off.
    void configure(float level, float pan, float main_dry_wet, float dry_wet)
    {
        harness.set(Cycler_FX_Volume::kLevel, level);
        harness.set(Cycler_FX_Volume::kPan, pan);
        harness.set(Cycler_FX_Volume::kMainDryWet, main_dry_wet);
        harness.set(Cycler_FX_Volume::kDryWet, dry_wet);
        harness.set(Cycler_FX_Volume::kOn, 1.0f);
    }

    SlotHarness harness{kVolume};
    const std::vector<float> input = test_signal(kBlock);
    // Built with different arguments than input, so a wrong weight on either source shows in the
    // sum.
    const std::vector<float> chain_input = test_signal(kBlock, 0.5f, 1000);
};

}   // namespace

TEST_F(VolumeSlot, PanLiftsOneSideTo15WhileSilencingTheOther)
{
    struct Case
    {
        float pan;
        float left_gain;
        float right_gain;
    };
    const Case cases[] = {
        {0.0f, 1.5f, 0.0f}, {0.25f, 1.25f, 0.5f}, {0.5f, 1.0f, 1.0f}, {0.75f, 0.5f, 1.25f}, {1.0f, 0.0f, 1.5f},
    };
    for (const Case& c : cases)
    {
        configure(0.8f, c.pan, 0.0f, 1.0f);
        std::vector<float> left = input;
        std::vector<float> right = input;
        harness.process(left, right);
        // The check starts at the block's first sample, so a new Pan or Level must act at once,
        // with no glide.
        for (size_t n = 0; n < input.size(); ++n)
        {
            ASSERT_FLOAT_EQ(left[n], input[n] * c.left_gain * 0.8f) << "pan " << c.pan;
            ASSERT_FLOAT_EQ(right[n], input[n] * c.right_gain * 0.8f) << "pan " << c.pan;
        }
    }
}

TEST_F(VolumeSlot, LevelZeroAtFullWetIsSilence)
{
    configure(0.0f, 0.3f, 0.0f, 1.0f);
    std::vector<float> left = input;
    std::vector<float> right = input;
    harness.process(left, right);
    // The output must be exact zeros, not near-silence.
    EXPECT_EQ(left, std::vector<float>(kBlock, 0.0f));
    EXPECT_EQ(right, std::vector<float>(kBlock, 0.0f));
}

// At Dry/Wet 0.5 the rows give both sources full weight. For main 1 and Dry/Wet 0.75, the wet side
// is input × 0.5 from Level and the dry side is the chain input halved.
TEST_F(VolumeSlot, MainDryWetTakesTheDrySignalFromTheChainInput)
{
    struct Case
    {
        float main_dry_wet;
        float dry_wet;
        float own_gain;     // weight of the slot's input, through Level 0.5
        float chain_gain;   // weight of the chain input
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, 0.5f, 0.5f, 1.0f},
        {0.0f, 0.5f, 1.5f, 0.0f},
        {1.0f, 0.75f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        configure(0.5f, 0.5f, c.main_dry_wet, c.dry_wet);
        std::vector<float> left = input;
        std::vector<float> right = input;
        std::vector<float> chain_left = chain_input;
        std::vector<float> chain_right = chain_input;
        harness.process(left, right, chain_left, chain_right);
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_FLOAT_EQ(left[n], input[n] * c.own_gain + chain_input[n] * c.chain_gain)
                << "main " << c.main_dry_wet << " d " << c.dry_wet;
    }
}
