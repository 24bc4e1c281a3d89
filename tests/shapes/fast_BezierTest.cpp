/*
 * Tests fast_Bezier, a table of curve rows indexed by two control steps ci and di and an entry k
 * from 0 to kLastX, together with the lookups built on it. get_curve_fraction maps a fraction t
 * and two control values to a curve value. It blends neighbouring rows and carries a LookupState
 * between calls. get_Y_01_from_X_01_DATA maps a position inside a segment's x range to a height
 * between its end heights. The mouse lookup answers -1 for positions outside its segment.
 */
#include "shapes/fast_Bezier.h"
#include "shapes/VORN_SHAPE_SEGMENT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// One table probe: row (ci, di), entry k, the value that entry must hold and how close it must be.
struct TableCase
{
    int ci;
    int di;
    int k;
    float expected;
    float tolerance;
};

// Values of a walk in single precision with an accumulated parameter step;
// building in double precision or with t = step / 16000 misses them.
const TableCase kGolden[] = {
    {0, 10, 1, 0.27100f, 0.000005f},   {0, 10, 500, 0.99122f, 0.000005f}, {5, 5, 1, 0.0010305f, 0.0000005f},
    {5, 5, 500, 0.50003f, 0.000005f},  {10, 0, 500, 0.0087812f, 0.0000002f}, {10, 0, 999, 0.72903f, 0.000005f},
};

}   // namespace

TEST(fast_Bezier, TableHoldsTheSinglePrecisionWalkValues)
{
    const fast_Bezier table;
    for (const TableCase& c : kGolden)
        EXPECT_NEAR(table.get_table_entry(c.ci, c.di, c.k), c.expected, c.tolerance)
            << "row (" << c.ci << ", " << c.di << ") entry " << c.k;
}

TEST(fast_Bezier, EveryRowRunsFromZeroToOneWithoutFallingBack)
{
    const fast_Bezier table;
    // Every row must start at exactly 0, end at exactly 1, and never drop by more than 1e-6 from
    // one entry to the next.
    for (int ci = 0; ci < fast_Bezier::kControlSteps; ++ci)
        for (int di = 0; di < fast_Bezier::kControlSteps; ++di)
        {
            EXPECT_EQ(table.get_table_entry(ci, di, 0), 0.0f);
            EXPECT_EQ(table.get_table_entry(ci, di, fast_Bezier::kLastX), 1.0f);
            for (int k = 1; k <= fast_Bezier::kLastX; ++k)
                // Single-precision rounding near a flat top may step back by an ulp.
                ASSERT_GE(table.get_table_entry(ci, di, k), table.get_table_entry(ci, di, k - 1) - 1e-6f)
                    << "row (" << ci << ", " << di << ") entry " << k;
        }
}

TEST(fast_Bezier, CopiesShareTheSameRows)
{
    const fast_Bezier table;
    // The copy must read the same value as the original for the same row and entry.
    const fast_Bezier copy(table);
    EXPECT_EQ(copy.get_table_entry(3, 7, 123), table.get_table_entry(3, 7, 123));
}

TEST(fast_Bezier, EqualControlsGiveTheExactStraightLine)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    const float x1 = 0.2f, x2 = 0.7f, y1 = 0.9f, y2 = 0.1f;
    for (float control : {0.0f, 0.3f, 0.5f, 1.0f})
        for (float x : {0.2f, 0.33f, 0.45f, 0.61f, 0.7f})
        {
            // With equal controls the result must equal this linear blend exactly. For example, x
            // = 0.45 gives t = 0.5 and a height midway between 0.9 and 0.1.
            const float t = (x - x1) / (x2 - x1);
            EXPECT_EQ(table.get_Y_01_from_X_01_DATA(x, x1, x2, y1, y2, control, control, x2 - x1, y2 - y1, state),
                      (1.0f - t) * y1 + t * y2)
                << "control " << control << " x " << x;
        }
}

TEST(fast_Bezier, CurvedSegmentMeetsItsEndPoints)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    // The arguments are x, then x1, x2, y1, y2, the two controls and the widths x2 - x1 and y2 -
    // y1. At x1 the start height 0.2 comes back exactly, and at x2 the end height comes back
    // within 1e-6.
    EXPECT_EQ(table.get_Y_01_from_X_01_DATA(0.1f, 0.1f, 0.6f, 0.2f, 0.8f, 0.1f, 0.9f, 0.5f, 0.6f, state), 0.2f);
    EXPECT_NEAR(table.get_Y_01_from_X_01_DATA(0.6f, 0.1f, 0.6f, 0.2f, 0.8f, 0.1f, 0.9f, 0.5f, 0.6f, state), 0.8f,
                1e-6f);
}

TEST(fast_Bezier, LookupsOutsideTheSegmentDiffer)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    const auto data = [&](float x) {
        return table.get_Y_01_from_X_01_DATA(x, 0.2f, 0.6f, 0.1f, 0.9f, 0.2f, 0.8f, 0.4f, 0.8f, state);
    };
    // Just outside [0.2, 0.6] the data lookup answers 0.5, while x2 itself still counts as inside.
    EXPECT_EQ(data(0.1999f), 0.5f);
    EXPECT_EQ(data(0.6001f), 0.5f);
    EXPECT_NEAR(data(0.6f), 0.9f, 1e-6f);

    VORN_SHAPE_SEGMENT segment(0.2f, 0.1f, 0.2f, 0.8f, 0.6f, 0.9f);
    // Unlike the data lookup, the mouse lookup also answers -1 at x2 itself. At x1 it answers 0.
    EXPECT_EQ(table.get_Y_01_from_X_01_for_testing_mouse(segment, 0.1999f, state), -1.0f);
    EXPECT_EQ(table.get_Y_01_from_X_01_for_testing_mouse(segment, 0.6f, state), -1.0f);
    EXPECT_EQ(table.get_Y_01_from_X_01_for_testing_mouse(segment, 0.7f, state), -1.0f);
    EXPECT_EQ(table.get_Y_01_from_X_01_for_testing_mouse(segment, 0.2f, state), 0.0f);
}

TEST(fast_Bezier, OnlyTheDataLookupTreatsNearlyEqualControlsAsStraight)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    // The controls 0.5 and 0.50005 differ by 0.00005, and the data lookup takes them as straight,
    // giving exactly 0.5 at the middle.
    EXPECT_EQ(table.get_Y_01_from_X_01_DATA(0.5f, 0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.50005f, 1.0f, 1.0f, state), 0.5f);

    // The table's walk puts row (5, 5) at 0.50003 in the middle, not 0.5.
    VORN_SHAPE_SEGMENT nearly(0.0f, 0.0f, 0.5f, 0.50005f, 1.0f, 1.0f);
    EXPECT_NEAR(table.get_Y_01_from_X_01_for_testing_mouse(nearly, 0.5f, state), 0.50005f, 0.00003f);
    VORN_SHAPE_SEGMENT straight(0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(table.get_Y_01_from_X_01_for_testing_mouse(straight, 0.5f, state), 0.5f);
}

TEST(fast_Bezier, ZeroWidthSegmentAnswersItsEndHeight)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    // x1 equals x2, so the widths passed are 0 and 0.5, and the answer is the end height y2, 0.7.
    EXPECT_EQ(table.get_Y_01_from_X_01_DATA(0.4f, 0.4f, 0.4f, 0.2f, 0.7f, 0.1f, 0.9f, 0.0f, 0.5f, state), 0.7f);
}

TEST(fast_Bezier, FullControlsReadTheLastRow)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    // Controls 1 and 0 select row (10, 0), the last control step. t = 0.5 reads entry 500 and t =
    // 0.999 reads entry 999.
    EXPECT_NEAR(table.get_curve_fraction(0.5f, 1.0f, 0.0f, state), table.get_table_entry(10, 0, 500), 1e-6f);
    EXPECT_NEAR(table.get_curve_fraction(0.999f, 1.0f, 0.0f, state), table.get_table_entry(10, 0, 999), 1e-5f);
}

TEST(fast_Bezier, ControlsOutsideTheirRangeAreClampedBeforeIndexing)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    const float clamped = table.get_curve_fraction(0.3f, 1.0f, 0.0f, state);
    // Controls of 7.5 and -3 clamp to 1 and 0. NaN controls or a NaN t still give finite values,
    // and t = 4 gives the row's end value 1.
    EXPECT_EQ(table.get_curve_fraction(0.3f, 7.5f, -3.0f, state), clamped);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isfinite(table.get_curve_fraction(0.3f, nan, nan, state)));
    EXPECT_TRUE(std::isfinite(table.get_curve_fraction(nan, 0.2f, 0.7f, state)));
    EXPECT_EQ(table.get_curve_fraction(4.0f, 0.2f, 0.7f, state), 1.0f);
}

TEST(fast_Bezier, CachedControlPairGivesTheSameValuesAsAFreshLookup)
{
    const fast_Bezier table;
    fast_Bezier::LookupState shared;
    // The repeated pair checks that a reused state, after other pairs have passed through it,
    // still agrees with a fresh one.
    const float pairs[][2] = {{0.23f, 0.81f}, {0.77f, 0.12f}, {0.23f, 0.81f}, {0.5f, 0.95f}};
    for (const auto& pair : pairs)
        for (float t : {0.05f, 0.4f, 0.85f})
        {
            fast_Bezier::LookupState fresh;
            EXPECT_EQ(table.get_curve_fraction(t, pair[0], pair[1], shared),
                      table.get_curve_fraction(t, pair[0], pair[1], fresh));
        }
}

TEST(fast_Bezier, InterpolatesBetweenControlRows)
{
    const fast_Bezier table;
    fast_Bezier::LookupState state;
    // Halfway between the rows (2, 8) and (3, 8) at x = 0.25.
    const float expected = 0.5f * (table.get_table_entry(2, 8, 250) + table.get_table_entry(3, 8, 250));
    // Control 0.25 lies halfway between steps 2 and 3 on the 0.1 spacing, and 0.8 falls exactly on
    // step 8, so only the first index blends.
    EXPECT_NEAR(table.get_curve_fraction(0.25f, 0.25f, 0.8f, state), expected, 1e-5f);
}
