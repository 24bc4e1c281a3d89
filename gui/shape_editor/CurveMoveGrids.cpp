/*
 * Builds sorted, duplicate-free lists of positions, as fractions 0..1 of the shape's width, for
 * grabbed points and select-mode moves to snap to. Each list starts from the column lines k /
 * grid_x. The shape's inner points, copies of the column lines moved by an offset, and a block's
 * tiling positions are then added, and sort_unique orders the result. reselect applies the range
 * or band to the selection again, then refills the select grid from the new state.
 */
#include "gui/shape_editor/CurveMoveGrids.h"

#include "gui/shape_editor/CurveGestureState.h"
#include "gui/shape_editor/CurveViewState.h"
#include "shapes/VORN_SHAPE.h"

#include <algorithm>
#include <cmath>

namespace curve_move_grids
{
namespace
{
// Offsets below this count as zero, so a position this close to a column line adds no moved copy
// of the lines.
constexpr float kOffsetFloor = 0.0001f;
// A block narrower than a column of the finest grid still tiles the whole
// shape; a sliver of a range would otherwise add positions without end.
constexpr int kMaxTiles = 4096;

void sort_unique(std::vector<float>& grid)
{
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
}

// Grid lines k / n for k = 0..n and the point's own start.
void build_point_snap_list(std::vector<float>& list, int n, float own)
{
    // n divides, so it must be at least 1; with n 4 and own 0.3 the list becomes 0, 0.25, 0.3,
    // 0.5, 0.75, 1.
    list.clear();
    for (int k = 0; k <= n; ++k)
        list.push_back(static_cast<float>(k) / static_cast<float>(n));
    list.push_back(own);
    sort_unique(list);
}

bool strictly_inside(float x) { return x > 0.0f && x < 1.0f; }

void add_moved_columns(int grid_x, float step, float offset, std::vector<float>& grid)
{
    if (offset <= 0.0f)
        return;
    // With grid_x 4 and offset 0.1 this adds 0.1, 0.35, 0.6 and 0.85; k = grid_x always lands past
    // 1 and is dropped.
    for (int k = 0; k <= grid_x; ++k)
        if (strictly_inside(k * step + offset))
            grid.push_back(k * step + offset);
}
}

float offset_in_column(float p, float step)
{
    // A negative p is shifted up by one step only, and the clamp takes anything still below 0 to
    // 0: with step 0.25, p 0.6 gives 0.1, p -0.05 gives 0.2 and p -0.3 gives 0.
    p = p >= 0.0f ? std::fmod(p, step) : p + step;
    p = std::clamp(p, 0.0f, step);
    return p < kOffsetFloor ? 0.0f : p;
}

void build_select_grid(const VORN_SHAPE& shape, int grid_x, bool with_pointer, float hover_x, float select_x1,
                       float select_x2, std::vector<float>& grid)
{
    grid.clear();
    for (int i = 1; i < shape.count(); ++i)
        grid.push_back(shape.segment(i).x1);
    const float step = 1.0f / static_cast<float>(grid_x);
    for (int k = 0; k <= grid_x; ++k)
        grid.push_back(k * step);
    if (with_pointer)
        add_moved_columns(grid_x, step, offset_in_column(hover_x, step), grid);
    if (select_x1 != 0.0f || select_x2 != 0.0f)
    {
        add_moved_columns(grid_x, step, offset_in_column(select_x1, step), grid);
        add_moved_columns(grid_x, step, offset_in_column(select_x2, step), grid);
    }
    sort_unique(grid);
}

void build_block_grid(const VORN_SHAPE& shape, int grid_x, float select_x1, float select_x2, std::vector<float>& grid)
{
    grid.clear();
    const float width = select_x2 - select_x1;
    for (int i = 1; i < shape.count(); ++i)
    {
        const float x1 = shape.segment(i).x1;
        grid.push_back(x1);
        // Where a block would start so that its end lands on this point; results clamped to 0 or 1
        // are left to the column lines.
        const float before = std::clamp(x1 - width, 0.0f, 1.0f);
        if (strictly_inside(before))
            grid.push_back(before);
    }
    const float step = 1.0f / static_cast<float>(grid_x);
    const float offset = offset_in_column(select_x1, step);
    for (int k = 0; k <= grid_x; ++k)
    {
        grid.push_back(k * step);
        if (offset > 0.0f && strictly_inside(k * step + offset))
            grid.push_back(k * step + offset);
    }
    // Tiling needs a positive width; with select_x1 0.3 and width 0.2 it adds 0.1, then 0.5, 0.7
    // and 0.9.
    if (width > 0.0f)
    {
        for (int k = 1; k <= kMaxTiles && select_x1 - k * width > 0.0f; ++k)
            grid.push_back(select_x1 - k * width);
        for (int k = 1; k <= kMaxTiles && select_x1 + k * width < 1.0f; ++k)
            grid.push_back(select_x1 + k * width);
    }
    sort_unique(grid);
}

void point_snap_lists(const CurveViewState& v, float x, float y, float hit_x, float hit_y, CurveGestureState& g)
{
    // Pixel rows grow downwards, so the point's level is 1 minus y over the view height.
    build_point_snap_list(g.Snap_X_List, v.Grid_X, x / v.View_Width_Px);
    build_point_snap_list(g.Snap_Y_List, v.Grid_Y, 1.0f - y / v.View_Height_Px);
    g.Drag_Start_Px_X = hit_x * v.View_Width_Px;
    g.Drag_Start_Px_Y = (1.0f - hit_y) * v.View_Height_Px;
}

bool reselect(VORN_SHAPE& shape, const CurveViewState& v, std::vector<float>& select_grid)
{
    shape.clear_selection();
    if (v.Select_Mode && v.Select_X1 == 0.0f && v.Select_X2 == 0.0f)
        return false;
    const float x1 = v.Select_Mode ? v.Select_X1 : v.Band_X1;
    const float x2 = v.Select_Mode ? v.Select_X2 : v.Band_X2;
    // A range ending exactly at 1 is widened by 0.0001 so the rectangle reaches past the right
    // edge; its height, -0.01 to 1.01, takes in levels 0 and 1.
    const float width = x2 - x1 + (x2 == 1.0f ? 0.0001f : 0.0f);
    if (width != 0.0f)
        shape.Selection_Point_Select({ x1, -0.01f, width, 1.02f }, ! v.Select_Mode, v.Select_Mode && x2 != 1.0f, false);
    if (v.Select_Mode)
        build_select_grid(shape, v.Grid_X, false, v.Hover_X, v.Select_X1, v.Select_X2, select_grid);
    return true;
}
}
