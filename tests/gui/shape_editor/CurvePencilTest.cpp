#include "gui/shape_editor/CurvePencil.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CurvePencil, TheColumnUnderThePointerStaysOnTheGrid)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case { float x01; int n; int column; };
    for (const Case& c : { Case { 0.0f, 16, 0 }, Case { 0.1f, 16, 1 }, Case { 0.1308f, 16, 2 }, Case { 0.9f, 16, 14 },
                           Case { 1.0f, 16, 15 }, Case { -0.2f, 16, 0 }, Case { 1.7f, 4, 3 }, Case { 0.5f, 2, 1 },
                           Case { kNaN, 16, 0 }, Case { kInf, 16, 15 }, Case { -kInf, 16, 0 }, Case { 3.4e38f, 16, 15 } })
        EXPECT_EQ(curve_pencil::column(c.x01, c.n), c.column) << c.x01 << " of " << c.n;
}

TEST(CurvePencil, PaintedAndHoverRowsFollowTheirOwnSnapRules)
{
    struct Case { float row; float painted; float hover; };
    // Grid_Y 4: painted bins 1 / 4.5 tall from the top, the hover the nearest of rows 0..3.
    for (const Case& c : { Case { 0.05f, 0.0f, 0.0f }, Case { 0.25f, 0.25f, 0.25f }, Case { 0.96f, 1.0f, 0.75f },
                           Case { 0.2f, 0.0f, 0.25f }, Case { 1.3f, 1.0f, 0.75f }, Case { -0.1f, 0.0f, 0.0f } })
    {
        EXPECT_FLOAT_EQ(curve_pencil::painted_row(c.row, true, 4), c.painted) << c.row;
        EXPECT_FLOAT_EQ(curve_pencil::hover_row(c.row, true, 4), c.hover) << c.row;
        EXPECT_EQ(curve_pencil::painted_row(c.row, false, 4), c.row);
        EXPECT_EQ(curve_pencil::hover_row(c.row, false, 4), c.row);
    }
}

TEST(CurvePencil, AFastDragPaintsAStepAtLeastEveryHalfColumn)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case { float d; float h; int steps; };
    // 0.1 to 0.9 of 400 px over 16 columns: 320 px at 12.5 px per half column.
    // A pointer position that is no number, or a view with no width, paints
    // one step; a drag from far outside the view paints at most kMaxSteps.
    for (const Case& c : { Case { 320.0f, 12.5f, 26 }, Case { -320.0f, 12.5f, 26 }, Case { 12.5f, 12.5f, 1 },
                           Case { 12.6f, 12.5f, 2 }, Case { 0.0f, 12.5f, 1 }, Case { 25.0f, 12.5f, 3 },
                           Case { kNaN, 12.5f, 1 }, Case { 320.0f, 0.0f, 1 }, Case { 320.0f, kNaN, 1 },
                           Case { 3.4e38f, 12.5f, curve_pencil::kMaxSteps }, Case { -kInf, 12.5f, curve_pencil::kMaxSteps } })
        EXPECT_EQ(curve_pencil::steps(c.d, c.h), c.steps) << c.d;
}
