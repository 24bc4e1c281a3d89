/*
 * Checks the editable shape's segment constructor, evaluation, repair pass and editing operations.
 * Each test builds a shape with polyline or by pushing segments, runs one operation, and compares
 * points_of with the expected points. Expectations that read heights along curves use the
 * EditableShape fixture, whose fast_Bezier table is passed to every evaluation call.
 */
#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using shape_test::points_of;
using shape_test::polyline;
using shape_test::Pt;

namespace
{

class EditableShape : public ::testing::Test
{
protected:
    // Passed to each get_value_at_X_Position call. Being a fixture member, it is built fresh for
    // every test.
    fast_Bezier table;
};

}   // namespace

TEST(EditableSegment, ConstructionClampsAndOrdersOnlyTheXValues)
{
    // The arguments are start x, start y, c, d, end x and end y. The x values 0.8 and 0.2 are put
    // in order as 0.2 and 0.8, while y1 0.1 and y2 0.7 keep their places. Width and height, both
    // 0.6, are therefore taken after the ordering.
    VORN_SHAPE_SEGMENT s(0.8f, 0.1f, 0.3f, 0.9f, 0.2f, 0.7f);
    EXPECT_EQ(s.x1, 0.2f);
    EXPECT_EQ(s.x2, 0.8f);
    EXPECT_EQ(s.y1, 0.1f);
    EXPECT_EQ(s.y2, 0.7f);
    EXPECT_EQ(s.c, 0.3f);
    EXPECT_EQ(s.d, 0.9f);
    EXPECT_FLOAT_EQ(s.width, 0.6f);
    EXPECT_FLOAT_EQ(s.height, 0.6f);

    // Every value is clamped into 0 to 1: -1 becomes 0, 2 and 5 and 3 become 1, and -0.5 becomes
    // 0. The NaN given for d becomes 0.5.
    VORN_SHAPE_SEGMENT wild(-1.0f, 2.0f, 5.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f, -0.5f);
    EXPECT_EQ(wild.x1, 0.0f);
    EXPECT_EQ(wild.y1, 1.0f);
    EXPECT_EQ(wild.c, 1.0f);
    EXPECT_EQ(wild.d, 0.5f);
    EXPECT_EQ(wild.x2, 1.0f);
    EXPECT_EQ(wild.y2, 0.0f);
}

TEST(EditableSegment, ALowSegmentIsNotCurved)
{
    // The first two segments rise over the full width. A rise of 0.004 counts as not curved and
    // 0.006 as curved, so the cut-off lies between them. The zero-width third segment is not
    // curved despite its off-centre handle.
    EXPECT_FALSE(VORN_SHAPE_SEGMENT(0.0f, 0.5f, 0.1f, 0.9f, 1.0f, 0.504f).curved);
    EXPECT_TRUE(VORN_SHAPE_SEGMENT(0.0f, 0.5f, 0.1f, 0.9f, 1.0f, 0.506f).curved);
    EXPECT_FALSE(VORN_SHAPE_SEGMENT(0.5f, 0.0f, 0.1f, 0.9f, 0.5f, 1.0f).curved);
}

TEST(EditableSegment, QuarterTurnedCopySwapsTheAxes)
{
    VORN_SHAPE_SEGMENT s(0.2f, 0.3f, 0.1f, 0.8f, 0.6f, 0.9f);
    s.start_selected = true;
    // With the first flag true, start (0.2, 0.3) maps to (0.3, 0.8) and end (0.6, 0.9) maps to
    // (0.9, 0.4). So the new x is the old y and the new y is 1 minus the old x. The handle values
    // c and d swap places. The selection flag is dropped here and kept with the flags (false,
    // true).
    const VORN_SHAPE_SEGMENT turned(s, true, false);
    EXPECT_EQ(turned.x1, 0.3f);
    EXPECT_EQ(turned.y1, 0.8f);
    EXPECT_EQ(turned.x2, 0.9f);
    EXPECT_FLOAT_EQ(turned.y2, 0.4f);
    EXPECT_EQ(turned.c, 0.8f);
    EXPECT_EQ(turned.d, 0.1f);
    EXPECT_FALSE(turned.start_selected);
    EXPECT_TRUE(VORN_SHAPE_SEGMENT(s, false, true).start_selected);
}

TEST_F(EditableShape, EvaluationCases)
{
    VORN_SHAPE empty;
    EXPECT_EQ(empty.get_value_at_X_Position(0.5f, table), -1.0f);

    VORN_SHAPE gap;
    gap.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.5f, 0.5f, 0.4f, 0.4f));
    gap.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.6f, 0.6f, 0.5f, 0.5f, 1.0f, 0.8f));
    // The gap runs from (0.4, 0.4) to (0.6, 0.6), and at x 0.5 it reads 0.5, which lies on the
    // line joining those two points. At x 1 the last end, 0.8, is returned. At x 0.2 the first
    // straight segment gives 0.2.
    EXPECT_EQ(gap.get_value_at_X_Position(0.5f, table), 0.5f);
    EXPECT_EQ(gap.get_value_at_X_Position(1.0f, table), 0.8f);
    EXPECT_FLOAT_EQ(gap.get_value_at_X_Position(0.2f, table), 0.2f);

    auto jump_first = polyline({{0.0f, 0.1f}, {0.0f, 0.7f}, {1.0f, 0.7f}});
    // The shape starts with a vertical jump at x 0 from 0.1 to 0.7, and the read there returns
    // 0.7, the top of the jump.
    EXPECT_EQ(jump_first->get_value_at_X_Position(0.0f, table), 0.7f);
}

TEST_F(EditableShape, RepairStretchesASingleSegmentOverThePeriod)
{
    VORN_SHAPE shape;
    shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.3f, 0.2f, 0.5f, 0.5f, 0.6f, 0.9f));
    // The lone segment from x 0.3 to 0.6 is stretched over 0 to 1 while its heights 0.2 and 0.9
    // stay, so its height is 0.7 afterwards.
    shape.Repare_in_case_lot_of_point_mess(false);
    EXPECT_EQ(shape.segment(0).x1, 0.0f);
    EXPECT_EQ(shape.segment(0).x2, 1.0f);
    EXPECT_EQ(shape.segment(0).width, 1.0f);
    EXPECT_FLOAT_EQ(shape.segment(0).height, 0.7f);
}

TEST_F(EditableShape, RepairJoinsSegmentsAndPinsTheEnds)
{
    auto shape = polyline({{0.1f, 0.0f}, {0.4f, 0.5f}});
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.5f, 0.6f, 0.5f, 0.5f, 0.9f, 1.0f));
    shape->Repare_in_case_lot_of_point_mess(false);
    // At the joint, the first segment's end (0.4, 0.5) gives way to the second segment's start
    // (0.5, 0.6). The outer x values are pinned to 0 and 1, and their heights are kept.
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 0.6f}, {1.0f, 1.0f}}), 0.0f);
}

TEST_F(EditableShape, RepairCollapsesTwoVerticalsInARow)
{
    // In the middle of the shape
    auto middle = polyline({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // The two stacked verticals at x 0.5, from 0 to 0.5 and then from 0.5 to 1, become one
    // vertical from 0 to 1. The same happens when the verticals close the shape at x 1.
    middle->Repare_in_case_lot_of_point_mess(true);
    EXPECT_POINTS_NEAR(points_of(*middle), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}),
                       0.0f);

    // As the last segments of the shape
    auto end = polyline({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}});
    end->Repare_in_case_lot_of_point_mess(true);
    EXPECT_POINTS_NEAR(points_of(*end), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
}

TEST_F(EditableShape, RepairDropsPointSegmentsAndDuplicates)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.3f, 0.3f}, {0.3f, 0.3f}, {1.0f, 1.0f}});
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.3f, 0.3f, 0.5f, 0.5f, 1.0f, 1.0f));
    // The input holds a zero-length segment at (0.3, 0.3) and a second copy of the segment from
    // (0.3, 0.3) to (1, 1). Both are removed, which leaves two segments.
    shape->Repare_in_case_lot_of_point_mess(true);
    ASSERT_EQ(shape->count(), 2);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}}), 0.0f);
}

TEST_F(EditableShape, SplittingAStraightSegmentGivesStraightHalves)
{
    auto shape = polyline({{0.0f, 0.0f}, {1.0f, 0.8f}});
    // The split point (0.25, 0.2) lies on the line from (0, 0) to (1, 0.8). Both halves keep
    // straight handles at 0.5, and the later half gets start_glow 1.
    shape->insert_point_in_segment(0, 0.25f, 0.2f, true);
    ASSERT_EQ(shape->count(), 2);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {0.25f, 0.2f}, {1.0f, 0.8f}}), 0.0f);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(shape->segment(i).c, 0.5f);
        EXPECT_EQ(shape->segment(i).d, 0.5f);
    }
    EXPECT_EQ(shape->segment(1).start_glow, 1.0f);
}

TEST_F(EditableShape, SplittingACurveKeepsItsCourse)
{
    VORN_SHAPE shape;
    shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.3f, 0.7f, 1.0f, 1.0f));
    // A copy keeps the unsplit curve for reading, so the new point can be put exactly on the curve
    // at x 0.4.
    const VORN_SHAPE original(shape);
    const float x = 0.4f;
    shape.insert_point_in_segment(0, x, original.get_value_at_X_Position(x, table), false);
    ASSERT_EQ(shape.count(), 2);
    // Each half has one control point, at the crossing of the tangents at its
    // ends, so it follows the original closely but not exactly.
    for (float probe : {0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f})
        EXPECT_NEAR(shape.get_value_at_X_Position(probe, table), original.get_value_at_X_Position(probe, table), 0.02f)
            << "x " << probe;
}

TEST_F(EditableShape, SplitCases)
{
    // A zero-width segment splits into straight halves.
    auto vertical = polyline({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // Moving segment 1's c away from 0.5 shows the reset: after the split, both new pieces, at
    // indices 1 and 2, have handles at 0.5.
    vertical->segment(1).c = 0.2f;
    vertical->insert_point_in_segment(1, 0.5f, 0.4f, false);
    ASSERT_EQ(vertical->count(), 4);
    EXPECT_EQ(vertical->segment(1).c, 0.5f);
    EXPECT_EQ(vertical->segment(2).d, 0.5f);

    // A point outside the segment or an index outside the shape changes nothing.
    auto ramp = polyline({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    // x 0.7 lies outside segment 0, which runs from 0 to 0.5, and the indices 2 and -1 are outside
    // a two-segment shape. None of these three calls adds a segment.
    ramp->insert_point_in_segment(0, 0.7f, 0.7f, false);
    ramp->insert_point_in_segment(2, 0.7f, 0.7f, false);
    ramp->insert_point_in_segment(-1, 0.2f, 0.7f, false);
    EXPECT_EQ(ramp->count(), 2);

    // A non-finite height leaves each half's copied height in place; the
    // repair that follows every edit joins them again.
    ramp->insert_point_in_segment(0, 0.25f, std::numeric_limits<float>::infinity(), false);
    ASSERT_EQ(ramp->count(), 3);
    EXPECT_EQ(ramp->segment(0).x2, 0.25f);
    EXPECT_EQ(ramp->segment(0).y2, 0.5f);
    EXPECT_EQ(ramp->segment(1).y1, 0.0f);
}

TEST_F(EditableShape, RemovingAPointMergesItsSegments)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.3f, 0.6f}, {1.0f, 0.2f}});
    // Point 0 and point 2 are the shape's outer ends, and removing either is refused.
    EXPECT_FALSE(shape->remove_point_X1(0));
    EXPECT_FALSE(shape->remove_point_X1(2));
    EXPECT_EQ(shape->count(), 2);

    shape->segment(1).start_selected = true;
    // Removing the selected point 1 at (0.3, 0.6) joins its two segments into one running from (0,
    // 0) to (1, 0.2).
    EXPECT_TRUE(shape->remove_point_X1(1));
    ASSERT_EQ(shape->count(), 1);
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 0.2f}}), 0.0f);
    // The merged curve bends towards the longer segment's handle at (0.65, 0.4).
    EXPECT_NEAR(shape->segment(0).c, 0.65f, 1e-6f);
    EXPECT_NEAR(shape->segment(0).d, 1.0f, 1e-6f);
}

TEST_F(EditableShape, CleanUpNeverMergesHorizontalRunsButMergesCollinearOnes)
{
    auto flat = polyline({{0.0f, 0.5f}, {0.3f, 0.5f}, {1.0f, 0.5f}});
    // The flat run split at x 0.3 keeps both of its segments. On the diagonal, the points at 0.25
    // and 0.5 go when the first flag is true; with that flag false, the point at 0.25 stays.
    flat->Clean_Segment(true, false);
    EXPECT_EQ(flat->count(), 2);

    auto line = polyline({{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    line->Clean_Segment(true, false);
    EXPECT_POINTS_NEAR(points_of(*line), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);

    auto kept_without_merge = polyline({{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}});
    kept_without_merge->Clean_Segment(false, false);
    EXPECT_EQ(kept_without_merge->count(), 2);
}

TEST_F(EditableShape, CleanUpDropsVerticalsOnRequest)
{
    auto square = polyline({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    square->Clean_Segment(false, false);
    EXPECT_EQ(square->count(), 3);
    // With the second flag false the vertical at x 0.5 stays. With it true the vertical goes, and
    // (0.5, 0) joins (1, 1) directly.
    square->Clean_Segment(false, true);
    EXPECT_POINTS_NEAR(points_of(*square), (std::vector<Pt>{{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
}

TEST_F(EditableShape, RangeReplacementCases)
{
    auto stamp = polyline({{0.0f, 0.0f}, {1.0f, 1.0f}});

    auto same = polyline({{0.0f, 0.5f}, {1.0f, 0.5f}});
    // A range that starts and ends at 0.4 has no width, so nothing is inserted and the shape keeps
    // its one segment.
    same->insert_shape_STEP_no_repare(*stamp, 0.4f, 0.4f, true);
    EXPECT_EQ(same->count(), 1);

    // Drawn from right to left, the range takes the mirror image.
    auto base = polyline({{0.0f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {1.0f, 0.5f}});
    // Between x 0.25 and 0.75 the stamp's rise from 0 to 1 is laid in reversed, from 1 down to 0.
    // Verticals at both edges join it back to the 0.5 base. Segment 1, the vertical at x 0.25,
    // gets start_glow 0.
    base->insert_shape_STEP_no_repare(*stamp, 0.75f, 0.25f, false);
    EXPECT_POINTS_NEAR(points_of(*base),
                       (std::vector<Pt>{{0.0f, 0.5f}, {0.25f, 0.5f}, {0.25f, 1.0f}, {0.75f, 0.0f}, {0.75f, 0.5f},
                                        {1.0f, 0.5f}}),
                       0.0f);
    EXPECT_EQ(base->segment(1).start_glow, 0.0f);
}

TEST_F(EditableShape, PartOfAShape)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, 0.0f}, {1.0f, 1.0f}});
    bool ok = true;
    // A range from 0.5 to 0.5 is empty, so ok becomes false and the copy holds all three segments.
    const VORN_SHAPE whole(*shape, 0.5f, 0.5f, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(whole.count(), 3);

    // The range 0.25 to 0.75 covers exactly the middle segment. That segment is rescaled to span 0
    // to 1, which gives (0, 1) to (1, 0).
    const VORN_SHAPE middle(*shape, 0.25f, 0.75f, ok);
    EXPECT_TRUE(ok);
    EXPECT_POINTS_NEAR(points_of(middle), (std::vector<Pt>{{0.0f, 1.0f}, {1.0f, 0.0f}}), 0.0f);

    // The range 0.3 to 0.4 lies inside one segment and holds no shape point, so ok is false and
    // the copy is empty.
    const VORN_SHAPE nothing(*shape, 0.3f, 0.4f, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(nothing.count(), 0);
}

TEST_F(EditableShape, ReversedCopies)
{
    VORN_SHAPE shape;
    shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.2f, 0.9f, 0.4f, 0.6f));
    shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.4f, 0.6f, 0.5f, 0.5f, 1.0f, 1.0f));

    // With false the copy is mirrored left to right: the joint at x 0.4 moves to 0.6 and the
    // points come in reverse order. The first segment's handle values 0.2 and 0.9 become 0.8 and
    // 0.1 on the copy's second segment. Reading the copy at 1 - x then matches the original at x
    // to within 0.002.
    const VORN_SHAPE mirrored(shape, false);
    EXPECT_POINTS_NEAR(points_of(mirrored), (std::vector<Pt>{{0.0f, 1.0f}, {0.6f, 0.6f}, {1.0f, 0.0f}}), 1e-6f);
    EXPECT_FLOAT_EQ(mirrored.segment(1).c, 0.8f);
    EXPECT_FLOAT_EQ(mirrored.segment(1).d, 0.1f);
    for (float x : {0.1f, 0.3f, 0.8f})
        EXPECT_NEAR(mirrored.get_value_at_X_Position(1.0f - x, table), shape.get_value_at_X_Position(x, table), 0.002f);

    // With true each point (x, y) also flips in height, to (1 - x, 1 - y), so the joint (0.4, 0.6)
    // becomes (0.6, 0.4).
    const VORN_SHAPE reflected(shape, true);
    EXPECT_POINTS_NEAR(points_of(reflected), (std::vector<Pt>{{0.0f, 0.0f}, {0.6f, 0.4f}, {1.0f, 1.0f}}), 1e-6f);
}

TEST_F(EditableShape, FlatPointRemoval)
{
    auto one = polyline({{0.0f, 0.3f}, {1.0f, 0.3f}});
    one->remove_all_flat_point();
    EXPECT_EQ(one->count(), 1);

    auto plateau = polyline({{0.0f, 0.0f}, {0.2f, 0.6f}, {0.5f, 0.6f}, {0.8f, 0.6f}, {1.0f, 0.0f}});
    // Only the middle plateau point (0.5, 0.6) goes. The plateau's ends at 0.2 and 0.8 stay
    // because the level changes there.
    plateau->remove_all_flat_point();
    EXPECT_POINTS_NEAR(points_of(*plateau),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.2f, 0.6f}, {0.8f, 0.6f}, {1.0f, 0.0f}}), 0.0f);

    // A sliver on the floor loses its start point.
    auto sliver = polyline({{0.0f, 0.5f}, {0.5f, 0.0f}, {0.5004f, 0.0f}, {1.0f, 0.5f}});
    sliver->remove_all_flat_point();
    EXPECT_EQ(sliver->count(), 2);
}

TEST_F(EditableShape, InsertSegmentClampsItsIndex)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    auto* front = new VORN_SHAPE_SEGMENT(0.0f, 0.1f, 0.5f, 0.5f, 0.0f, 0.1f);
    auto* back = new VORN_SHAPE_SEGMENT(1.0f, 0.9f, 0.5f, 0.5f, 1.0f, 0.9f);
    // Index -5 is clamped to 0 and index 99 to the end. The pointer checks show the shape holds
    // the very objects passed in.
    shape->insert_segment(std::unique_ptr<VORN_SHAPE_SEGMENT>(front), -5);
    shape->insert_segment(std::unique_ptr<VORN_SHAPE_SEGMENT>(back), 99);
    ASSERT_EQ(shape->count(), 4);
    EXPECT_EQ(&shape->segment(0), front);
    EXPECT_EQ(&shape->segment(3), back);
}
