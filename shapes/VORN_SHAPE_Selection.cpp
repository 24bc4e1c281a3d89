// Operations of VORN_SHAPE that the curve editor uses to pick, select and
// drag points and handles with the pointer.

#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// Catch radii, in editor heights.
constexpr float kPointRadius = 0.028f;
// A selected point gets a larger catch radius, so it is easier to grab again.
constexpr float kSelectedPointRadius = 0.035f;
// A handle close to an end point must not steal the end point's clicks.
constexpr float kCrowdedHandleRadius = 0.003f;
constexpr float kCurveRadius = 0.015f;
// Beyond this vertical offset the pointer is too far from the curve to look closer.
constexpr float kCurveSearchHeight = 0.2f;

// Screen distance between a shape point and a point given in shape units.
struct ScreenDistance
{
    // width_px / height_px, so an x difference counts in editor heights like a y difference.
    float aspect;

    float operator()(float ax, float ay, float bx, float by) const
    {
        const float dx = aspect * (ax - bx);
        const float dy = ay - by;
        return std::sqrt(dx * dx + dy * dy);
    }
};

// The handle's absolute position, from the fractions c and d over the segment's box.
float handle_x(const VORN_SHAPE_SEGMENT& s)
{
    return s.x1 + s.c * s.width;
}

float handle_y(const VORN_SHAPE_SEGMENT& s)
{
    return s.y1 + s.d * s.height;
}

float point_radius(bool selected)
{
    return selected ? kSelectedPointRadius : kPointRadius;
}

// Scaling of a coordinate about the grabbed point A, moved to B, inside
// [from, to]: points beyond A scale towards to, points before it towards from.
float stretch_above(float h, float a, float b, float to)
{
    // The grabbed point a moves to b, and to stays fixed: with to 1, a 0.5, b 0.7 and h 0.75, the
    // result is 1 - 0.25 * 0.3 / 0.5 = 0.85.
    return to - (to - h) * (to - b) / (to - a);
}

float stretch_below(float h, float a, float b, float from)
{
    // With from 0, a 0.5, b 0.7 and h 0.25, the point moves to 0.35; from stays fixed.
    return from + (h - from) * (b - from) / (a - from);
}

// The horizontal stretch rule: h is the point's origin, grab the grabbed
// point's origin (a the same kept within the range) and b where the grabbed
// point is now; current is kept when the grabbed point lies outside the
// range on the point's side.
float stretch_x(float h, float grab, float a, float b, float from, float to, float current)
{
    // When the grabbed point lies inside the range, both sides scale; when it lies at or beyond
    // one edge, only the points on the far side of it scale.
    if (from < a && a < to)
        return h > grab ? stretch_above(h, a, b, to) : stretch_below(h, a, b, from);
    if (a <= from && h > grab)
        return stretch_above(h, a, b, to);
    if (a >= to && h <= grab)
        return stretch_below(h, a, b, from);
    return current;
}

// The vertical stretch rule: g is the point's origin height, grab the
// grabbed point's origin height and moved where the grabbed point is now.
float stretch_y(float g, float grab, float moved, float current)
{
    // Points above the grabbed height scale towards 1, and points below it towards 0. With grab
    // 0.5 moved to 0.6, g 0.25 goes to 0.3 and g 0.75 goes to 0.8. The final return is reached
    // only when a value is NaN.
    if (g > grab)
        return 1.0f - grab > 0.0f ? 1.0f - (1.0f - g) * (1.0f - moved) / (1.0f - grab) : current;
    if (g < grab)
        return grab > 0.0f ? g * moved / grab : current;
    if (g == grab)
        return moved;
    return current;
}

float tilted(float y, float x, float grab_x, float tilt)
{
    return std::abs(tilt) > 0.001f ? y + (x - grab_x) * tilt * y : y;
}

}   // namespace

// Tests in this order: each segment's handle (curved segments only, unless points_only), then its
// start point, then the last segment's end. The first catch in segment order wins; only after that
// is the curve line itself tried.
int VORN_SHAPE::get_X_Y_From_shape(float x, float y, float width_px, float height_px, float& out_x, float& out_y,
                                   int& out_index, const fast_Bezier& table, bool points_only) const
{
    if (segments.empty())
        return kHitNothing;
    const ScreenDistance distance{width_px / height_px};
    // Pointer y grows downwards and shape y grows upwards, so the pointer height is flipped.
    const float shape_y = 1.0f - y;
    const auto caught = [&](float px, float py, float radius) { return distance(px, py, x, shape_y) < radius; };
    const auto hit = [&](int result, int index, float px, float py) {
        out_x = px;
        out_y = py;
        out_index = index;
        return result;
    };

    for (int i = 0; i < count(); ++i)
    {
        const VORN_SHAPE_SEGMENT& s = segment(i);
        if (!points_only && s.curved)
        {
            const float hx = handle_x(s);
            const float hy = handle_y(s);
            // A handle within a point radius of either end gets a tiny radius, leaving the end
            // point its clicks.
            const bool crowded =
                distance(hx, hy, s.x1, s.y1) <= kPointRadius || distance(hx, hy, s.x2, s.y2) <= kPointRadius;
            if (caught(hx, hy, crowded ? kCrowdedHandleRadius : kPointRadius))
                return hit(kHitHandle, i, hx, hy);
        }
        if (caught(s.x1, s.y1, point_radius(s.start_selected)))
            return hit(kHitStart, i, s.x1, s.y1);
        // Only the last segment's end is tested; the other ends are represented by the next
        // segment's start.
        if (i == count() - 1 && caught(s.x2, s.y2, point_radius(s.end_selected)))
            return hit(kHitLastEnd, i, s.x2, s.y2);
    }

    // out_index names the segment under the pointer even when the result is kHitNothing.
    const int index = find_segment_at(x);
    if (index < 0)
        return kHitNothing;
    out_index = index;
    if (points_only)
        return kHitNothing;

    const VORN_SHAPE_SEGMENT& s = segment(index);
    fast_Bezier::LookupState state;
    // a is the vertical offset from the pointer to the curve at the pointer's x.
    const float f = table.get_Y_01_from_X_01_for_testing_mouse(s, x, state);
    const float a = s.y1 + f * s.height - shape_y;
    // The curve's x at the pointer's height, read from the quarter-turned segment.
    const VORN_SHAPE_SEGMENT turned(s, true, false);
    // A rising segment is read at the pointer's shape height, and a falling one at the pointer's y
    // as given.
    const float u = table.get_Y_01_from_X_01_for_testing_mouse(turned, s.y2 > s.y1 ? shape_y : y, state);
    const float d = s.width > 0.0f ? s.x1 + u * s.width : s.x1;

    // An offset of exactly 0 is excluded, which keeps the division by a * a below finite.
    if (std::abs(a) > kCurveSearchHeight || a == 0.0f)
        return kHitNothing;
    // The foot of the perpendicular from the pointer onto the chord between
    // the curve's point below or above it and the one beside it.
    const float h = std::abs(x - d) * distance.aspect;
    const float chord = std::sqrt(h * h + a * a);
    // r simplifies to h² / (h² + a²): with h 0.03 and a 0.04, the chord is 0.05 and r is 0.36, so
    // the foot lies 36% of the way from the curve points towards the pointer.
    const float r = (chord - std::sqrt(a * a / (h * h / (a * a) + 1.0f))) / chord;
    out_x = d + (x - d) * r;
    out_y = shape_y + a * r;
    return caught(out_x, out_y, kCurveRadius) ? kHitCurve : kHitNothing;
}

void VORN_SHAPE::clear_selection()
{
    for (auto& s : segments)
        s->clear_selection();
}

// The rectangle is in pointer coordinates, so each shape point is flipped before the half-open
// containment test. With add, new catches are ORed into the selection; without it, the flags are
// replaced.
void VORN_SHAPE::Selection_Point_Select(const PointerRect& rect, bool with_handles, bool tidy_edges, bool add)
{
    if (!add)
        clear_selection();
    if (segments.empty() || !(rect.width > 0.0f && rect.height > 0.0f))
        return;

    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    const auto inside = [&](float px, float py) {
        const float pointer_y = 1.0f - py;
        return rect.x <= px && px < right && rect.y <= pointer_y && pointer_y < bottom;
    };
    const auto mark = [add](bool& flag, bool in) { flag = add ? (flag || in) : in; };
    for (auto& s : segments)
    {
        mark(s->start_selected, inside(s->x1, s->y1));
        mark(s->end_selected, inside(s->x2, s->y2));
        if (with_handles)
            mark(s->handle_selected, inside(handle_x(*s), handle_y(*s)));
    }

    // A shared point is represented by the later segment's start point.
    for (int i = 0; i + 1 < count(); ++i)
        if (segment(i).end_selected && segment(i + 1).start_selected)
            segment(i).end_selected = false;
    if (!tidy_edges)
        return;

    // Thin vertical stacks of selected points standing on the rectangle's borders.
    for (int i = 0; i + 1 < count(); ++i)
    {
        VORN_SHAPE_SEGMENT& p = segment(i);
        const VORN_SHAPE_SEGMENT& s = segment(i + 1);
        if (!(p.start_selected && s.start_selected))
            continue;
        if (p.x1 != s.x1)
            break;
        p.start_selected = p.x1 > rect.x;
        p.end_selected = false;
    }
    // If the last end is selected and the last segment has width, the right side is left untidied;
    // a zero-width last segment loses its end selection instead.
    VORN_SHAPE_SEGMENT& last = *segments.back();
    if (last.end_selected)
    {
        if (last.x1 != last.x2)
            return;
        last.end_selected = false;
    }
    // From the right, the later point of each stacked selected pair is kept only when it lies left
    // of the right border.
    for (int i = count() - 1; i > 0; --i)
    {
        const VORN_SHAPE_SEGMENT& p = segment(i - 1);
        VORN_SHAPE_SEGMENT& s = segment(i);
        if (!(p.start_selected && s.start_selected))
            continue;
        if (p.x1 != s.x1)
            break;
        s.start_selected = s.x1 < right;
        s.end_selected = false;
    }
}

// The start may move in x between the previous segment's start and its own end; the first
// segment's start is pinned to x 0. For example, with a previous start at 0.3 and its own end at
// 0.6, x moves in 0.3..0.6. pixel_step turns pixels into shape units, negated for y because
// pointer y grows downwards. The previous segment becomes the follower whose end tracks this
// start; for the first segment it is -1.
void VORN_SHAPE::prepare_start_drag(int index, float width_px, float height_px)
{
    VORN_SHAPE_SEGMENT& s = segment(index);
    const float limits[4] = {index > 0 ? segment(index - 1).x1 : 0.0f, index > 0 ? s.x2 : 0.0f, 0.0f, 1.0f};
    std::copy(limits, limits + 4, s.start_limits);
    s.drag_start = true;
    s.drag_end = false;
    s.drag_handle = false;
    s.start_origin[0] = s.x1;
    s.start_origin[1] = s.y1;
    s.pixel_step[0] = 1.0f / width_px;
    s.pixel_step[1] = -1.0f / height_px;
    s.follower = index - 1;
}

// The last end's x is pinned to 1, and only y can move.
void VORN_SHAPE::prepare_last_end_drag(float width_px, float height_px)
{
    VORN_SHAPE_SEGMENT& s = *segments.back();
    const float limits[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    std::copy(limits, limits + 4, s.end_limits);
    s.drag_end = true;
    s.end_origin[0] = s.x2;
    s.end_origin[1] = s.y2;
    s.pixel_step[0] = 1.0f / width_px;
    s.pixel_step[1] = -1.0f / height_px;
}

// The grabbed point's position is the reference for stretch mode. Other selected points join the
// drag only when the grabbed point is itself selected.
void VORN_SHAPE::Drag_Start_X1(int index, float width_px, float height_px)
{
    if (index < 0 || index >= count())
        return;
    grab_index = index;
    grab_is_end = false;
    grab_x = segment(index).x1;
    grab_y = segment(index).y1;
    prepare_start_drag(index, width_px, height_px);
    if (!segment(index).start_selected)
        return;

    for (int i = 0; i < count(); ++i)
        if (i != index && segment(i).start_selected)
            prepare_start_drag(i, width_px, height_px);
    if (segments.back()->end_selected)
        prepare_last_end_drag(width_px, height_px);
    join_block_limits();
}

void VORN_SHAPE::Drag_Start_Last_End(float width_px, float height_px)
{
    if (segments.empty())
        return;
    VORN_SHAPE_SEGMENT& last = *segments.back();
    grab_index = count() - 1;
    grab_is_end = true;
    grab_x = last.x2;
    grab_y = last.y2;
    last.drag_start = false;
    last.drag_handle = false;
    if (last.end_selected)
        for (int i = 0; i < count(); ++i)
            if (segment(i).start_selected)
                prepare_start_drag(i, width_px, height_px);
    prepare_last_end_drag(width_px, height_px);
    if (last.end_selected)
        join_block_limits();
}

// A contiguous run of selected points moves as one block between the
// unselected points around it; a broken run leaves every point its own limits.
void VORN_SHAPE::join_block_limits()
{
    // "Selected" means the start or the end is selected. The limits start inverted (1, 0, 1, 0),
    // so the first widening sets them. For example, starts with limits 0.3..0.6 and 0.45..0.8 both
    // get 0.3..0.8.
    const auto selected = [this](int i) { return segment(i).start_selected || segment(i).end_selected; };
    int first = -1;
    int last = -1;
    for (int i = 0; i < count(); ++i)
        if (selected(i))
        {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return;
    for (int i = first; i <= last; ++i)
        if (!selected(i))
            return;

    float all[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    const auto widen = [&all](const float* limits) {
        all[0] = std::min(all[0], limits[0]);
        all[1] = std::max(all[1], limits[1]);
        all[2] = std::min(all[2], limits[2]);
        all[3] = std::max(all[3], limits[3]);
    };
    VORN_SHAPE_SEGMENT& final_segment = *segments.back();
    for (auto& s : segments)
        if (s->start_selected)
            widen(s->start_limits);
    if (final_segment.end_selected)
        widen(final_segment.end_limits);

    for (int i = 0; i < count(); ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        if (!s.start_selected)
            continue;
        const float limits[4] = {i > 0 ? all[0] : 0.0f, i > 0 ? all[1] : 0.0f, 0.0f, 1.0f};
        std::copy(limits, limits + 4, s.start_limits);
    }
    if (final_segment.end_selected)
    {
        const float limits[4] = {1.0f, 1.0f, all[2], all[3]};
        std::copy(limits, limits + 4, final_segment.end_limits);
    }
}

// Segments are handled in index order, and every new position is computed from the origins
// captured when the drag began, not from the previous step.
void VORN_SHAPE::Drag(float dx_px, float dy_px, int grid_x, int grid_y, bool move, float from, float to, float tilt)
{
    for (int i = 0; i < count(); ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        if (s.drag_start)
            drag_start_point(i, dx_px, dy_px, grid_x, grid_y, move, from, to, tilt);
        if (s.drag_end)
            drag_end_point(i, dx_px, dy_px, grid_x, grid_y, move, from, to, tilt);
        if (s.drag_handle)
        {
            // The handle's c and d come from its origin plus the pointer movement, clamped to
            // 0..1. Only grid_x decides whether snapping happens; when it does, the absolute
            // handle is snapped within the box and turned back into c and d.
            const float c = _clamp_01(s.handle_origin[0] + s.pixel_step[0] * dx_px);
            const float d = _clamp_01(s.handle_origin[1] + s.pixel_step[1] * dy_px);
            const float width = s.x2 - s.x1;
            const float height = s.y2 - s.y1;
            float hx = s.x1 + c * width;
            float hy = s.y1 + d * height;
            if (grid_x >= 2)
            {
                hx = _snap_to_grid(hx, grid_x, s.x1, s.x2);
                hy = _snap_to_grid(hy, grid_y, std::min(s.y1, s.y2), std::max(s.y1, s.y2));
                s.place_control_point(hx, hy);
            }
            else
            {
                s.c = c;
                s.d = d;
            }
        }
    }
}

// In move mode, the start follows the pointer inside its captured limits. With LI, the first
// start's height is copied to the last end at x 1. In stretch mode, the point scales about the
// grabbed point inside [from, to]. In both modes, the follower's end is then set to this start, so
// the curve stays joined.
void VORN_SHAPE::drag_start_point(int index, float dx_px, float dy_px, int grid_x, int grid_y, bool move,
                                  float from, float to, float tilt)
{
    VORN_SHAPE_SEGMENT& s = segment(index);
    if (move)
    {
        const float y = s.start_origin[1] + s.pixel_step[1] * dy_px;
        const float* limits = s.start_limits;
        s.set_XY1_with_limit(s.start_origin[0] + s.pixel_step[0] * dx_px, y, limits[0], limits[1], limits[2], limits[3],
                             grid_x, grid_y);
        if (index == 0 && LI)
        {
            const float* end_limits = s.end_limits;
            segments.back()->set_XY2_with_limit(1.0f, y, end_limits[0], end_limits[1], end_limits[2], end_limits[3],
                                                grid_x, grid_y);
        }
    }
    else if (to - from > 0.0f)
    {
        const float a = grab_x;
        const float b = a + s.pixel_step[0] * dx_px;
        const float ac = _clamp_range(a, from, to);
        const float bc = _clamp_range(b, from, to);
        // When the last end is grabbed, the last segment's start does not follow the pointer
        // directly. The first segment's start (grab_index 0) never does either.
        const int movable_end = grab_is_end ? count() - 1 : count();
        const bool grabbed = index == grab_index && grab_index > 0 && grab_index < movable_end;
        const float x = grabbed ? bc : stretch_x(s.start_origin[0], a, ac, bc, from, to, s.x1);
        const float moved_y = grab_y + s.pixel_step[1] * dy_px;
        const float y = tilted(stretch_y(s.start_origin[1], grab_y, moved_y, s.y1), x, a, tilt);
        s.set_XY1_with_limit(x, y, from, to, 0.0f, 1.0f, grid_x, grid_y);
    }
    if (s.follower >= 0 && s.follower < count())
        segment(s.follower).set_end(s.x1, s.y1);
}

// In move mode, the end moves within its limits, which pin the last end's x to 1; with LI, the
// first start's height follows at x 0. In stretch mode, the range is fixed to 0..1 and the x limit
// to 1..1, so only the height changes.
void VORN_SHAPE::drag_end_point(int index, float dx_px, float dy_px, int grid_x, int grid_y, bool move, float from,
                                float to, float tilt)
{
    VORN_SHAPE_SEGMENT& s = segment(index);
    if (move)
    {
        const float y = s.end_origin[1] + s.pixel_step[1] * dy_px;
        const float* limits = s.end_limits;
        s.set_XY2_with_limit(s.end_origin[0] + s.pixel_step[0] * dx_px, y, limits[0], limits[1], limits[2], limits[3],
                             grid_x, grid_y);
        if (index == count() - 1 && LI)
            segment(0).set_XY1_with_limit(0.0f, y, 0.0f, 0.0f, 0.0f, 1.0f, grid_x, grid_y);
    }
    else if (to - from > 0.0f)
    {
        const float a = grab_x;
        const float b = a + s.pixel_step[0] * dx_px;
        const float x = stretch_x(s.end_origin[0], a, a, b, 0.0f, 1.0f, s.x2);
        const float moved_y = grab_y + s.pixel_step[1] * dy_px;
        const float y = tilted(stretch_y(s.end_origin[1], grab_y, moved_y, s.y2), x, a, tilt);
        s.set_XY2_with_limit(x, y, 1.0f, 1.0f, 0.0f, 1.0f, grid_x, grid_y);
    }
}
