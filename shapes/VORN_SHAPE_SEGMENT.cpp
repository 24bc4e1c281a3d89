/*
 * Implements the segment's geometry and how it is edited. Every path that changes a coordinate
 * ends in measure(), which keeps width, height and curved in step with x1..y2. The plain
 * constructor and set_start/set_end clamp to 0..1 and keep x1 <= x2. The limited setters serve
 * pointer drags: they snap to a grid and clamp to limits chosen by the caller. place_control turns
 * an absolute control point into the fractions c and d, and the copying constructor can turn a
 * segment by a quarter so that its x can be read from its y.
 */
#include "shapes/VORN_SHAPE_SEGMENT.h"

#include "shapes/ShapeMath.h"

#include <cmath>
#include <utility>

namespace
{

// Below this extent on either axis a segment shows no handle to grab.
constexpr float kCurvedMinExtent = 0.005f;

// A non-finite input keeps the old coordinate. The value is snapped to the grid and then clamped,
// so the result stays inside the limits whatever the snap returns.
void set_point_with_limit(float& px, float& py, float x, float y, float xmin, float xmax, float ymin, float ymax,
                          int grid_x, int grid_y)
{
    if (std::isfinite(x))
        px = x;
    if (std::isfinite(y))
        py = y;
    px = _clamp_range(_snap_to_grid(px, grid_x, xmin, xmax), xmin, xmax);
    py = _clamp_range(_snap_to_grid(py, grid_y, ymin, ymax), ymin, ymax);
}

}   // namespace

VORN_SHAPE_SEGMENT::VORN_SHAPE_SEGMENT(float x1_, float y1_, float c_, float d_, float x2_, float y2_)
    : x1(_clamp_01(x1_)), y1(_clamp_01(y1_)), c(_clamp_control(c_)), d(_clamp_control(d_)), x2(_clamp_01(x2_)),
      y2(_clamp_01(y2_))
{
    // Ordering comes before measure(), so width is never negative here.
    if (x1 > x2)
        std::swap(x1, x2);
    measure();
}

// Copies geometry, glows, drag state, follower, origins and limits; remove_mark is left at false.
VORN_SHAPE_SEGMENT::VORN_SHAPE_SEGMENT(const VORN_SHAPE_SEGMENT& source, bool rotate, bool keep_selection)
    : x1(source.x1), y1(source.y1), c(source.c), d(source.d), x2(source.x2), y2(source.y2),
      curved(source.curved), start_glow(source.start_glow), end_glow(source.end_glow),
      drag_start(source.drag_start), drag_end(source.drag_end), drag_handle(source.drag_handle),
      follower(source.follower)
{
    // The quarter turn maps (x, y) to (y, 1 - x): a start at (0.2, 0.9) becomes (0.9, 0.8). c and
    // d are exchanged because the axes trade places. If the new x values are out of order, only x1
    // and x2 are swapped.
    if (rotate)
    {
        x1 = source.y1;
        y1 = 1.0f - source.x1;
        x2 = source.y2;
        y2 = 1.0f - source.x2;
        c = source.d;
        d = source.c;
        if (x1 > x2)
            std::swap(x1, x2);
    }
    // width and height are set directly instead of calling measure(), so curved keeps the source's
    // value.
    width = x2 - x1;
    height = y2 - y1;
    for (int i = 0; i < 2; ++i)
    {
        start_origin[i] = source.start_origin[i];
        end_origin[i] = source.end_origin[i];
        handle_origin[i] = source.handle_origin[i];
        pixel_step[i] = source.pixel_step[i];
    }
    for (int i = 0; i < 4; ++i)
    {
        start_limits[i] = source.start_limits[i];
        end_limits[i] = source.end_limits[i];
    }
    // Without keep_selection, the selection flags and glows keep their defaults of false and 0.
    if (keep_selection)
    {
        start_selected = source.start_selected;
        handle_selected = source.handle_selected;
        end_selected = source.end_selected;
        start_select_glow = source.start_select_glow;
        handle_select_glow = source.handle_select_glow;
        end_select_glow = source.end_select_glow;
    }
}

void VORN_SHAPE_SEGMENT::measure()
{
    width = x2 - x1;
    height = y2 - y1;
    // A segment needs at least 0.005 of extent on both axes to be curved; a flat one (height 0)
    // never is.
    curved = std::abs(width) >= kCurvedMinExtent && std::abs(height) >= kCurvedMinExtent;
}

// Clamping comes before the swap, so the ordering compares values that are already inside 0..1.
void VORN_SHAPE_SEGMENT::clamp_order_measure()
{
    x1 = _clamp_01(x1);
    y1 = _clamp_01(y1);
    x2 = _clamp_01(x2);
    y2 = _clamp_01(y2);
    if (x1 > x2)
        std::swap(x1, x2);
    measure();
}

// For example, set_start(NAN, 0.3) moves only y1. A start moved past the end exchanges only the x
// values.
void VORN_SHAPE_SEGMENT::set_start(float x, float y)
{
    if (std::isfinite(x))
        x1 = x;
    if (std::isfinite(y))
        y1 = y;
    clamp_order_measure();
}

void VORN_SHAPE_SEGMENT::set_end(float x, float y)
{
    if (std::isfinite(x))
        x2 = x;
    if (std::isfinite(y))
        y2 = y;
    clamp_order_measure();
}

void VORN_SHAPE_SEGMENT::place_control_point(float hx, float hy)
{
    place_control(hx, hy, x1, y1, x2, y2, c, d);
}

void VORN_SHAPE_SEGMENT::clear_selection()
{
    start_selected = false;
    handle_selected = false;
    end_selected = false;
}

void VORN_SHAPE_SEGMENT::set_XY1_with_limit(float x, float y, float xmin, float xmax, float ymin, float ymax,
                                            int grid_x, int grid_y)
{
    set_point_with_limit(x1, y1, x, y, xmin, xmax, ymin, ymax, grid_x, grid_y);
    if (x1 > x2)
        std::swap(x1, x2);
    measure();
}

void VORN_SHAPE_SEGMENT::set_XY2_with_limit(float x, float y, float xmin, float xmax, float ymin, float ymax,
                                            int grid_x, int grid_y)
{
    set_point_with_limit(x2, y2, x, y, xmin, xmax, ymin, ymax, grid_x, grid_y);
    if (x1 > x2)
        std::swap(x1, x2);
    measure();
}

// c is the handle x clamped into the box, as a fraction of the width; a zero width stores the x
// itself. d always counts from y1: with y1 0.8, y2 0.2 and hy 0.35, (0.35 - 0.2) / 0.6 is 0.25, so
// d is 0.75, and 0.8 + 0.75 * -0.6 gives back 0.35. A flat box stores hy as it is. Both values
// then pass through _clamp_control.
void VORN_SHAPE_SEGMENT::place_control(float hx, float hy, float x1, float y1, float x2, float y2, float& c,
                                       float& d)
{
    const float w = x2 - x1;
    const float h = y2 - y1;
    const float cx = _clamp_range(hx, x1, x2);
    c = w > 0.0f ? (cx - x1) / w : cx;
    if (h > 0.0f)
        d = (_clamp_range(hy, y1, y2) - y1) / h;
    else if (h < 0.0f)
        d = 1.0f - (_clamp_range(hy, y2, y1) - y2) / std::abs(h);
    else
        d = hy;
    c = _clamp_control(c);
    d = _clamp_control(d);
}
