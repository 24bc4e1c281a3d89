/*
 * Holds one curve as plain segment values, converts it to and from the editable shape and the
 * drawing copy, and evaluates it through a fast_Bezier table. Evaluation runs
 * get_value_and_segment, then find_segment, then the table lookup, and a LookupState passed
 * between calls keeps the last segment index so that rising x finds its segment quickly. The two
 * grid choppers sample vertices on grid lines and one midpoint per column, and rebuild_from_points
 * then fits one segment to each pair of neighbouring vertices, with that pair's midpoint as its
 * control.
 */
#include "shapes/VORN_SHAPE_Store.h"

#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Short.h"

#include <algorithm>
#include <cmath>

namespace
{

// Two grid positions closer than this are the same breakpoint.
constexpr float kSameX = 0.00001f;
// A change of value larger than this across a grid line becomes a vertical edge.
constexpr float kJumpThreshold = 1.0f / 256.0f;

}   // namespace

// Each owned editable segment gives its six values in the store's order x1, y1, c, d, x2, y2.
VORN_SHAPE_Store::VORN_SHAPE_Store(const VORN_SHAPE& shape) : LI(shape.LI), ST(shape.ST), SP(shape.SP)
{
    segments.reserve(shape.segments.size());
    for (const auto& s : shape.segments)
        segments.push_back({s->x1, s->y1, s->c, s->d, s->x2, s->y2});
}

std::unique_ptr<VORN_SHAPE_Store> VORN_SHAPE_Store::create_default()
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    shape->set_default();
    return shape;
}

void VORN_SHAPE_Store::set_default()
{
    // Controls of 0.5 on both axes keep the single segment a straight line.
    segments.assign(1, {0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f});
    LI = false;
    ST = 0.0f;
    SP = 1.0f;
}

void VORN_SHAPE_Store::push_segment(const VORN_SHAPE_SEGMENT_Store& segment)
{
    segments.push_back(segment);
}

void VORN_SHAPE_Store::add_segment_abcdef(double a, double b, double c, double d, double e, double f)
{
    // For example, a = 32 gives x1 = 0.5, and b = 50000 gives y1 = 0.5.
    segments.push_back({static_cast<float>(a / 64.0), static_cast<float>(b * 0.00001),
                        static_cast<float>(c * 0.00001), static_cast<float>(d * 0.00001),
                        static_cast<float>(e / 64.0), static_cast<float>(f * 0.00001)});
}

float VORN_SHAPE_Store::get_value_at_X_Position(float x, const fast_Bezier& table)
{
    fast_Bezier::LookupState state;
    return get_value_at_X_Position(x, table, state);
}

float VORN_SHAPE_Store::get_value_at_X_Position(float x, const fast_Bezier& table,
                                                fast_Bezier::LookupState& state)
{
    int segment = 0;
    return get_value_and_segment(x, table, state, segment);
}

float VORN_SHAPE_Store::get_value_and_segment(float x, const fast_Bezier& table, fast_Bezier::LookupState& state,
                                              int& segment)
{
    // Reset first, so that every early return reports segment 0.
    segment = 0;
    if (segments.empty())
        return 0.5f;
    x = _clamp_01(x);
    // The ends are answered from the end points directly, because the half-open test in
    // find_segment (x < x2) would find no segment at x = 1.
    if (x == 0.0f)
        return segments.front().y1;
    if (x == 1.0f)
    {
        segment = static_cast<int>(segments.size()) - 1;
        return segments.back().y2;
    }

    // A shape that does not reach the ends of the period is stretched to them.
    if (segments.front().x1 > 0.0f)
        segments.front().x1 = 0.0f;
    if (segments.back().x2 < 1.0f)
        segments.back().x2 = 1.0f;
    const size_t index = find_segment(x, state.segment_hint);
    // A gap between segments gives the same neutral 0.5 as an empty shape.
    if (index == segments.size())
        return 0.5f;
    // The next call with a nearby larger x then finds its segment at the hint or the one after it,
    // without scanning the list.
    state.segment_hint = index;
    segment = static_cast<int>(index);
    const auto& s = segments[index];
    return table.get_Y_01_from_X_01_DATA(x, s.x1, s.x2, s.y1, s.y2, s.c, s.d, s.x2 - s.x1, s.y2 - s.y1, state);
}

// The segment with x1 <= x < x2, or the segment count when there is none.
// Segments are ordered (a document whose segments overlap or run backwards
// is refused when read), so at most one holds x: the hint and its successor
// are tried before the whole list.
size_t VORN_SHAPE_Store::find_segment(float x, size_t hint) const
{
    // The interval is half-open, so a shared breakpoint belongs to the right-hand segment and a
    // zero-width vertical segment never holds any x.
    const auto holds = [this, x](size_t i) { return segments[i].x1 <= x && x < segments[i].x2; };
    // The condition i < size also keeps a stale hint past the end from reading out of range.
    for (size_t i = hint; i < segments.size() && i <= hint + 1; ++i)
        if (holds(i))
            return i;
    for (size_t i = 0; i < segments.size(); ++i)
        if (holds(i))
            return i;
    return segments.size();
}

void VORN_SHAPE_Store::chop_on_grid(int columns, const fast_Bezier& table)
{
    if (columns < 1)
        return;
    fast_Bezier::LookupState state;
    // With columns = 4 the step is 0.25, vertices are sampled at 0, 0.25, … 1, and midpoints at
    // 0.125, 0.375, 0.625 and 0.875.
    const float step = 1.0f / static_cast<float>(columns);
    const float half = 0.5f * step;
    std::vector<Point> vertices;
    std::vector<Point> midpoints;
    for (int i = 0; i <= columns; ++i)
    {
        const float x = static_cast<float>(i) * step;
        const float y = get_value_at_X_Position(x, table, state);
        if (x > kSameX)
        {
            // This is the value just left of the grid line. If it is 0.2 and y is 0.8, vertices
            // (x, 0.2) and (x, 0.8) form a zero-width edge. Its placeholder midpoint keeps
            // midpoint k - 1 matched to vertices k - 1 and k.
            const float left = get_value_at_X_Position(x - kSameX, table, state);
            if (std::abs(y - left) > kJumpThreshold)
            {
                vertices.push_back({x, left});
                midpoints.push_back({0.5f, 0.5f});   // placeholder for the vertical edge
            }
        }
        vertices.push_back({x, y});
        // The last grid line has no column on its right, so the midpoints number one fewer than
        // the vertices.
        if (i < columns)
        {
            const float xm = _clamp_01(x + half);
            midpoints.push_back({xm, get_value_at_X_Position(xm, table, state)});
        }
    }
    rebuild_from_points(vertices, midpoints);
}

void VORN_SHAPE_Store::chop_on_grid_keep_vertical(int columns, const fast_Bezier& table)
{
    if (columns < 1)
        return;
    fast_Bezier::LookupState state;
    const float step = 1.0f / static_cast<float>(columns);
    const float half = 0.5f * step;
    std::vector<Point> vertices;
    std::vector<Point> midpoints;
    for (int i = 0; i <= columns; ++i)
    {
        const float x = static_cast<float>(i) * step;
        const float xm = _clamp_01(x + half);
        bool found = false;
        // Evaluation may pin the ends, so the segments are read by index.
        for (size_t j = 0; j < segments.size(); ++j)
        {
            // Each segment that starts on this grid line adds its own vertex, so a zero-width jump
            // there keeps both of its heights.
            if (std::abs(segments[j].x1 - x) < kSameX)
            {
                vertices.push_back({x, segments[j].y1});
                midpoints.push_back({xm, get_value_at_X_Position(xm, table, state)});
                found = true;
            }
            // Only the last segment's end adds the final vertex, and it adds no midpoint.
            if (j + 1 == segments.size() && std::abs(segments[j].x2 - x) < kSameX)
                vertices.push_back({x, segments[j].y2});
        }
        if (i < columns && !found)
        {
            vertices.push_back({x, get_value_at_X_Position(x, table, state)});
            midpoints.push_back({xm, get_value_at_X_Position(xm, table, state)});
        }
    }
    rebuild_from_points(vertices, midpoints);
}

void VORN_SHAPE_Store::rebuild_from_points(const std::vector<Point>& vertices, const std::vector<Point>& midpoints)
{
    segments.clear();
    // The loop stops at the shorter list, so an unmatched vertex adds no segment and fewer than
    // two vertices leave the shape empty.
    for (size_t k = 1; k < vertices.size() && k - 1 < midpoints.size(); ++k)
        segments.push_back(fit_segment(vertices[k - 1], vertices[k], midpoints[k - 1]));
}

VORN_SHAPE_SEGMENT_Store VORN_SHAPE_Store::fit_segment(Point a, Point b, Point m)
{
    const float ax = _clamp_01(a.x);
    const float ay = _clamp_01(a.y);
    const float bx = _clamp_01(b.x);
    const float by = _clamp_01(b.y);

    const float lo = std::min(ax, bx);
    const float hi = std::max(ax, bx);
    // The midpoint is clamped into the span and then expressed as a fraction of it. For a = (0.25,
    // 0.2), b = (0.5, 0.6) and m = (0.375, 0.5), cx = 0.5 and cy = (0.5 - 0.2) / 0.4 = 0.75.
    float cx = std::min(hi, std::max(lo, m.x));
    if (hi - lo > 0.0f)
        cx = (cx - lo) / (hi - lo);

    const float dy = by - ay;
    float cy = m.y;
    if (dy > 0.0f)
        cy = (std::min(by, std::max(ay, m.y)) - ay) / dy;
    else if (dy < 0.0f)
        cy = 1.0f - (std::min(ay, std::max(by, m.y)) - by) / std::abs(dy);

    // The end points are stored as given; their clamped copies only shape the controls.
    return {a.x, a.y, _clamp_control(cx), _clamp_control(cy), b.x, b.y};
}

void VORN_SHAPE_Store::update_to_SHAPE(VORN_SHAPE& shape) const
{
    shape.segments.clear();
    // Every segment is rebuilt as a new owned editable segment, after the old ones are cleared.
    for (const auto& s : segments)
        shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(s.x1, s.y1, s.c, s.d, s.x2, s.y2));
    shape.LI = LI;
    shape.ST = ST;
    shape.SP = SP;
}

void VORN_SHAPE_Store::copy_to_short(VORN_SHAPE_Short& target) const
{
    target.segments.clear();
    for (const auto& s : segments)
    {
        VORN_SHAPE_SEGMENT_Short drawn;
        drawn.x1 = s.x1;
        drawn.y1 = s.y1;
        drawn.c = s.c;
        drawn.d = s.d;
        drawn.x2 = s.x2;
        drawn.y2 = s.y2;
        target.segments.push_back(drawn);
    }
    target.ST = ST;
    target.SP = SP;
}

// Defaulted copy assignment replaces the segment vector with copies of the source's values, along
// with LI, ST and SP.
void VORN_SHAPE_Store::copy_from_store(const VORN_SHAPE_Store& source)
{
    *this = source;
}
