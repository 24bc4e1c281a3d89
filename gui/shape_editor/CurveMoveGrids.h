#pragma once

#include <vector>

class VORN_SHAPE;
struct CurveGestureState;
struct CurveViewState;

// The sorted snap lists of select mode: where the range band, its edges, the
// start marker and the pointer land (select grid), and where a moved,
// repeated or expanded block lands (block grid). Grid counts are already
// brought into their range by the caller.
namespace curve_move_grids
{
// Position p reduced into 0..step, taken as 0 below 0.0001.
float offset_in_column(float p, float step);

// The inner points, every column line, and with a pointer or a range the
// column lines moved by their offsets.
void build_select_grid(const VORN_SHAPE& shape, int grid_x, bool with_pointer, float hover_x, float select_x1,
                       float select_x2, std::vector<float>& grid);

// The inner points and where the block's end lands on them, every column
// line moved by the offset of the range start, and the tiling positions of
// the block.
void build_block_grid(const VORN_SHAPE& shape, int grid_x, float select_x1, float select_x2, std::vector<float>& grid);

// The snap lists of a grabbed point: the grid lines and the point's own
// start at view pixels x, y; and where the grab started, from the hit at
// hit_x, hit_y (x 0..1, level 0..1 upwards).
void point_snap_lists(const CurveViewState& view, float x, float y, float hit_x, float hit_y,
                      CurveGestureState& gestures);

// Re-applies the range (select mode) or the band (point tool) to the point
// selection and, in select mode, rebuilds the select grid. False when select
// mode has no range: then every point is only deselected.
bool reselect(VORN_SHAPE& shape, const CurveViewState& view, std::vector<float>& select_grid);
}
