/*
 * Checks curve_move_grids, which turns a shape and a column count into sorted x stops for moving
 * points and blocks. build_select_grid gathers the columns, the shape's inner points and, when
 * asked, columns shifted by the pointer's or the range's offset. build_block_grid gives the places
 * where a block the range's width can land. offset_in_column is the wrap behind those shifts.
 */
#include "gui/shape_editor/CurveMoveGrids.h"

#include "shapes/VORN_SHAPE.h"

#include <gtest/gtest.h>

namespace
{
// A shape with points at each inner x.
VORN_SHAPE shape_with_points(std::initializer_list<float> inner)
{
    // Every segment is flat at level 0.5, so only the joins at the inner x values add stops. An
    // empty list leaves one segment from 0 to 1 with no inner point.
    VORN_SHAPE shape;
    float x = 0.0f;
    for (float next : inner)
    {
        shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(x, 0.5f, 0.5f, 0.5f, next, 0.5f));
        x = next;
    }
    shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(x, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f));
    return shape;
}

using Grid = std::vector<float>;
}

TEST(CurveMoveGrids, SelectGridHoldsInnerPointsColumnsAndColumnsMovedByPointerAndRange)
{
    struct Case
    {
        const char* what;
        bool pointer;
        float hover, x1, x2;
        Grid expected;
    };
    const VORN_SHAPE shape = shape_with_points({ 0.375f });
    // Hover 0.0625 adds 0.0625, 0.3125, 0.5625 and 0.8125 but nothing past 1. With x1 0.125, the
    // stops 0.125, 0.625 and 0.875 appear, the columns shifted by that offset. x2 0.5 sits on a
    // column and adds none.
    const Case cases[] = {
        { "columns and the inner point", false, 0.0625f, 0.0f, 0.0f, { 0.0f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f } },
        { "pointer offset", true, 0.0625f, 0.0f, 0.0f,
          { 0.0f, 0.0625f, 0.25f, 0.3125f, 0.375f, 0.5f, 0.5625f, 0.75f, 0.8125f, 1.0f } },
        { "pointer on a column adds nothing", true, 0.5f, 0.0f, 0.0f, { 0.0f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f } },
        { "range ends", false, 0.0f, 0.125f, 0.5f,
          { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f } },
    };
    for (const Case& c : cases)
    {
        // The stale 9 is in no expected grid, so the builder replaces what the vector held.
        Grid grid { 9.0f };
        curve_move_grids::build_select_grid(shape, 4, c.pointer, c.hover, c.x1, c.x2, grid);
        EXPECT_EQ(grid, c.expected) << c.what;
    }
}

TEST(CurveMoveGrids, BlockGridHoldsWhereTheBlockLandsOnPointsColumnsAndItsTiles)
{
    struct Case
    {
        const char* what;
        float x1, x2;
        Grid expected;
    };
    const VORN_SHAPE shape = shape_with_points({ 0.5f });
    const Case cases[] = {
        { "no range", 0.0f, 0.0f, { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f } },
        { "a quarter from an eighth", 0.125f, 0.375f,
          { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f } },
        { "tiles both ways", 0.5f, 0.625f,
          { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f } },
    };
    for (const Case& c : cases)
    {
        Grid grid;
        curve_move_grids::build_block_grid(shape, 4, c.x1, c.x2, grid);
        EXPECT_EQ(grid, c.expected) << c.what;
    }
}

TEST(CurveMoveGrids, ASliverOfARangeTilesABoundedNumberOfTimes)
{
    const VORN_SHAPE shape = shape_with_points({});
    Grid grid;
    // A range this narrow could tile into a vast number of copies, so the grid must stay small and
    // sorted.
    curve_move_grids::build_block_grid(shape, 64, 0.5f, 0.5f + 1e-9f, grid);
    EXPECT_LT(grid.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
}

TEST(CurveMoveGrids, OffsetInAColumnWrapsIntoTheColumnAndDropsSlivers)
{
    // 0.3125 wraps to 0.0625, and a whole column gives 0. At 0.25005 the remainder 0.00005 is
    // dropped as a sliver, and -0.0625 wraps up to 0.1875.
    EXPECT_FLOAT_EQ(curve_move_grids::offset_in_column(0.3125f, 0.25f), 0.0625f);
    EXPECT_EQ(curve_move_grids::offset_in_column(0.25f, 0.25f), 0.0f);
    EXPECT_EQ(curve_move_grids::offset_in_column(0.25005f, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(curve_move_grids::offset_in_column(-0.0625f, 0.25f), 0.1875f);
}
