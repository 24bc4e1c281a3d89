/*
 * Checks the operations that reshape a whole VORN_SHAPE: chopping at an x, drawing flat and sloped
 * steps, doubling, shifting, smoothing, simplifying and normalising. Most tests start from the
 * ramp (0, 0)-(1, 1), run one operation, and compare points_of with the expected list. Reads along
 * curves go through the fixture's fast_Bezier table.
 */
#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using shape_test::points_of;
using shape_test::polyline;
using shape_test::Pt;

namespace
{

class Reshaping : public ::testing::Test
{
protected:
    fast_Bezier table;
};

std::unique_ptr<VORN_SHAPE> ramp()
{
    // One straight segment, so its height at any x equals x, which keeps the expected cut points
    // easy to state.
    return polyline({{0.0f, 0.0f}, {1.0f, 1.0f}});
}

}   // namespace

TEST_F(Reshaping, ChopLeavesEndsAndExistingPointsAlone)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.3f, 0.6f}, {1.0f, 1.0f}});
    // x 0 and 1 are the ends, 0.3 is already a point, and -0.2 and 1.5 lie outside the period.
    // None of them adds a point.
    for (float x : {0.0f, 1.0f, 0.3f, -0.2f, 1.5f})
        shape->Chop_Segment(x, table);
    EXPECT_EQ(shape->count(), 2);
}

TEST_F(Reshaping, ChopPutsAPointOnTheCurve)
{
    auto line = ramp();
    line->Chop_Segment(0.5f, table);
    EXPECT_POINTS_NEAR(points_of(*line), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}}), 1e-6f);
    // A chop on a straight segment leaves the new handles at 0.5.
    EXPECT_EQ(line->segment(0).c, 0.5f);
    EXPECT_EQ(line->segment(1).d, 0.5f);

    VORN_SHAPE curve;
    curve.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.2f, 0.9f, 1.0f, 1.0f));
    const float before = curve.get_value_at_X_Position(0.3f, table);
    curve.Chop_Segment(0.3f, table);
    ASSERT_EQ(curve.count(), 2);
    // On a curve with handles 0.2 and 0.9, the new point's height is the value read at x 0.3
    // before the chop, to within 1e-5.
    EXPECT_NEAR(curve.segment(1).y1, before, 1e-5f);
}

TEST_F(Reshaping, FlatStepOverARamp)
{
    auto shape = ramp();
    // The range runs from 0.25 to 0.5 at level 0.8. The ramp is cut at both edges, and verticals
    // rise from 0.25 to 0.8 and drop from 0.8 to 0.5 around the flat top. Segment 2, the flat top,
    // gets start_glow 1.
    shape->draw_step_H(0.25f, 0.5f, 0.8f, table);
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.25f, 0.25f}, {0.25f, 0.8f}, {0.5f, 0.8f}, {0.5f, 0.5f},
                                        {1.0f, 1.0f}}),
                       1e-6f);
    EXPECT_EQ(shape->segment(2).start_glow, 1.0f);

    auto clamped = ramp();
    // A level of 3 is clamped to 1.
    clamped->draw_step_H(0.25f, 0.5f, 3.0f, table);
    EXPECT_EQ(clamped->segment(2).y1, 1.0f);
}

TEST_F(Reshaping, SlopedStepMeetsTheCurveAwayFromThePointer)
{
    // The ramp meets the curve as read just outside the range, which leaves
    // a hairline jump of the curve's rise over 0.000001.
    auto left = ramp();
    // The pointer x 0.3 lies in the left half of the range 0.25 to 0.5, so the ramp starts at the
    // given 0.9 and ends on the curve. With 0.45, in the right half, it starts on the curve and
    // ends at 0.9.
    left->draw_step_Lin(0.25f, 0.5f, 0.3f, 0.9f, table);
    EXPECT_POINTS_NEAR(points_of(*left),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.25f, 0.25f}, {0.25f, 0.9f}, {0.5f, 0.500001f}, {0.5f, 0.5f},
                                        {1.0f, 1.0f}}),
                       1e-7f);

    auto right = ramp();
    right->draw_step_Lin(0.25f, 0.5f, 0.45f, 0.9f, table);
    EXPECT_POINTS_NEAR(points_of(*right),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.25f, 0.25f}, {0.25f, 0.249999f}, {0.5f, 0.9f}, {0.5f, 0.5f},
                                        {1.0f, 1.0f}}),
                       1e-7f);

    // Over the whole period the pointer's half decides too: the right half
    // starts the ramp on the curve's first point.
    auto whole = ramp();
    whole->draw_step_Lin(0.0f, 1.0f, 0.5f, 0.3f, table);
    EXPECT_POINTS_NEAR(points_of(*whole), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 0.3f}}), 1e-7f);
}

TEST_F(Reshaping, DoublingARampGivesASawTooth)
{
    auto shape = ramp();
    // The ramp is squeezed into 0 to 0.5 and repeated over 0.5 to 1, with a vertical drop from 1
    // to 0 at x 0.5.
    shape->function_DIV(table);
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}), 1e-6f);
}

TEST_F(Reshaping, DoublingIsRefusedAbove128Segments)
{
    VORN_SHAPE shape;
    // 129 alternating rises and falls put the shape one segment over the limit of 128.
    // function_DIV must then leave every point exactly as it was.
    for (int i = 0; i < 129; ++i)
    {
        const float x1 = static_cast<float>(i) / 129.0f;
        const float x2 = static_cast<float>(i + 1) / 129.0f;
        shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(x1, (i % 2) ? 1.0f : 0.0f, 0.5f, 0.5f, x2,
                                                                (i % 2) ? 0.0f : 1.0f));
    }
    const auto before = points_of(shape);
    shape.function_DIV(table);
    EXPECT_POINTS_NEAR(points_of(shape), before, 0.0f);
}

TEST_F(Reshaping, ShiftOfOneOrTwoSegmentsOnlyRepairs)
{
    auto shape = polyline({{0.1f, 0.2f}, {0.6f, 0.8f}, {0.9f, 0.3f}});
    // With only two segments, the shift just pins the ends to x 0 and 1 and keeps the heights 0.2
    // and 0.3.
    shape->do_Shift(true);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.2f}, {0.6f, 0.8f}, {1.0f, 0.3f}}), 0.0f);
}

TEST_F(Reshaping, RightShiftMovesTheLastSegmentToTheFront)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.2f}, {1.0f, 0.8f}});
    // The test expects do_Shift to set these three back to false, 0 and 1.
    shape->LI = true;
    shape->ST = 0.3f;
    shape->SP = 2.0f;
    // The last segment, from (0.5, 0.2) to (1, 0.8), is half the period wide, so everything moves
    // right by 0.5. That segment lands on 0 to 0.5, and the old points at 0.25 and 0.5 move to
    // 0.75 and 1.
    shape->do_Shift(true);
    // The wrap-around jump from 0.8 to 0 becomes its own segment at x = 0.5.
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.2f}, {0.5f, 0.8f}, {0.5f, 0.0f}, {0.75f, 0.5f}, {1.0f, 0.2f}}),
                       1e-6f);
    EXPECT_FALSE(shape->LI);
    EXPECT_EQ(shape->ST, 0.0f);
    EXPECT_EQ(shape->SP, 1.0f);
}

TEST_F(Reshaping, LeftShiftMovesTheFirstSegmentToTheEnd)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.2f}, {1.0f, 0.8f}});
    // The first segment, 0.25 wide, moves to 0.75 to 1 and the rest shift left by 0.25. At x 0.75
    // a vertical drops from the old end 0.8 to the old start 0.
    shape->do_Shift(false);
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.5f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {0.75f, 0.0f}, {1.0f, 0.5f}}),
                       1e-6f);
}

TEST_F(Reshaping, SmoothingRoundsTheCornersOfAZigzag)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.125f, 1.0f}, {0.25f, 0.0f}, {0.375f, 1.0f}, {0.5f, 0.0f}, {0.625f, 1.0f},
                           {0.75f, 0.0f}, {0.875f, 1.0f}, {1.0f, 0.0f}});
    // A selected point lets the loop below check that smoothing clears every start_selected flag.
    shape->segment(3).start_selected = true;
    // The eight-segment zigzag must come back with fewer segments, still spanning 0 to 1, and with
    // each joint shared exactly.
    shape->function_SMOOTH();
    ASSERT_GE(shape->count(), 2);
    EXPECT_LT(shape->count(), 8);
    EXPECT_EQ(shape->segment(0).x1, 0.0f);
    EXPECT_EQ(shape->segments.back()->x2, 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < shape->count(); ++i)
    {
        highest = std::max(highest, shape->segment(i).y1);
        EXPECT_FALSE(shape->segment(i).start_selected);
        if (i > 0)
        {
            EXPECT_EQ(shape->segment(i).x1, shape->segment(i - 1).x2);
        }
    }
    EXPECT_LT(highest, 1.0f);   // the peaks are cut to the midpoints of the slopes
}

TEST_F(Reshaping, SimplifyingKeepsPeaksAndDropsPointsOnStraightRuns)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.1f, 0.1f}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.2f}, {0.8f, 0.0f},
                           {1.0f, 0.5f}});
    // With threshold 0.02, (0.1, 0.1) and (0.2, 0.2) lie on the straight run up to the peak (0.4,
    // 0.4), and (0.6, 0.2) lies on the fall to (0.8, 0). All three go, while the peak, the trough
    // and the final rise stay.
    shape->function_REMOVE_TANGEANTE(0.02f);
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.4f, 0.4f}, {0.8f, 0.0f}, {1.0f, 0.5f}}), 1e-6f);
}

TEST_F(Reshaping, SimplifyingMergesASmoothBendIntoOneCurve)
{
    // Points on a gentle bend, each turn below the threshold.
    auto shape = polyline({{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.495f}, {0.75f, 0.735f}, {1.0f, 0.97f}});
    // The first three segments become one curve ending at (0.75, 0.735), and the last segment
    // stays separate.
    shape->function_REMOVE_TANGEANTE(0.02f);
    ASSERT_EQ(shape->count(), 2);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {0.75f, 0.735f}, {1.0f, 0.97f}}), 1e-6f);
    // The merged curve passes near the dropped points.
    EXPECT_NEAR(shape->get_value_at_X_Position(0.25f, table), 0.25f, 0.02f);
}

TEST_F(Reshaping, NormalisingStretchesTheHeightRange)
{
    auto shape = polyline({{0.0f, 0.2f}, {0.5f, 0.4f}, {1.0f, 0.3f}});
    // The heights 0.2 to 0.4 are stretched to 0 to 1, so 0.3 maps to (0.3 - 0.2) / 0.2 = 0.5.
    shape->function_Normalize(0.0f, 1.0f);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}}), 1e-6f);

    auto full = polyline({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.3f}});
    // A shape that already reaches 0 and 1 stays exactly as it was under the arguments 0.2 and
    // 0.4.
    full->function_Normalize(0.2f, 0.4f);
    EXPECT_POINTS_NEAR(points_of(*full), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.3f}}), 0.0f);

    auto flat = polyline({{0.0f, 0.5f}, {1.0f, 0.5f}});
    // A flat shape has no range to stretch, and its level 0.5 is kept.
    flat->function_Normalize(0.0f, 1.0f);
    EXPECT_EQ(flat->segment(0).y1, 0.5f);
}
