/*
 * Tests `SHAPE_DRAW_Data`, the drawing tool whose `tool_shape` is a stamp: a rise over
 * `attack_width`, a fall over `decay_width`, then a rest. `update_from_current_tools` rebuilds
 * that stamp from the tool's fields, and it must run before stamping. `Insert_Step` lays the stamp
 * into cell `step` of `steps` equal cells of a target shape; the old curve is kept outside the
 * cell. `get_store_shape_from_tool` turns the stamp into a stored shape.
 */
#include "shapes/SHAPE_DRAW_Data.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using shape_test::points_of;
using shape_test::polyline;
using shape_test::Pt;

namespace
{

// The target's flat level before stamping, which shows where the old curve survives.
constexpr float kOldLevel = 0.2f;

struct StampCase
{
    std::string name;
    float attack_width;
    float decay_width;
    bool peak_at_cell_start;
    int step;
    int steps;
    float y;
    float repeats;
    float y_step;
    // The stamped curve's value at x.
    std::vector<std::pair<float, float>> values;
};

class Stamping : public ::testing::TestWithParam<StampCase>
{
protected:
    // The curve table used to evaluate shapes at an x position.
    fast_Bezier table;
};

}   // namespace

TEST_P(Stamping, LaysTheStampIntoTheCell)
{
    const StampCase& c = GetParam();
    SHAPE_DRAW_Data tool;
    tool.attack_width = c.attack_width;
    tool.decay_width = c.decay_width;
    tool.peak_at_cell_start = c.peak_at_cell_start;
    tool.update_from_current_tools();
    auto target = polyline({{0.0f, kOldLevel}, {1.0f, kOldLevel}});

    // The four 0.5s are control values left neutral; `repeats` and `y_step` set how many peaks the
    // cell holds and how much each peak drops.
    tool.Insert_Step(c.step, c.y, 0.5f, 0.5f, 0.5f, 0.5f, table, c.repeats, c.y_step, target.get(), c.steps);

    for (const auto& [x, y] : c.values)
        EXPECT_NEAR(target->get_value_at_X_Position(x, table), y, 1e-3f) << "x " << x;
    // After stamping, the target must still span x from 0 to 1.
    EXPECT_EQ(target->segment(0).x1, 0.0f);
    EXPECT_EQ(target->segments.back()->x2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Stamping,
    ::testing::Values(
        // Jump to the peak at the cell start, straight fall to 0 at its end, back to the old curve.
        StampCase{"InitialToolInCellOneOfFour", 0.0f, 1.0f, false, 1, 4, 0.8f, 1.0f, 0.0f,
                  {{0.2f, kOldLevel}, {0.25f, 0.8f}, {0.375f, 0.4f}, {0.4999f, 0.0f}, {0.5f, kOldLevel}}},
        // 0.3 and 0.9 scale to 0.25 and 0.75: the peak a quarter into the cell, 0 at its end.
        StampCase{"WidthsAboveOneAreScaledDown", 0.3f, 0.9f, false, 0, 2, 1.0f, 1.0f, 0.0f,
                  {{0.125f, 1.0f}, {0.4999f, 0.0f}, {0.5f, kOldLevel}}},
        StampCase{"OneStepStampsTheFirstHalf", 0.0f, 1.0f, false, 0, 1, 0.8f, 1.0f, 0.0f,
                  {{0.0f, 0.8f}, {0.25f, 0.4f}, {0.5f, kOldLevel}}},
        StampCase{"StepBeyondTheLastCellStampsTheLast", 0.0f, 1.0f, false, 100, 64, 0.8f, 1.0f, 0.0f,
                  {{0.98f, kOldLevel}, {63.0f / 64.0f, 0.8f}}},
        StampCase{"ZeroWidthsMakeAFlatStep", 0.0f, 0.0f, false, 1, 4, 0.6f, 1.0f, 0.0f,
                  {{0.2f, kOldLevel}, {0.25f, 0.6f}, {0.4f, 0.6f}, {0.5f, kOldLevel}}},
        // The rise fills the end of the period, the fall starts at x 0.
        StampCase{"PeakAtCellStartWrapsTheRise", 0.5f, 0.5f, true, 0, 4, 0.8f, 1.0f, 0.0f,
                  {{0.8f, kOldLevel}, {0.875f, 0.0f}, {0.9375f, 0.4f}, {1.0f, 0.8f}, {0.0f, 0.8f}, {0.0625f, 0.4f},
                   {0.13f, kOldLevel}}},
        StampCase{"PeakAtCellStartShiftsALaterCell", 0.5f, 0.5f, true, 2, 4, 0.8f, 1.0f, 0.0f,
                  {{0.3f, kOldLevel}, {0.4375f, 0.4f}, {0.5f, 0.8f}, {0.5625f, 0.4f}, {0.63f, kOldLevel}}},
        StampCase{"RepeatsStepTheirPeaks", 0.0f, 1.0f, false, 1, 4, 0.9f, 3.0f, -0.2f,
                  {{0.25f, 0.9f},
                   {4.0f / 12.0f + 0.00005f, 0.7f},
                   {5.0f / 12.0f + 0.00005f, 0.5f},
                   {0.5f, kOldLevel}}}),
    [](const ::testing::TestParamInfo<StampCase>& row) { return row.param.name; });

TEST(DrawingTool, StampIsARiseAFallAndARest)
{
    SHAPE_DRAW_Data tool;
    // The default stamp rises vertically at x 0, falls to 0 at x 1, and ends with a rest of no
    // width.
    EXPECT_POINTS_NEAR(points_of(tool.tool_shape),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}}), 0.0f);

    tool.attack_width = 0.2f;
    tool.decay_width = 0.3f;
    tool.attack_c = 0.9f;
    tool.decay_d = 1.5f;
    tool.update_from_current_tools();
    EXPECT_POINTS_NEAR(points_of(tool.tool_shape),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.2f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}}), 1e-6f);
    // `attack_c` is kept, but `decay_d` of 1.5 is clamped to 1; the rest keeps the default control
    // 0.5.
    EXPECT_EQ(tool.tool_shape.segment(0).c, 0.9f);
    EXPECT_EQ(tool.tool_shape.segment(1).d, 1.0f);
    EXPECT_EQ(tool.tool_shape.segment(2).c, 0.5f);
}

TEST(DrawingTool, AThreeSegmentStoreIsReusedAnyOtherReplaced)
{
    SHAPE_DRAW_Data tool;
    tool.attack_width = 0.25f;
    tool.decay_width = 0.25f;

    auto own = std::make_unique<VORN_SHAPE_Store>(
        shape_test::store_polyline({{0, 0.1f}, {0.1f, 0.7f}, {0.2f, 0.3f}, {1, 0.3f}}));
    const VORN_SHAPE_Store* address = own.get();
    auto reused = tool.get_store_shape_from_tool(std::move(own));
    // A three-segment store is reused in place: the joints move to the widths 0.25 and 0.5, and
    // the levels stay as given.
    EXPECT_EQ(reused.get(), address);
    // Joints move; levels stay those of the given store.
    EXPECT_POINTS_NEAR(points_of(*reused), (std::vector<Pt>{{0, 0.1f}, {0.25f, 0.7f}, {0.5f, 0.3f}, {1, 0.3f}}), 1e-6f);

    auto fresh = tool.get_store_shape_from_tool(
        std::make_unique<VORN_SHAPE_Store>(shape_test::store_polyline({{0, 0}, {1, 1}})));
    // A store with any other segment count is replaced by a fresh stamp with levels 0, 1, 0, 0,
    // unlinked ends, ST 0 and SP 1.
    EXPECT_POINTS_NEAR(points_of(*fresh), (std::vector<Pt>{{0, 0}, {0.25f, 1}, {0.5f, 0}, {1, 0}}), 1e-6f);
    EXPECT_FALSE(fresh->LI);
    EXPECT_EQ(fresh->ST, 0.0f);
    EXPECT_EQ(fresh->SP, 1.0f);
}

TEST(DrawingTool, ControlShiftsBendOneStampButNeverTheTool)
{
    fast_Bezier table;
    SHAPE_DRAW_Data tool;
    auto plain = polyline({{0.0f, kOldLevel}, {1.0f, kOldLevel}});
    auto bent = polyline({{0.0f, kOldLevel}, {1.0f, kOldLevel}});
    auto unshifted = polyline({{0.0f, kOldLevel}, {1.0f, kOldLevel}});

    tool.Insert_Step(1, 0.8f, 0.5f, 0.5f, 0.5f, 0.5f, table, 1.0f, 0.0f, plain.get(), 4);
    tool.Insert_Step(1, 0.8f, 0.5f, 0.5f, 0.1f, 0.9f, table, 1.0f, 0.0f, bent.get(), 4);
    tool.Insert_Step(1, 0.8f, -1.0f, 0.5f, -1.0f, 0.9f, table, 1.0f, 0.0f, unshifted.get(), 4);

    // A control point low and early makes the fall drop sooner.
    EXPECT_LT(bent->get_value_at_X_Position(0.3f, table), plain->get_value_at_X_Position(0.3f, table) - 0.1f);
    EXPECT_EQ(unshifted->get_value_at_X_Position(0.3f, table), plain->get_value_at_X_Position(0.3f, table));
    // The tool's own stamp keeps its controls and peak after the shifted calls.
    EXPECT_EQ(tool.tool_shape.segment(1).c, 0.5f);
    EXPECT_EQ(tool.tool_shape.segment(1).d, 0.5f);
    EXPECT_EQ(tool.tool_shape.segment(1).y1, 1.0f);
}

TEST(DrawingTool, NothingIsStampedIntoAMissingOrEmptyTarget)
{
    fast_Bezier table;
    SHAPE_DRAW_Data tool;
    VORN_SHAPE empty;
    // A null target and a target with no segments are both left alone, with no crash.
    tool.Insert_Step(0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, table, 1.0f, 0.0f, nullptr, 4);
    tool.Insert_Step(0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, table, 1.0f, 0.0f, &empty, 4);
    EXPECT_EQ(empty.count(), 0);
}
