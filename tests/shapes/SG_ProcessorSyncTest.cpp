/*
 * Checks SG_Processor's translation between normalised values and periods in seconds for each sync
 * type, in both directions, and the tempo multiplier tables. The fixture node wraps a
 * default-constructed SG and a null second argument, which gives 4 s per bar. Tempo results scale
 * with SG_SYNC_BAR_IN_SECOND on the generator's block.
 */
#include "shapes/SG.h"
#include "shapes/SG_Processor.h"
#include "shapes/SG_SyncTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// These sync type codes are passed as the second argument. 7 is not one of the others, and the
// cases show it behaving like kSeconds.
enum
{
    kSeconds = 0,
    kTempo = 2,
    kHz = 3,
    kNote = 4,
    kUnknown = 7
};

// A node of a generator with the construction values: 4 s per bar.
class SyncTranslation : public ::testing::Test
{
protected:
    SG sg;
    SG_Processor node{&sg, nullptr};
};

}   // namespace

// Tempo values step: 0.02·24 = 0.48 falls on step 0 (16 s), while 0.021·24 = 0.504 falls on step 1
// (12 s). The tolerance is relative, one millionth of the expected period.
TEST_F(SyncTranslation, ForwardGivesThePeriodOfEachType)
{
    struct Case
    {
        int type;
        float v;
        double seconds;
    };
    const Case cases[] = {
        {kSeconds, 0.0f, 0.001},         {kSeconds, 1.0f, 8.0},         {kSeconds, 0.5f, 0.5009375},
        {kUnknown, 0.5f, 0.5009375},     {kTempo, 0.0f, 16.0},          {kTempo, 7.0f / 24.0f, 4.0},
        {kTempo, 1.0f, 0.25},            {kTempo, 0.02f, 16.0},         {kTempo, 0.021f, 12.0},
        {kHz, 0.0f, 8.0},                {kHz, 1.0f, 0.001},            {kNote, 0.0f, 0.9784977},
        {kNote, 69.0f / 127.0f, 8.0 / 440.0}, {kNote, 1.0f, 0.0006377627},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(node.SYNC_Translate_01_to_Real_Second(c.v, c.type), c.seconds, c.seconds * 1e-6)
            << "type " << c.type << " v " << c.v;
}

// The results are compared exactly. Out-of-range input clamps: negative seconds and NaN give 0,
// and an Hz period of 0 gives 1.
TEST_F(SyncTranslation, InverseGivesTheNormalisedValueOfEachType)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        int type;
        double seconds;
        float v;
    };
    const Case cases[] = {
        {kSeconds, 8.0, 1.0f},           {kSeconds, 0.001, 0.0f},      {kSeconds, -3.0, 0.0f},
        {kUnknown, 8.0, 1.0f},           {kTempo, 4.0, 7.0f * 0.041666668f},
        {kTempo, 0.25, 23.0f * 0.041666668f}, {kTempo, 100.0, 0.0f},   {kTempo, nan, 0.0f},
        {kHz, 0.001, 1.0f},              {kHz, 0.0, 1.0f},             {kHz, -1.0, 0.0f},
        {kNote, 8.0 / 440.0, 69.0f * 0.007874016f}, {kNote, nan, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(node.SYNC_Translate_Real_Second_to_01(c.seconds, c.type), c.v)
            << "type " << c.type << " seconds " << c.seconds;
}

// Halving the bar from 4 s to 2 s halves the tempo period, and the inverse maps 2 s back to the
// same step.
TEST_F(SyncTranslation, TempoFollowsTheGeneratorsSecondsPerBar)
{
    sg.block->SG_SYNC_BAR_IN_SECOND = 2.0;
    EXPECT_EQ(node.SYNC_Translate_01_to_Real_Second(7.0f / 24.0f, kTempo), 2.0);
    EXPECT_EQ(node.SYNC_Translate_Real_Second_to_01(2.0, kTempo), 7.0f * 0.041666668f);
}

TEST_F(SyncTranslation, EveryNoteRoundTripsExactly)
{
    for (int n = 0; n < kNoteCount; ++n)
    {
        // Note 127 uses 1.0 itself rather than the product with the step, so the round trip is
        // checked against the top of the knob range.
        const float v = n == 127 ? 1.0f : static_cast<float>(n) * 0.007874016f;
        const double seconds = node.SYNC_Translate_01_to_Real_Second(v, kNote);
        EXPECT_EQ(static_cast<float>(seconds), all_Note_Second()[static_cast<size_t>(n)]) << n;
        EXPECT_EQ(node.SYNC_Translate_Real_Second_to_01(seconds, kNote), v) << n;
    }
}

// Each inverse entry times its multiplier must give 1 to within 1e-15.
TEST(SyncTables, InverseMultiplesAreTheReciprocals)
{
    for (int k = 0; k < kTempoSteps; ++k)
        EXPECT_NEAR(mult_values[k] * mult_values_INV[k], 1.0, 1e-15) << k;
}
