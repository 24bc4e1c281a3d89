/*
 * Checks pointer work on a VORN_SHAPE in a 100-pixel editor: dragging points, ends and handles,
 * snapping to a grid, hit testing and rectangle selection. The parameterised suites list each case
 * as a named row. Drag tests mark a selection, call Drag_Start_X1 or Drag_Start_Last_End once, and
 * then feed Drag pixel offsets measured from where the drag began; every result must stay joined.
 * Pointer coordinates have y running downwards, so a negative dy raises a point.
 */
#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using shape_test::points_of;
using shape_test::polyline;
using shape_test::Pt;

namespace
{

// A square editor of 100 px: one pixel is 0.01 in shape units.
constexpr float kEditorPx = 100.0f;

std::unique_ptr<VORN_SHAPE> selection_zigzag()
{
    // The six points alternate up and down at x steps of 0.2, so each inner point has a distinct
    // neighbour on both sides for the limit cases.
    return polyline({{0.0f, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}});
}

// Requires exact equality at every joint; a shape of zero or one segment passes without any check.
void expect_joined(const VORN_SHAPE& shape)
{
    for (int i = 0; i + 1 < shape.count(); ++i)
    {
        EXPECT_EQ(shape.segment(i).x2, shape.segment(i + 1).x1) << "joint " << i;
        EXPECT_EQ(shape.segment(i).y2, shape.segment(i + 1).y1) << "joint " << i;
    }
}

// One drag scenario. selected_starts marks start points, grab is the index given to Drag_Start_X1,
// dx_px and dy_px are the total pixel offset, and grid is used for both axes.
struct DragCase
{
    std::string name;
    std::vector<int> selected_starts;
    bool last_end_selected;
    int grab;
    float dx_px;
    float dy_px;
    int grid;
    std::vector<Pt> expected;
};

class Dragging : public ::testing::TestWithParam<DragCase>
{
};

}   // namespace

TEST_P(Dragging, PointsMoveWithinTheirLimits)
{
    const DragCase& c = GetParam();
    auto shape = selection_zigzag();
    for (int i : c.selected_starts)
        shape->segment(i).start_selected = true;
    // Always assigned, so rows that pass false also clear any earlier flag on the last end.
    shape->segments.back()->end_selected = c.last_end_selected;

    // Width and height are both 100 px, so 10 px is 0.1 in shape units, and -10 px in y raises a
    // point by 0.1.
    shape->Drag_Start_X1(c.grab, kEditorPx, kEditorPx);
    // The pointer travels in small steps, as it does under a hand.
    constexpr int kEvents = 10;
    // The offset grows to the full dx and dy by the tenth event. Each Drag call gets the total
    // offset so far, not a single step.
    for (int e = 1; e <= kEvents; ++e)
        shape->Drag(c.dx_px * e / kEvents, c.dy_px * e / kEvents, c.grid, c.grid, true, 0.0f, 1.0f, 0.0f);

    EXPECT_POINTS_NEAR(points_of(*shape), c.expected, 1e-5f);
    expect_joined(*shape);
}

// In ContiguousBlockStopsAt..., points 2 and 3 move together until point 3 reaches the unselected
// point 4 at 0.8, so point 2 stops at 0.7. In BrokenRun..., point 1 stops at point 2's 0.4 and
// point 3 at point 4's 0.8. In GridOfFour, point 2 moves from 0.4 to 0.3 in x and snaps to 0.25 on
// both axes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Dragging,
    ::testing::Values(
        DragCase{"FirstPointStaysAtXZero", {}, false, 0, 30.0f, -10.0f, 0,
                 {{0.0f, 0.3f}, {0.2f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"SinglePointStopsAtItsRightNeighbour", {}, false, 2, 50.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.6f, 0.3f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"SinglePointStopsAtItsLeftNeighbour", {}, false, 2, -50.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.2f, 0.3f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"PointStaysInsideTheBox", {}, false, 3, 0.0f, -50.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.3f}, {0.6f, 1.0f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"ContiguousBlockMovesPastItsOwnPoints", {2, 3}, false, 2, 15.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.55f, 0.3f}, {0.75f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"ContiguousBlockStopsAtTheUnselectedPointAfterIt", {2, 3}, false, 2, 30.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.7f, 0.3f}, {0.8f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"BrokenRunKeepsEachPointBetweenItsNeighbours", {1, 3}, false, 1, 30.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.4f, 0.5f}, {0.4f, 0.3f}, {0.8f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"UnselectedGrabMovesOnlyItself", {3}, false, 1, 10.0f, 0.0f, 0,
                 {{0.0f, 0.2f}, {0.3f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}},
        DragCase{"LastEndMovesWithTheBlockButKeepsXOne", {4}, true, 4, 10.0f, -10.0f, 0,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.8f}, {0.9f, 0.5f}, {1.0f, 0.7f}}},
        DragCase{"GridOfFourPutsThePointOnTheNearestLine", {}, false, 2, -10.0f, 0.0f, 4,
                 {{0.0f, 0.2f}, {0.2f, 0.5f}, {0.25f, 0.25f}, {0.6f, 0.8f}, {0.8f, 0.4f}, {1.0f, 0.6f}}}),
    [](const ::testing::TestParamInfo<DragCase>& row) { return row.param.name; });

TEST(Drag, RepeatedCallsWorkFromTheOriginNotFromTheLastPosition)
{
    auto shape = selection_zigzag();
    shape->Drag_Start_X1(2, kEditorPx, kEditorPx);
    for (float dx : {5.0f, 12.0f, -7.0f, 10.0f})
        shape->Drag(dx, 0.0f, 0, 0, true, 0.0f, 1.0f, 0.0f);
    // Each offset of 5, 12, -7 and 10 px is taken from the origin 0.4, so only the last one
    // counts: 0.4 + 0.1 = 0.5.
    EXPECT_NEAR(shape->segment(2).x1, 0.5f, 1e-6f);
}

TEST(Drag, OnlyAStartPointInsideTheShapeIsPrepared)
{
    auto shape = selection_zigzag();
    // Index -1 and count() both lie outside the shape, so neither call marks a segment for
    // dragging.
    shape->Drag_Start_X1(-1, kEditorPx, kEditorPx);
    shape->Drag_Start_X1(shape->count(), kEditorPx, kEditorPx);
    for (const auto& s : shape->segments)
        EXPECT_FALSE(s->drag_start || s->drag_end);
}

struct SnapCase
{
    float x;
    float xmin;
    float xmax;
    int grid;
    float expected;
};

class GridSnap : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P(GridSnap, LandsOnAGridLineInsideTheLimits)
{
    const SnapCase& c = GetParam();
    VORN_SHAPE_SEGMENT s(0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f);
    // x is snapped on the given grid and limited to xmin..xmax, while y stays at 0.3 with fixed
    // limits 0 to 1.
    s.set_XY1_with_limit(c.x, 0.3f, c.xmin, c.xmax, 0.0f, 1.0f, c.grid, c.grid);
    EXPECT_FLOAT_EQ(s.x1, c.expected);
}

// With grid 4 the lines sit at multiples of 0.25. 0.3 goes to 0.25, but 0.38 is nearer 0.5. When
// the nearest line falls outside the limits, the next line inside is taken. With grid 1 or 0, x is
// not snapped, only clamped.
INSTANTIATE_TEST_SUITE_P(Shapes, GridSnap,
                         ::testing::Values(SnapCase{0.3f, 0.0f, 1.0f, 4, 0.25f},     // nearest line
                                           SnapCase{0.38f, 0.0f, 1.0f, 4, 0.5f},     // rounds up past half a cell
                                           SnapCase{0.31f, 0.3f, 0.7f, 4, 0.5f},     // nearest line below xmin
                                           SnapCase{0.9f, 0.2f, 0.6f, 4, 0.5f},      // nearest line above xmax
                                           SnapCase{0.31f, 0.3f, 0.45f, 4, 0.45f},   // no line inside
                                           SnapCase{0.74f, 0.55f, 0.7f, 4, 0.55f},   // no line inside
                                           SnapCase{0.3f, 0.0f, 1.0f, 1, 0.3f},      // no grid
                                           SnapCase{0.9f, 0.2f, 0.6f, 0, 0.6f}));    // no grid, clamped

TEST(SetPointWithLimit, NonFiniteValuesKeepThePointAndOrderIsRestored)
{
    VORN_SHAPE_SEGMENT s(0.2f, 0.3f, 0.5f, 0.5f, 0.6f, 0.9f);
    // A NaN x and an infinite y leave the point at (0.2, 0.3).
    s.set_XY1_with_limit(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, 1.0f,
                         0.0f, 1.0f, 0, 0);
    EXPECT_EQ(s.x1, 0.2f);
    EXPECT_EQ(s.y1, 0.3f);

    // Setting the end to x 0.1, left of the start 0.2, swaps the x values so x1 is 0.1 and x2 is
    // 0.2. The y value 0.3 snaps to 0.25 on the y grid of 4, while x has no grid.
    s.set_XY2_with_limit(0.1f, 0.3f, 0.0f, 1.0f, 0.0f, 1.0f, 0, 4);
    EXPECT_EQ(s.x1, 0.1f);
    EXPECT_EQ(s.x2, 0.2f);
    EXPECT_EQ(s.y2, 0.25f);
    EXPECT_FLOAT_EQ(s.width, 0.1f);
}

TEST(Drag, LinkedEndsFollowEachOther)
{
    auto shape = selection_zigzag();
    shape->LI = true;
    shape->Drag_Start_X1(0, kEditorPx, kEditorPx);
    // With LI set, raising the first point by 30 px to 0.5 also sets the last end's y to 0.5, and
    // the last end's x stays at 1.
    shape->Drag(0.0f, -30.0f, 0, 0, true, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(shape->segments.back()->y2, 0.5f);
    EXPECT_EQ(shape->segments.back()->x2, 1.0f);

    // The drag_start flags left over from the first drag are cleared, so only the last end takes
    // part in the second drag.
    for (auto& s : shape->segments)
        s->drag_start = false;
    shape->Drag_Start_Last_End(kEditorPx, kEditorPx);
    // -20 px in x leaves the last end at x 1. +40 px in y lowers it from 0.5 to 0.1, and the first
    // point follows it to 0.1.
    shape->Drag(-20.0f, 40.0f, 0, 0, true, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(shape->segments.back()->x2, 1.0f);
    EXPECT_FLOAT_EQ(shape->segments.back()->y2, 0.1f);
    EXPECT_EQ(shape->segment(0).x1, 0.0f);
    EXPECT_FLOAT_EQ(shape->segment(0).y1, 0.1f);
}

TEST(Drag, ASelectedLastEndTakesTheSelectedPointsAlongAndAnUnselectedOneMovesAlone)
{
    for (const bool end_selected : {true, false})
    {
        SCOPED_TRACE(end_selected ? "end selected" : "end alone");
        auto shape = selection_zigzag();
        shape->segment(4).start_selected = true;
        shape->segments.back()->end_selected = end_selected;
        shape->Drag_Start_Last_End(kEditorPx, kEditorPx);
        // Dragging the last end 0.1 left and 0.1 up keeps its x at 1. Point 4 moves by the full
        // offset to (0.7, 0.5) only when the end itself is selected.
        shape->Drag(-10.0f, -10.0f, 0, 0, true, 0.0f, 1.0f, 0.0f);
        const float moved_point_x = end_selected ? 0.7f : 0.8f;
        const float moved_point_y = end_selected ? 0.5f : 0.4f;
        EXPECT_POINTS_NEAR(points_of(*shape),
                           (std::vector<Pt>{{0.0f, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.3f}, {0.6f, 0.8f},
                                            {moved_point_x, moved_point_y}, {1.0f, 0.7f}}),
                           1e-5f);
        expect_joined(*shape);
    }
}

TEST(Drag, StretchKeepsProportionsAboutTheGrabbedPoint)
{
    auto shape = polyline({{0.0f, 0.2f}, {0.2f, 0.4f}, {0.4f, 0.6f}, {0.7f, 0.8f}, {1.0f, 0.2f}});
    for (auto& s : shape->segments)
        s->start_selected = true;
    shape->Drag_Start_X1(2, kEditorPx, kEditorPx);
    // The grabbed point 2 moves from 0.4 to 0.6. Point 1 at 0.2, halfway from 0 to 0.4, goes to
    // 0.3. Point 3 at 0.7, halfway from 0.4 to 1, goes to 0.8.
    shape->Drag(20.0f, 0.0f, 0, 0, false, 0.0f, 1.0f, 0.0f);
    // The point halfway between the range start and the grabbed point stays halfway;
    // the one beyond keeps its share of the rest of the range.
    EXPECT_POINTS_NEAR(points_of(*shape),
                       (std::vector<Pt>{{0.0f, 0.2f}, {0.3f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1.0f, 0.2f}}), 1e-5f);
    expect_joined(*shape);

    // The offset is the same 20 px from the origin, so the x positions match the first drag; only
    // the last argument changes, to 1.
    shape->Drag(20.0f, 0.0f, 0, 0, false, 0.0f, 1.0f, 1.0f);
    // Tilt raises each level by its distance from the grabbed point's origin.
    EXPECT_NEAR(shape->segment(1).y1, 0.4f * (1.0f + (0.3f - 0.4f)), 1e-5f);
    EXPECT_FLOAT_EQ(shape->segment(3).y1, 1.0f);   // 0.8 * 1.4, kept inside the box
}

TEST(Drag, StretchScalesLevelsAboutTheGrabbedHeight)
{
    auto shape = polyline({{0.0f, 0.2f}, {0.5f, 0.4f}, {1.0f, 0.7f}});
    for (auto& s : shape->segments)
        s->start_selected = true;
    shape->segments.back()->end_selected = true;
    shape->Drag_Start_X1(1, kEditorPx, kEditorPx);
    // The grabbed height rises from 0.4 to 0.6. The level 0.2 below it scales by 0.6 / 0.4 to 0.3.
    // The level 0.7 above keeps its share of the distance to 1: 1 - 0.3 × 0.4 / 0.6 = 0.8.
    shape->Drag(0.0f, -20.0f, 0, 0, false, 0.0f, 1.0f, 0.0f);
    // Below the grabbed point levels scale towards 0, above it towards 1.
    EXPECT_POINTS_NEAR(points_of(*shape), (std::vector<Pt>{{0.0f, 0.3f}, {0.5f, 0.6f}, {1.0f, 0.8f}}), 1e-5f);
}

TEST(Drag, HandleSnapsToTheGridInsideItsSegment)
{
    for (int grid : {0, 4})
    {
        auto shape = polyline({{0.0f, 0.0f}, {1.0f, 1.0f}});
        VORN_SHAPE_SEGMENT& s = shape->segment(0);
        // The handle drag is set up by hand. pixel_step is negative in y because pointer y grows
        // downwards.
        s.drag_handle = true;
        s.handle_origin[0] = 0.5f;
        s.handle_origin[1] = 0.5f;
        s.pixel_step[0] = 0.01f;
        s.pixel_step[1] = -0.01f;
        shape->Drag(20.0f, -20.0f, grid, grid, true, 0.0f, 1.0f, 0.0f);
        // 20 px at 0.01 per pixel moves the handle from 0.5 to 0.7 on both axes, and grid 4 snaps
        // that to 0.75.
        const float expected = grid == 4 ? 0.75f : 0.7f;
        EXPECT_FLOAT_EQ(s.c, expected) << grid;
        EXPECT_FLOAT_EQ(s.d, expected) << grid;
    }
}

namespace
{

struct HitCase
{
    std::string name;
    float px;   // pointer, y downwards
    float py;
    bool points_only;
    bool start_selected;
    // The value get_X_Y_From_shape should return. The rows use 0 for a miss, 1 for the curve, 2
    // for a start point, 3 for a handle and 4 for the last end.
    int expected;
    int expected_index;
};

class HitTest : public ::testing::TestWithParam<HitCase>
{
protected:
    fast_Bezier table;
};

// A rise with a straight handle in its middle, then a curve whose handle
// crowds its end point, then a straight fall.
std::unique_ptr<VORN_SHAPE> hit_shape()
{
    auto shape = std::make_unique<VORN_SHAPE>();
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.5f, 0.5f, 0.4f, 0.8f));
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.4f, 0.8f, 0.96f, 0.98f, 0.6f, 0.2f));
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.6f, 0.2f, 0.5f, 0.5f, 1.0f, 0.6f));
    return shape;
}

}   // namespace

TEST_P(HitTest, FindsWhatLiesUnderThePointer)
{
    const HitCase& c = GetParam();
    auto shape = hit_shape();
    shape->segment(2).start_selected = c.start_selected;
    float x = -1.0f;
    float y = -1.0f;
    int index = -1;
    // SharedPointIsTheLaterStart shows that the point shared by segments 0 and 1 is reported as
    // segment 1's start. The two 0.03 rows show that a selected point is caught from farther away
    // than an unselected one. Every row expects index to be written, even on a miss.
    EXPECT_EQ(shape->get_X_Y_From_shape(c.px, c.py, kEditorPx, kEditorPx, x, y, index, table, c.points_only),
              c.expected);
    EXPECT_EQ(index, c.expected_index);
}

// Segment 1's handle sits at (0.592, 0.212), 0.0113 from its end point (0.6, 0.2).
INSTANTIATE_TEST_SUITE_P(
    Shapes, HitTest,
    ::testing::Values(HitCase{"StartPoint", 0.01f, 0.99f, false, false, 2, 0},
                      HitCase{"SharedPointIsTheLaterStart", 0.41f, 0.2f, false, false, 2, 1},
                      HitCase{"LastEnd", 0.98f, 0.41f, false, false, 4, 2},
                      HitCase{"HandleWithRoom", 0.21f, 0.6f, false, false, 3, 0},
                      HitCase{"HandleIgnoredInPointsOnlyMode", 0.2f, 0.6f, true, false, 0, 0},
                      HitCase{"CrowdedHandleWithinItsSmallRadius", 0.591f, 0.787f, false, false, 3, 1},
                      HitCase{"CrowdedHandleMissedJustOutside", 0.588f, 0.792f, false, false, 2, 2},
                      HitCase{"UnselectedPointMissedAt0_03", 0.63f, 0.8f, true, false, 0, 2},
                      HitCase{"SelectedPointCaughtAt0_03", 0.63f, 0.8f, true, true, 2, 2},
                      HitCase{"CurveNearby", 0.9f, 0.49f, false, false, 1, 2},
                      HitCase{"CurveTooFar", 0.9f, 0.45f, false, false, 0, 2}),
    [](const ::testing::TestParamInfo<HitCase>& row) { return row.param.name; });

TEST(HitTestShape, CurveHitLiesOnTheCurveAndScreenDistancesFollowTheAspect)
{
    fast_Bezier table;
    auto shape = polyline({{0.0f, 0.0f}, {1.0f, 1.0f}});
    float x = 0.0f;
    float y = 0.0f;
    int index = -1;
    // The pointer (0.7, 0.31), with y downwards, is the shape point (0.7, 0.69). The hit lands on
    // the ramp at 0.695, the foot of the perpendicular from that point.
    ASSERT_EQ(shape->get_X_Y_From_shape(0.7f, 0.31f, kEditorPx, kEditorPx, x, y, index, table, false), 1);
    EXPECT_NEAR(x, 0.695f, 1e-4f);
    EXPECT_NEAR(y, 0.695f, 1e-4f);

    // In an editor twice as wide as high, 0.02 across is 0.04 on screen.
    auto flat = polyline({{0.0f, 0.5f}, {1.0f, 0.5f}});
    // The same 0.02 is 4 px across at width 200 and misses, while 0.02 in height is 2 px at height
    // 100 and hits the first start point.
    EXPECT_EQ(flat->get_X_Y_From_shape(0.02f, 0.5f, 200.0f, 100.0f, x, y, index, table, true), 0);
    EXPECT_EQ(flat->get_X_Y_From_shape(0.0f, 0.48f, 200.0f, 100.0f, x, y, index, table, true), 2);

    VORN_SHAPE empty;
    // An empty shape reports a miss.
    EXPECT_EQ(empty.get_X_Y_From_shape(0.5f, 0.5f, kEditorPx, kEditorPx, x, y, index, table, false), 0);
}

namespace
{

struct SelectCase
{
    std::string name;
    // Left, top, width and height in pointer coordinates, with y downwards. For example, {0.4,
    // 0.9, 0.2, 0.2} spans x 0.4 to 0.6 and shape heights -0.1 to 0.1, around the point (0.5, 0).
    VORN_SHAPE::PointerRect rect;
    bool with_handles;
    bool tidy_edges;
    bool add;
    // Selected start points, then whether the last end and segment 0's handle are selected.
    std::vector<int> starts;
    bool last_end;
    bool handle0;
};

class RectangleSelection : public ::testing::TestWithParam<SelectCase>
{
};

}   // namespace

TEST_P(RectangleSelection, SelectsThePointsInside)
{
    const SelectCase& c = GetParam();
    // A step with a vertical jump at x 0.5.
    auto shape = polyline({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // The earlier selection shows whether a new selection replaces it (add false) or keeps it (add
    // true).
    shape->segment(0).start_selected = true;   // an earlier selection
    shape->Selection_Point_Select(c.rect, c.with_handles, c.tidy_edges, c.add);

    std::vector<int> starts;
    for (int i = 0; i < shape->count(); ++i)
    {
        if (shape->segment(i).start_selected)
            starts.push_back(i);
        if (i + 1 < shape->count())
        {
            // A shared point's selection must sit on the later segment's start; only the last
            // segment may have end_selected.
            EXPECT_FALSE(shape->segment(i).end_selected) << "shared point " << i;
        }
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(shape->segments.back()->end_selected, c.last_end);
    EXPECT_EQ(shape->segment(0).handle_selected, c.handle0);
}

// In StackOnTheLeftBorderIsThinned the rectangle from x 0.5 covers both points at x 0.5 and the
// last end, and tidy_edges drops point 1. In EmptyRectangleClears a zero-width rectangle selects
// nothing and also drops start 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectangleSelection,
    ::testing::Values(
        SelectCase{"SharedPointStaysOnTheLaterStart", {0.4f, 0.9f, 0.2f, 0.2f}, false, false, false, {1}, false, false},
        SelectCase{"VerticalStack", {0.4f, -0.1f, 0.2f, 1.2f}, false, false, false, {1, 2}, false, false},
        SelectCase{"StackOnTheLeftBorderIsThinned", {0.5f, -0.1f, 0.6f, 1.2f}, false, true, false, {2}, true, false},
        SelectCase{"AddKeepsTheEarlierSelection", {0.9f, -0.1f, 0.2f, 0.2f}, false, false, true, {0}, true, false},
        SelectCase{"HandlesOnlyWhenAsked", {0.2f, 0.9f, 0.1f, 0.2f}, true, false, false, {}, false, true},
        SelectCase{"EmptyRectangleClears", {0.0f, 0.0f, 0.0f, 1.0f}, false, false, false, {}, false, false}),
    [](const ::testing::TestParamInfo<SelectCase>& row) { return row.param.name; });

TEST(RectangleSelectionEdges, ASelectedEndOnAFinalJumpIsDropped)
{
    auto shape = polyline({{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}});
    const VORN_SHAPE::PointerRect everything{-0.1f, -0.1f, 1.2f, 1.2f};
    shape->Selection_Point_Select(everything, false, false, false);
    EXPECT_TRUE(shape->segments.back()->end_selected);

    // The shape ends with a vertical jump at x 1. With tidy_edges the last end (1, 1) loses its
    // selection, while all three starts stay selected, including the jump's base (1, 0).
    shape->Selection_Point_Select(everything, false, true, false);
    EXPECT_FALSE(shape->segments.back()->end_selected);
    for (const auto& s : shape->segments)
        EXPECT_TRUE(s->start_selected);

    VORN_SHAPE empty;
    // An empty shape accepts the call with every option on and stays empty.
    empty.Selection_Point_Select(everything, true, true, false);
    EXPECT_EQ(empty.count(), 0);
}
