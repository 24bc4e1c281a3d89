/*
 * Holds a shape as an ordered list of owned segments covering x from 0 to 1, each a cubic from
 * (x1,y1) to (x2,y2) whose control sits at fraction c of its width and d of its height.
 * Constructors copy a shape, mirror it, or cut out a range stretched to 0..1, and
 * get_value_at_X_Position reads y through a fast_Bezier table. The editing calls split a segment,
 * merge a point away, or paste a shape over a range. The repair and clean calls clamp, re-link and
 * drop degenerate segments, and their passes share each segment's remove_mark flag as scratch for
 * drop_marked.
 */
#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Tangents whose slopes differ by no more than this are taken as one line.
constexpr float kSameSlope = 0.05f;
// Keeps a split half's controls away from the corners, where the curve would kink.
constexpr float kControlMin = 0.15f;
constexpr float kControlMax = 0.85f;
// Start points closer than this are one point for the clean-up.
constexpr float kSamePoint = 0.001f;
// A flat point lies within this of the floor and of its neighbour in x.
constexpr float kFlat = 0.001f;

// Example: dx = 0 and dy = 0.5 give 0.5 / 0.001 = 500, while dx = -0.0004 becomes -0.001; a zero
// dx counts as positive.
float guarded_slope(float dx, float dy)
{
    // A vertical tangent keeps a finite slope with the sign of its direction.
    if (std::abs(dx) < 0.001f)
        dx = dx < 0.0f ? -0.001f : 0.001f;
    return dy / dx;
}

// Controls of a half from the intersection of the tangents at its two ends.
void controls_from_tangents(VORN_SHAPE_SEGMENT& half, float xa, float ya, float ma, float xb, float yb, float mb)
{
    // Both controls start at 0.5, the straight line, and stay there when the tangents are so
    // nearly parallel that they give no useful crossing.
    half.c = 0.5f;
    half.d = 0.5f;
    if (std::abs(ma - mb) > kSameSlope)
    {
        // Each tangent is written as y = m·x + b, and their crossing becomes the control, measured
        // as fractions of the half's width and height. Example: a half from (0,0) to (1,1) with
        // slopes 2 and 0.5 crosses at (0.333, 0.667), giving c = 0.333 and d = 0.667.
        const float ba = ya - ma * xa;
        const float bb = yb - mb * xb;
        const float x = (bb - ba) / (ma - mb);
        const float y = ma * x + ba;
        half.c = _clamp_control((x - half.x1) / (half.x2 - half.x1));
        half.d = _clamp_control((y - half.y1) / (half.y2 - half.y1));
    }
    // Controls that sit deep in the same corner are pulled back together to 0.15 or 0.85, while a
    // mixed pair such as c = 0.1, d = 0.9 is kept.
    if (half.c < kControlMin && half.d < kControlMin)
        half.c = half.d = kControlMin;
    else if (half.c > kControlMax && half.d > kControlMax)
        half.c = half.d = kControlMax;
}

}   // namespace

// Each segment is copied into a new owned object, so the copy shares no segment with source.
VORN_SHAPE::VORN_SHAPE(const VORN_SHAPE& source) : LI(source.LI), ST(source.ST), SP(source.SP)
{
    segments.reserve(source.segments.size());
    for (const auto& s : source.segments)
        segments.push_back(std::make_unique<VORN_SHAPE_SEGMENT>(*s, false, true));
}

VORN_SHAPE::VORN_SHAPE(const VORN_SHAPE& source, bool point_reflect) : LI(source.LI), ST(source.ST), SP(source.SP)
{
    segments.reserve(source.segments.size());
    // Walking source backwards while mirroring x keeps the list ordered left to right, so a
    // segment over 0.2..0.5 becomes one over 0.5..0.8. The y ends swap, point_reflect also flips
    // them, turning the shape half a turn about (0.5, 0.5), and the controls follow the same
    // mirror.
    for (auto it = source.segments.rbegin(); it != source.segments.rend(); ++it)
    {
        const VORN_SHAPE_SEGMENT& s = **it;
        auto turned = std::make_unique<VORN_SHAPE_SEGMENT>(s, false, true);
        turned->x1 = 1.0f - s.x2;
        turned->x2 = 1.0f - s.x1;
        turned->y1 = point_reflect ? 1.0f - s.y2 : s.y2;
        turned->y2 = point_reflect ? 1.0f - s.y1 : s.y1;
        turned->c = 1.0f - s.c;
        turned->d = 1.0f - s.d;
        turned->measure();
        segments.push_back(std::move(turned));
    }
}

VORN_SHAPE::VORN_SHAPE(const VORN_SHAPE& source, float from, float to, bool& ok)
    : LI(source.LI), ST(source.ST), SP(source.SP)
{
    // An empty or reversed range, or a NaN bound, falls back to the whole shape 0..1 with ok
    // false.
    ok = true;
    if (!(from < to))
    {
        ok = false;
        from = 0.0f;
        to = 1.0f;
    }
    const float span = to - from;
    for (const auto& s : source.segments)
    {
        // Only segments lying wholly inside from..to are kept, so a segment crossing a bound is
        // lost unless the shape was split there first. Example: with from = 0.25 and to = 0.75, a
        // segment over 0.25..0.5 maps to 0..0.5, and its y values stay.
        if (from <= s->x1 && s->x2 <= to)
        {
            auto part = std::make_unique<VORN_SHAPE_SEGMENT>(*s, false, false);
            part->x1 = (s->x1 - from) / span;
            part->x2 = (s->x2 - from) / span;
            part->width = part->x2 - part->x1;
            segments.push_back(std::move(part));
        }
    }
    if (segments.size() > 1)
    {
        // Vertical jumps at the borders of the range belong to the neighbours.
        const auto has_width = [](const std::unique_ptr<VORN_SHAPE_SEGMENT>& s) { return s->x1 != s->x2; };
        // Zero-width segments before the first and after the last segment that has width are
        // erased; when every kept segment has zero width, all of them stay.
        const auto first = std::find_if(segments.begin(), segments.end(), has_width);
        if (first != segments.end())
        {
            const auto last = std::find_if(segments.rbegin(), segments.rend(), has_width).base();
            segments.erase(last, segments.end());
            segments.erase(segments.begin(), first);
        }
    }
    // When no segment lies inside the range, ok is also false and the shape is left empty.
    if (segments.empty())
        ok = false;
}

void VORN_SHAPE::push_segment(std::unique_ptr<VORN_SHAPE_SEGMENT> segment)
{
    segments.push_back(std::move(segment));
}

void VORN_SHAPE::insert_segment(std::unique_ptr<VORN_SHAPE_SEGMENT> segment, int index)
{
    // A negative index inserts at the front, and an index at or past the end appends.
    index = std::max(index, 0);
    if (index >= count())
        segments.push_back(std::move(segment));
    else
        segments.insert(segments.begin() + index, std::move(segment));
}

int VORN_SHAPE::find_segment_at(float x) const
{
    if (segments.empty())
        return -1;
    // The two ends are caught first, so x = 0 and x = 1 find a segment whatever the outer x1 and
    // x2 hold. Inside, each interval is half-open: a zero-width segment never matches, a joint
    // belongs to the segment starting there, and a NaN x falls through to -1.
    if (x <= 0.0f)
        return 0;
    if (x >= 1.0f)
        return count() - 1;
    for (int i = 0; i < count(); ++i)
        if (segment(i).x1 <= x && x < segment(i).x2)
            return i;
    return -1;
}

float VORN_SHAPE::get_value_at_X_Position(float x, const fast_Bezier& table) const
{
    // -1 marks an empty shape and lies outside the 0..1 range of real values; the 0.5 results
    // below answer an x that no segment covers.
    if (segments.empty())
        return -1.0f;
    x = _clamp_01(x);
    const int index = find_segment_at(x);
    if (index < 0)
        return 0.5f;
    const VORN_SHAPE_SEGMENT& s = segment(index);
    // The table lookup runs only when x lies inside the segment. For x = 1 the last segment is
    // found, its x2 of 1 fails x < x2, and its end y is returned directly.
    if (s.x1 <= x && x < s.x2)
    {
        fast_Bezier::LookupState state;
        return table.get_Y_01_from_X_01_DATA(x, s.x1, s.x2, s.y1, s.y2, s.c, s.d, s.x2 - s.x1, s.y2 - s.y1, state);
    }
    if (s.x1 == s.x2 || x == 1.0f)
        return s.y2;
    if (x == 0.0f)
        return s.y1;
    return 0.5f;
}

void VORN_SHAPE::insert_point_in_segment(int index, float x, float y, bool glow)
{
    if (index < 0 || index >= count())
        return;
    VORN_SHAPE_SEGMENT& s = segment(index);
    if (!(s.x1 <= x && x <= s.x2))
        return;

    // first is a local copy whose geometry is written back into s below, and second becomes the
    // new right half.
    VORN_SHAPE_SEGMENT first(s, false, false);
    auto second = std::make_unique<VORN_SHAPE_SEGMENT>(s, false, false);
    first.set_end(x, y);
    second->set_start(x, y);
    if (glow)
        second->start_glow = 1.0f;
    // When y is not finite, the split point is measured at first.y2 instead.
    const float split_y = std::isfinite(y) ? y : first.y2;

    // Sample the unsplit curve to find the parameters of the split point and
    // of both ends, where the tangents are taken.
    const float w = s.x2 - s.x1;
    const float h = s.y2 - s.y1;
    const float qx = s.x1 + s.c * w;
    const float qy = s.y1 + s.d * h;
    // The curve is u³·P1 + 3tu·Q + t³·P2, a cubic whose two inner controls coincide at the
    // absolute control Q. The number of samples grows with the chord: a chord of length 0.5 gives
    // 1000 + 99 = 1099 steps, with t running from 1/n to 1.
    const int n = static_cast<int>(std::floor(2000.0f * std::sqrt(w * w + h * h))) + 99;
    float best_split = 10000.0f;
    float best_start = 10000.0f;
    float best_end = 10000.0f;
    float t_split = 0.0f;
    float t_start = 0.0f;
    float t_end = 0.0f;
    // The nearest samples stand in for the parameters of the split point and of both ends, because
    // x alone does not give t on a curved segment.
    for (int k = 1; k <= n; ++k)
    {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        const float u = 1.0f - t;
        const float bx = u * u * u * s.x1 + 3.0f * t * u * qx + t * t * t * s.x2;
        const float by = u * u * u * s.y1 + 3.0f * t * u * qy + t * t * t * s.y2;
        const float to_split = std::hypot(bx - x, by - split_y);
        const float to_start = std::hypot(bx - s.x1, by - s.y1);
        const float to_end = std::hypot(bx - s.x2, by - s.y2);
        if (to_split < best_split)
        {
            best_split = to_split;
            t_split = t;
        }
        if (to_start < best_start)
        {
            best_start = to_start;
            t_start = t;
        }
        if (to_end < best_end)
        {
            best_end = to_end;
            t_end = t;
        }
    }
    // This is the derivative of the sampled curve; its dy/dx is the tangent slope, with
    // near-vertical tangents kept finite by guarded_slope.
    const auto slope_at = [&](float t) {
        const float u = 1.0f - t;
        const float dx = -3.0f * s.x1 * u * u + 3.0f * qx * (1.0f - 2.0f * t) + 3.0f * s.x2 * t * t;
        const float dy = -3.0f * s.y1 * u * u + 3.0f * qy * (1.0f - 2.0f * t) + 3.0f * s.y2 * t * t;
        return guarded_slope(dx, dy);
    };
    const float m_start = slope_at(t_start);
    const float m_split = slope_at(t_split);
    const float m_end = slope_at(t_end);

    // A zero-width half has no x span to measure a control against, so in that case both halves
    // become straight.
    if (first.x2 - first.x1 == 0.0f || second->x2 - second->x1 == 0.0f)
    {
        first.c = first.d = 0.5f;
        second->c = second->d = 0.5f;
    }
    else
    {
        // Each half gets its control where its end tangents cross, so the pair follows the old
        // curve's direction at both ends and at the split.
        controls_from_tangents(first, s.x1, s.y1, m_start, x, split_y, m_split);
        controls_from_tangents(*second, x, split_y, m_split, s.x2, s.y2, m_end);
    }

    // Only the geometry is written back; every other field of s stays as it was.
    s.x1 = first.x1;
    s.y1 = first.y1;
    s.c = first.c;
    s.d = first.d;
    s.x2 = first.x2;
    s.y2 = first.y2;
    s.width = first.width;
    s.height = first.height;
    s.curved = first.curved;
    insert_segment(std::move(second), index + 1);
}

void VORN_SHAPE::insert_shape_STEP_no_repare(const VORN_SHAPE& source, float a, float b, bool glow)
{
    // Non-finite bounds leave the shape unchanged, and so do bounds that are equal after clamping.
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    a = _clamp_01(a);
    b = _clamp_01(b);
    if (a == b)
        return;
    // A range drawn from right to left inserts the mirror image.
    std::unique_ptr<VORN_SHAPE> mirrored;
    const VORN_SHAPE* inserted = &source;
    if (a > b)
    {
        mirrored = std::make_unique<VORN_SHAPE>(source, false);
        inserted = mirrored.get();
        std::swap(a, b);
    }

    // Pieces hold plain values, so the new list is built in full from the current segments before
    // it replaces them.
    struct Piece
    {
        float x1, y1, c, d, x2, y2, start_glow, end_glow;
    };
    std::vector<Piece> pieces;
    bool has_end = false;
    float end_x = 0.0f;
    float end_y = 0.0f;
    // A joining piece is a straight segment from the last end reached to the next start, bridging
    // the gap left where a segment crossed a or b. Example: a left part ending at (0.2, 0.3) and
    // an inserted start at (0.25, 0.7) get a piece from (0.2, 0.3) to (0.25, 0.7).
    const auto joining = [&](float x, float y) { pieces.push_back({end_x, end_y, 0.5f, 0.5f, x, y, 1.0f, 1.0f}); };

    if (a > 0.0f)
    {
        for (const auto& s : segments)
        {
            // Only segments ending at or before a are kept on the left; a segment that crosses a
            // is dropped and its gap is bridged.
            if (s->x1 < a && s->x2 <= a)
            {
                pieces.push_back({s->x1, s->y1, s->c, s->d, s->x2, s->y2, s->start_glow, s->end_glow});
                has_end = true;
                end_x = s->x2;
                end_y = s->y2;
            }
        }
    }
    bool first_inserted = true;
    const float inserted_glow = glow ? 1.0f : 0.0f;
    for (const auto& s : inserted->segments)
    {
        // Source x is stretched into a..b, so with a = 0.25 and b = 0.5 a source segment over 0..1
        // lands on 0.25..0.5; y values are kept.
        const float x1 = a + s->x1 * (b - a);
        const float x2 = a + s->x2 * (b - a);
        if (first_inserted && has_end)
            joining(x1, s->y1);
        first_inserted = false;
        pieces.push_back({x1, s->y1, s->c, s->d, x2, s->y2, inserted_glow, inserted_glow});
        has_end = true;
        end_x = x2;
        end_y = s->y2;
    }
    if (b < 1.0f)
    {
        bool first_right = true;
        for (const auto& s : segments)
        {
            // Segments starting at or after b are kept, and the right joining piece starts from
            // the inserted part's end, or from the left part's end when nothing was inserted.
            if (s->x1 >= b && s->x2 > b)
            {
                if (first_right && has_end)
                    joining(s->x1, s->y1);
                first_right = false;
                pieces.push_back({s->x1, s->y1, s->c, s->d, s->x2, s->y2, s->start_glow, s->end_glow});
            }
        }
    }

    // If there is nothing to build, the shape stays untouched. Otherwise the result need not start
    // at 0 or end at 1, for instance when no segment lies wholly left of a, and no repair is run
    // here.
    if (pieces.empty())
        return;
    SegmentList rebuilt;
    rebuilt.reserve(pieces.size());
    for (const Piece& p : pieces)
    {
        auto segment = std::make_unique<VORN_SHAPE_SEGMENT>(p.x1, p.y1, p.c, p.d, p.x2, p.y2);
        // Glow values are copied from the pieces only when glow is set; otherwise the new segments
        // keep whatever their constructor gives them.
        if (glow)
        {
            segment->start_glow = p.start_glow;
            segment->end_glow = p.end_glow;
        }
        rebuilt.push_back(std::move(segment));
    }
    segments = std::move(rebuilt);
}

bool VORN_SHAPE::remove_point_X1(int index)
{
    // Index 0 has no segment before it, so only points 1..count-1 can be removed, and a lone
    // segment is never merged away.
    if (index <= 0 || index >= count() || count() <= 1)
        return false;
    VORN_SHAPE_SEGMENT& p = segment(index - 1);
    const VORN_SHAPE_SEGMENT& s = segment(index);
    const bool was_selected = s.start_selected;

    // The longer of the two segments gives the curve of the merged one.
    const auto diagonal = [](const VORN_SHAPE_SEGMENT& g) {
        return std::hypot(g.x2 - g.x1, g.y2 - g.y1);
    };
    // Example: with p from (0,0) to (0.2,0.1) and s from (0.2,0.1) to (1,0.9), s is the longer
    // one, so its absolute control is placed on the merged segment from (0,0) to (1,0.9).
    const VORN_SHAPE_SEGMENT& shaper = diagonal(s) > diagonal(p) ? s : p;
    const float hx = shaper.x1 + shaper.c * (shaper.x2 - shaper.x1);
    const float hy = shaper.y1 + shaper.d * (shaper.y2 - shaper.y1);

    p.set_end(s.x2, s.y2);
    p.place_control_point(hx, hy);
    segments.erase(segments.begin() + index);
    // Returns whether the removed point was selected; every refused index gives false.
    return was_selected;
}

void VORN_SHAPE::drop_marked()
{
    // Removes every marked segment in one pass, keeping the remaining segments in order.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                                  [](const std::unique_ptr<VORN_SHAPE_SEGMENT>& s) { return s->remove_mark; }),
                   segments.end());
}

void VORN_SHAPE::Repare_in_case_lot_of_point_mess(bool drop_degenerate)
{
    if (segments.empty())
        return;
    // A lone segment is stretched over 0..1 and clamped, skipping the passes that need neighbours.
    if (segments.size() == 1)
    {
        VORN_SHAPE_SEGMENT& s = *segments.front();
        s.x1 = 0.0f;
        s.x2 = 1.0f;
        s.y1 = _clamp_01(s.y1);
        s.y2 = _clamp_01(s.y2);
        s.c = _clamp_control(s.c);
        s.d = _clamp_control(s.d);
        s.measure();
        return;
    }

    for (auto& s : segments)
    {
        s->x2 = _clamp_01(s->x2);
        s->y2 = _clamp_01(s->y2);
        s->x1 = _clamp_01(s->x1);
        s->y1 = _clamp_01(s->y1);
        s->c = _clamp_control(s->c);
        s->d = _clamp_control(s->d);
        // Ends given in reverse x order are swapped, so each segment runs left to right before the
        // list is joined.
        if (s->x2 < s->x1)
            std::swap(s->x1, s->x2);
        s->measure();
    }
    segments.front()->x1 = 0.0f;
    segments.back()->x2 = 1.0f;
    // Join the segments; their measured extents are left as they were.
    for (size_t i = 0; i + 1 < segments.size(); ++i)
    {
        // Each end moves to the next segment's start, so on a mismatch the start wins. Example: an
        // end at (0.4, 0.2) before a start at (0.45, 0.6) becomes (0.45, 0.6).
        segments[i]->x2 = segments[i + 1]->x1;
        segments[i]->y2 = segments[i + 1]->y1;
    }

    // Without drop_degenerate, zero-length, duplicate and stacked vertical segments stay in the
    // list.
    if (!drop_degenerate)
        return;
    // Each round removes at least one segment or ends the loop.
    for (;;)
    {
        const size_t before = segments.size();
        repair_pass_drops_points();
        repair_pass_drops_duplicates();
        repair_pass_merges_verticals();
        if (segments.size() == before)
            break;
    }
}

void VORN_SHAPE::repair_pass_drops_points()
{
    // A segment whose two ends coincide is a bare point.
    for (auto& s : segments)
        s->remove_mark = s->x1 == s->x2 && s->y1 == s->y2;
    // A shape never loses its last segment.
    segments.back()->remove_mark = segments.back()->remove_mark
                                   && std::any_of(segments.begin(), segments.end() - 1,
                                                  [](const auto& s) { return !s->remove_mark; });
    // Example: when three segments are all bare points, only the last is kept, because its mark is
    // cleared when no earlier segment is unmarked.
    drop_marked();
}

void VORN_SHAPE::repair_pass_drops_duplicates()
{
    for (auto& s : segments)
        s->remove_mark = false;
    for (size_t i = 0; i + 1 < segments.size(); ++i)
    {
        const VORN_SHAPE_SEGMENT& s = *segments[i];
        const VORN_SHAPE_SEGMENT& n = *segments[i + 1];
        // A segment equal to the one after it is dropped, so from a run of equal segments only the
        // last remains.
        segments[i]->remove_mark = s.x1 == n.x1 && s.y1 == n.y1 && s.x2 == n.x2 && s.y2 == n.y2;
    }
    drop_marked();
}

void VORN_SHAPE::repair_pass_merges_verticals()
{
    // Point k is the start of segment k, and the end of the last segment for k = count.
    const auto point_x = [this](size_t k) { return k < segments.size() ? segments[k]->x1 : segments.back()->x2; };
    const auto point_y = [this](size_t k) { return k < segments.size() ? segments[k]->y1 : segments.back()->y2; };
    size_t i = 0;
    while (i + 2 <= segments.size())
    {
        // Three points at one x mean segments i and i + 1 are both vertical, so segment i takes
        // the end y of i + 1, its x ends already matching. The index advances even after a merge,
        // so a longer vertical run shrinks over further rounds of Repare's loop.
        if (point_x(i) == point_x(i + 1) && point_x(i + 1) == point_x(i + 2))
        {
            // Two vertical segments in a row become one.
            segments[i]->y2 = point_y(i + 2);
            segments.erase(segments.begin() + static_cast<long>(i) + 1);
        }
        ++i;
    }
}

void VORN_SHAPE::Clean_Segment(bool merge_straight, bool drop_vertical)
{
    if (segments.empty())
        return;
    // Each round removes at least one segment or ends the loop.
    for (;;)
    {
        const size_t before = segments.size();
        for (auto& s : segments)
            s->remove_mark = false;
        for (size_t i = 0; i + 1 < segments.size(); ++i)
        {
            VORN_SHAPE_SEGMENT& p = *segments[i];
            VORN_SHAPE_SEGMENT& s = *segments[i + 1];
            if (p.x1 != s.x1)
            {
                const bool straight = p.c == 0.5f && p.d == 0.5f && s.c == 0.5f && s.d == 0.5f;
                // When two starts are nearer than kSamePoint, p is dropped, and the relinking
                // below then starts s at the end of p's predecessor.
                if (std::hypot(p.x1 - s.x1, p.y1 - s.y1) < kSamePoint)
                {
                    p.remove_mark = true;
                }
                else if (merge_straight && straight)
                {
                    // Run over rise: infinite for horizontal segments, which never merge here.
                    const double run_p = static_cast<double>(p.x2 - p.x1) / static_cast<double>(p.y2 - p.y1);
                    const double run_s = static_cast<double>(s.x2 - s.x1) / static_cast<double>(s.y2 - s.y1);
                    if (std::abs(run_p - run_s) < 1e-9)
                    {
                        p.remove_mark = true;
                        s.set_start(p.x1, p.y1);
                    }
                }
            }
            else
            {
                // When the start x values are equal, p is dropped if it also shares s's start y,
                // or for any such pair when drop_vertical is set. A vertical p is also dropped
                // when s ends at that same x.
                if (p.y1 == s.y1 || drop_vertical)
                    p.remove_mark = true;
                if (p.x1 == p.x2 && p.x2 == s.x2)
                    p.remove_mark = true;
            }
        }
        drop_marked();
        // Relinking after the drops pulls each start onto the previous end, so no gap remains
        // where a segment was removed.
        for (size_t i = 1; i < segments.size(); ++i)
        {
            segments[i]->x1 = segments[i - 1]->x2;
            segments[i]->y1 = segments[i - 1]->y2;
        }
        segments.front()->x1 = 0.0f;
        segments.back()->x2 = 1.0f;
        if (segments.size() == before)
            break;
    }
}

void VORN_SHAPE::remove_all_flat_point()
{
    // Each removal shortens the shape, so both loops end.
    for (;;)
    {
        int found = -1;
        for (int i = 1; i < count() && found < 0; ++i)
        {
            const VORN_SHAPE_SEGMENT& s = segment(i);
            // The first pass removes near-vertical segments lying on the floor, from index 1 on,
            // by merging each into its predecessor; segment 0 is never removed by this pass.
            if (std::abs(s.x1 - s.x2) < kFlat && s.y1 < kFlat && s.y2 < kFlat)
                found = i;
        }
        if (found < 0)
            break;
        // After each removal the search starts again from the front, because the indices have
        // shifted.
        remove_point_X1(found);
    }
    for (;;)
    {
        int found = -1;
        for (int i = 0; i + 1 < count() && found < 0; ++i)
        {
            const VORN_SHAPE_SEGMENT& p = segment(i);
            const VORN_SHAPE_SEGMENT& s = segment(i + 1);
            // The second pass removes the joint between two horizontal segments at the same level.
            // Example: (0,0.3)-(0.4,0.3) followed by (0.4,0.3)-(1,0.3) become one segment from
            // (0,0.3) to (1,0.3).
            if (p.y1 == p.y2 && s.y1 == s.y2 && p.y1 == s.y1)
                found = i + 1;
        }
        if (found < 0)
            break;
        remove_point_X1(found);
    }
}
