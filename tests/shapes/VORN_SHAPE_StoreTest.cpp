/*
 * Tests how a stored shape evaluates a position, chops itself onto an even grid of columns, reads
 * a segment given in scaled integers, and converts to the drawing and editable forms. A stored
 * shape is a list of segments, each with a start point, two control values c and d, and an end
 * point. Every evaluation and chop goes through the fixture's fast_Bezier table. Evaluation can
 * change the shape: a read away from x = 0 pins the first segment's start to 0 and the last
 * segment's end to 1.
 */
#include "shapes/VORN_SHAPE_Store.h"

#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

using shape_test::points_of;
using shape_test::store_polyline;

namespace
{

class StoredShape : public ::testing::Test
{
protected:
    fast_Bezier table;
};

}   // namespace

TEST_F(StoredShape, DefaultShapeEvaluatesToX)
{
    auto shape = VORN_SHAPE_Store::create_default();
    // The default shape is the straight line y = x, so each probe, both ends included, must return
    // its own x.
    for (float x : {0.0f, 0.1f, 0.37f, 0.5f, 0.99f, 1.0f})
        EXPECT_FLOAT_EQ(shape->get_value_at_X_Position(x, table), x);
}

TEST_F(StoredShape, EvaluationCases)
{
    VORN_SHAPE_Store empty;
    // With no segments, every position answers 0.5, whatever its x.
    EXPECT_EQ(empty.get_value_at_X_Position(0.0f, table), 0.5f);
    EXPECT_EQ(empty.get_value_at_X_Position(0.3f, table), 0.5f);
    EXPECT_EQ(empty.get_value_at_X_Position(1.0f, table), 0.5f);

    VORN_SHAPE_Store ramp = store_polyline({{0.0f, 0.2f}, {1.0f, 0.6f}});
    // Left of the first segment a position takes that segment's start height, and right of the
    // last it takes the end height: -3 gives 0.2 and 5 gives 0.6.
    EXPECT_EQ(ramp.get_value_at_X_Position(-3.0f, table), 0.2f);
    EXPECT_EQ(ramp.get_value_at_X_Position(5.0f, table), 0.6f);

    // A gap between two segments is covered by neither.
    VORN_SHAPE_Store gap;
    gap.push_segment({0.0f, 0.0f, 0.5f, 0.5f, 0.4f, 0.4f});
    gap.push_segment({0.6f, 0.6f, 0.5f, 0.5f, 1.0f, 1.0f});
    // x = 0.5 lies after the first segment ends at 0.4 and before the second starts at 0.6, so the
    // answer falls back to 0.5, as for an empty shape.
    EXPECT_EQ(gap.get_value_at_X_Position(0.5f, table), 0.5f);

    // At a vertical jump the value is the start of the segment after it.
    VORN_SHAPE_Store square = store_polyline({{0.0f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}, {1.0f, 0.9f}});
    // The flat part and the vertical part both touch x = 0.5, and the vertical one wins. So 0.5
    // reads 0.9, while 0.4999 still reads the low 0.2.
    EXPECT_EQ(square.get_value_at_X_Position(0.5f, table), 0.9f);
    EXPECT_EQ(square.get_value_at_X_Position(0.4999f, table), 0.2f);
}

TEST_F(StoredShape, EvaluationPinsTheEndsToTheWholePeriod)
{
    VORN_SHAPE_Store shape = store_polyline({{0.2f, 0.0f}, {0.5f, 0.5f}, {0.8f, 1.0f}});
    // x = 0 lies left of the first segment, so it answers that segment's start height 0.
    EXPECT_EQ(shape.get_value_at_X_Position(0.0f, table), 0.0f);
    EXPECT_EQ(shape.segments.front().x1, 0.2f);   // x = 0 reads without pinning

    // A read at 0.5 stretches the first start from 0.2 to 0 and the last end from 0.8 to 1, so the
    // shape covers the whole period.
    shape.get_value_at_X_Position(0.5f, table);
    EXPECT_EQ(shape.segments.front().x1, 0.0f);
    EXPECT_EQ(shape.segments.back().x2, 1.0f);
}

TEST_F(StoredShape, ChopOnGridOfAStraightShapeGivesStraightColumns)
{
    auto shape = VORN_SHAPE_Store::create_default();
    // Four columns resample the line at 0, 0.25, 0.5, 0.75 and 1. Each column is straight, so its
    // controls come out at the middle value 0.5.
    shape->chop_on_grid(4, table);
    ASSERT_EQ(shape->segments.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const VORN_SHAPE_SEGMENT_Store& s = shape->segments[i];
        EXPECT_NEAR(s.x1, 0.25f * static_cast<float>(i), 1e-6f);
        EXPECT_NEAR(s.y1, 0.25f * static_cast<float>(i), 1e-6f);
        EXPECT_NEAR(s.c, 0.5f, 1e-5f);
        EXPECT_NEAR(s.d, 0.5f, 1e-5f);
    }
}

TEST_F(StoredShape, ChopOnGridTurnsAJumpIntoAVerticalEdge)
{
    VORN_SHAPE_Store square = store_polyline({{0.0f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}, {1.0f, 0.9f}});
    square.chop_on_grid(4, table);
    EXPECT_POINTS_NEAR(points_of(square),
                       (std::vector<shape_test::Pt>{
                           {0.0f, 0.2f}, {0.25f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}, {0.75f, 0.9f}, {1.0f, 0.9f}}),
                       1e-6f);
    EXPECT_EQ(square.segments[2].x1, square.segments[2].x2);

    // A step of 1/256 or less is smoothed over, not split.
    VORN_SHAPE_Store small = store_polyline({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5039f}, {1.0f, 0.5039f}});
    small.chop_on_grid(4, table);
    EXPECT_EQ(small.segments.size(), 4u);
}

TEST_F(StoredShape, ChopOnGridWithoutColumnsLeavesTheShape)
{
    VORN_SHAPE_Store shape = store_polyline({{0.0f, 0.1f}, {0.3f, 0.8f}, {1.0f, 0.4f}});
    const auto before = points_of(shape);
    // A column count of zero or below leaves every point exactly as it was, in both chop variants.
    shape.chop_on_grid(0, table);
    EXPECT_POINTS_NEAR(points_of(shape), before, 0.0f);
    shape.chop_on_grid_keep_vertical(-2, table);
    EXPECT_POINTS_NEAR(points_of(shape), before, 0.0f);
}

TEST_F(StoredShape, ChopKeepingVerticalsKeepsBreakpointsOnGridLines)
{
    VORN_SHAPE_Store shape = store_polyline({{0.0f, 0.0f}, {0.25f, 0.6f}, {0.3f, 0.2f}, {1.0f, 1.0f}});
    // Eight columns put grid lines every 0.125. The break at 0.25 lies on one and keeps its exact
    // height. The break at 0.3 does not, so it is dropped.
    shape.chop_on_grid_keep_vertical(8, table);
    ASSERT_EQ(shape.segments.size(), 8u);
    // Segment 2 starts at 2 × 0.125 = 0.25.
    EXPECT_EQ(shape.segments[2].x1, 0.25f);
    EXPECT_EQ(shape.segments[2].y1, 0.6f);   // exact, not resampled
    for (const auto& s : shape.segments)
        EXPECT_NE(s.x1, 0.3f);

    VORN_SHAPE_Store square = store_polyline({{0.0f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}, {1.0f, 0.9f}});
    square.chop_on_grid_keep_vertical(4, table);
    EXPECT_POINTS_NEAR(points_of(square),
                       (std::vector<shape_test::Pt>{
                           {0.0f, 0.2f}, {0.25f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.9f}, {0.75f, 0.9f}, {1.0f, 0.9f}}),
                       1e-6f);
}

TEST_F(StoredShape, ScaledSegmentFormReadsTheDefaultSegment)
{
    VORN_SHAPE_Store shape;
    // The six scaled values map to start, controls and end as asserted below. They give the
    // straight segment from (0, 0) to (1, 1) with both controls at 0.5.
    shape.add_segment_abcdef(0, 0, 50000, 50000, 64, 100000);
    ASSERT_EQ(shape.segments.size(), 1u);
    const VORN_SHAPE_SEGMENT_Store& s = shape.segments[0];
    EXPECT_EQ(s.x1, 0.0f);
    EXPECT_EQ(s.y1, 0.0f);
    EXPECT_EQ(s.c, 0.5f);
    EXPECT_EQ(s.d, 0.5f);
    EXPECT_EQ(s.x2, 1.0f);
    EXPECT_EQ(s.y2, 1.0f);
}

TEST_F(StoredShape, DrawingCopyKeepsItsLinkAndHasNoControlPoints)
{
    VORN_SHAPE_Store shape = store_polyline({{0.0f, 0.1f}, {0.5f, 0.8f}, {1.0f, 0.4f}});
    shape.LI = false;
    shape.ST = 0.25f;
    shape.SP = 2.0f;
    VORN_SHAPE_Short drawn;
    drawn.LI = true;
    // copy_to_short copies ST, SP and the segments, but the target keeps its own LI. Its segments
    // carry zero control coordinates and are flagged not curved.
    shape.copy_to_short(drawn);
    EXPECT_TRUE(drawn.LI);
    EXPECT_EQ(drawn.ST, 0.25f);
    EXPECT_EQ(drawn.SP, 2.0f);
    // Three points make two segments, and the second starts at the middle point's height, 0.8.
    ASSERT_EQ(drawn.segments.size(), 2u);
    EXPECT_EQ(drawn.segments[1].y1, 0.8f);
    EXPECT_EQ(drawn.segments[1].control_x, 0.0f);
    EXPECT_EQ(drawn.segments[1].control_y, 0.0f);
    EXPECT_FALSE(drawn.segments[1].curved);
}

TEST_F(StoredShape, ConvertsToAndFromTheEditableForm)
{
    VORN_SHAPE_Store stored;
    stored.push_segment({0.8f, 1.4f, 0.3f, -0.2f, 0.2f, 0.5f});   // out of range and out of order
    stored.LI = true;
    stored.ST = 0.1f;
    stored.SP = 0.5f;
    VORN_SHAPE editable;
    // The x values come out ordered, 0.2 before 0.8. The y value 1.4 is clamped to 1 and the
    // control -0.2 to 0.
    stored.update_to_SHAPE(editable);
    ASSERT_EQ(editable.count(), 1);
    const VORN_SHAPE_SEGMENT& s = editable.segment(0);
    EXPECT_EQ(s.x1, 0.2f);
    EXPECT_EQ(s.x2, 0.8f);
    EXPECT_EQ(s.y1, 1.0f);
    EXPECT_EQ(s.d, 0.0f);
    EXPECT_TRUE(editable.LI);

    // Converting back keeps the ordered x values and the control c, and carries ST and SP across.
    const VORN_SHAPE_Store back(editable);
    ASSERT_EQ(back.segments.size(), 1u);
    EXPECT_EQ(back.segments[0].x1, 0.2f);
    EXPECT_EQ(back.segments[0].c, 0.3f);
    EXPECT_EQ(back.ST, 0.1f);
    EXPECT_EQ(back.SP, 0.5f);
}
