// Operations of VORN_SHAPE that change the whole shape or a range of it.

#include "shapes/VORN_SHAPE.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Doubling stops here so that repeated use cannot grow a shape without end.
constexpr int kMaxSegmentsToDouble = 128;
// A shift looks this far for a segment that can become the first one.
constexpr int kShiftTries = 4;
// How far outside a step the neighbouring curve is read.
constexpr float kBeyondStep = 0.000001f;

// Builds a one-segment shape from (0, y_start) to (1, y_end) with equal controls, which serves as
// the source that the step tools stretch into their range; the caller owns the result.
std::unique_ptr<VORN_SHAPE> straight_shape(float y_start, float y_end)
{
    auto shape = std::make_unique<VORN_SHAPE>();
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, y_start, 0.5f, 0.5f, 1.0f, y_end));
    return shape;
}

// Smoothing works on every segment that does not start at x = 0.
bool smoothing_applies(const VORN_SHAPE_SEGMENT& s)
{
    // Both ends must lie in (0, 1], so a segment from 0 to 0.25 is skipped while one from 0.25 to
    // 0.5 is smoothed.
    return s.x1 > 0.0f && s.x1 <= 1.0f && s.x2 > 0.0f && s.x2 <= 1.0f;
}

}   // namespace

// Adds a point at x on the segment that covers it, at the curve's own height there, so that a
// later insertion starts or ends exactly at x; x outside the open range (0, 1), or at an existing
// start point, changes nothing and so adds no duplicate point.
void VORN_SHAPE::Chop_Segment(float x, const fast_Bezier& table)
{
    if (!(x > 0.0f && x < 1.0f))
        return;
    for (const auto& s : segments)
        if (s->x1 == x)
            return;
    // The first segment whose closed x range holds x is split; if x falls in a gap between
    // segments, nothing is split.
    int index = -1;
    for (int i = 0; i < count() && index < 0; ++i)
        if (segment(i).x1 <= x && x <= segment(i).x2)
            index = i;
    if (index < 0)
        return;

    VORN_SHAPE_SEGMENT& s = segment(index);
    const float w = s.x2 - s.x1;
    float f = 0.0f;
    // A zero-width segment, or x at the segment's end, is not evaluated: f stays 0 and the new
    // point takes y1.
    if (w > 0.0f && x < s.x2)
    {
        // Non-finite controls are reset to 0.5 on the segment itself before the lookup.
        if (!std::isfinite(s.c))
            s.c = 0.5f;
        if (!std::isfinite(s.d))
            s.d = 0.5f;
        const float t = _clamp_01((x - s.x1) / w);
        fast_Bezier::LookupState state;
        // Equal controls on a segment wider than 0.0001 count as a straight line: with x1 0.2, x2
        // 0.6 and x 0.3, t is 0.25 and the point sits a quarter of the way from y1 to y2.
        f = (w > 0.0001f && s.c == s.d) ? t : table.get_curve_fraction(t, s.c, s.d, state);
    }
    insert_point_in_segment(index, x, s.y1 + f * (s.y2 - s.y1), true);
}

void VORN_SHAPE::draw_step_H(float a, float b, float y, const fast_Bezier& table)
{
    if (segments.empty())
        return;
    // Splitting at both ends first means the curve outside [a, b] keeps its own points and heights
    // where the step begins and ends.
    Chop_Segment(a, table);
    Chop_Segment(b, table);
    const float level = _clamp_01(y);
    insert_shape_STEP_no_repare(*straight_shape(level, level), a, b, true);
    // Insertion leaves overlaps behind, so the shape must be repaired before anything reads it.
    Repare_in_case_lot_of_point_mess(true);
}

void VORN_SHAPE::draw_step_Lin(float a, float b, float pointer_x, float y, const fast_Bezier& table)
{
    Chop_Segment(a, table);
    Chop_Segment(b, table);
    const float level = _clamp_01(y);

    // Finds the first segment that ends exactly at b and the last one that starts exactly at a.
    // With only one of them found, the ramp takes that segment's height at the matching end; with
    // neither, the step is flat at the drawn level.
    const VORN_SHAPE_SEGMENT* ends_at_b = nullptr;
    const VORN_SHAPE_SEGMENT* starts_at_a = nullptr;
    for (const auto& s : segments)
    {
        if (ends_at_b == nullptr && s->x2 == b)
            ends_at_b = s.get();
        if (s->x1 == a)
            starts_at_a = s.get();
    }

    float y_start = level;
    float y_end = level;
    if (ends_at_b != nullptr && starts_at_a == nullptr)
    {
        y_end = _clamp_01(ends_at_b->y2);
    }
    else if (ends_at_b == nullptr && starts_at_a != nullptr)
    {
        y_start = _clamp_01(starts_at_a->y1);
    }
    else if (ends_at_b != nullptr && starts_at_a != nullptr)
    {
        // The ramp leaves the drawn height on the pointer's side and meets
        // the existing curve on the other side.
        if (find_segment_at(_clamp_01(pointer_x)) < 0)
            return;
        // With a 0.2, b 0.6 and the pointer at 0.3 (left of the middle 0.4), the ramp starts at
        // the drawn level and ends at the curve's height just right of b, at 0.600001.
        if (pointer_x < (a + b) / 2.0f)
            y_end = _clamp_01(get_value_at_X_Position(_clamp_01(b + kBeyondStep), table));
        else
            y_start = _clamp_01(get_value_at_X_Position(_clamp_01(a - kBeyondStep), table));
    }
    insert_shape_STEP_no_repare(*straight_shape(y_start, y_end), a, b, true);
    Repare_in_case_lot_of_point_mess(true);
}

// Puts two squeezed copies of the shape side by side, so the pattern repeats twice. The copy is
// taken first because the shape is both the source and the target of each insertion.
void VORN_SHAPE::function_DIV(const fast_Bezier& table)
{
    // Each call roughly doubles the segment count, so a shape above 128 segments is left as it is.
    if (count() > kMaxSegmentsToDouble)
        return;
    const VORN_SHAPE copy(*this);
    // The split at 0.5 gives both halves an existing boundary point; the repair between the two
    // insertions keeps the second one working on an ordered list.
    Chop_Segment(0.5f, table);
    insert_shape_STEP_no_repare(copy, 0.0f, 0.5f, true);
    Repare_in_case_lot_of_point_mess(true);
    insert_shape_STEP_no_repare(copy, 0.5f, 1.0f, true);
    Repare_in_case_lot_of_point_mess(true);
}

// Rotates the periodic curve by one segment. Repairing first gives an ordered list to rotate; a
// shape of two segments or fewer is repaired but not shifted.
void VORN_SHAPE::do_Shift(bool right)
{
    Repare_in_case_lot_of_point_mess(true);
    VORN_SHAPE copy(*this);
    if (copy.count() <= 2)
        return;

    // The jump where the period wraps around becomes a segment of its own.
    const VORN_SHAPE_SEGMENT& first = *copy.segments.front();
    const VORN_SHAPE_SEGMENT& last = *copy.segments.back();
    // The added segment has zero width at the last x and carries the jump from the end height back
    // to the start height, so the jump survives the rotation.
    if (last.y2 != first.y1)
        copy.push_segment(
            std::make_unique<VORN_SHAPE_SEGMENT>(last.x2, last.y2, 0.5f, 0.5f, last.x2, _clamp_01(first.y1)));

    const int n = copy.count();
    const int tries = std::min(kShiftTries, n);
    int new_first = 0;
    float amount = 0.0f;
    // Right: from the back, the first segment that starts below 1 becomes the new first, moved by
    // 1 - x1. Left: from the front, the first segment that ends above 0 is moved to the back,
    // moved by -x2. At most kShiftTries segments are looked at.
    for (int k = 0; k < tries; ++k)
    {
        if (right)
        {
            const VORN_SHAPE_SEGMENT& s = copy.segment(n - 1 - k);
            new_first = n - 1 - k;
            amount = 1.0f - s.x1;
            if (s.x1 < 1.0f)
                break;
        }
        else
        {
            const VORN_SHAPE_SEGMENT& s = copy.segment(k);
            new_first = (k + 1) % n;
            amount = -s.x2;
            if (s.x2 > 0.0f)
                break;
        }
    }

    const auto wrap = [](float& x1, float& x2, float x) {
        if (x > 1.0f)
        {
            x1 -= 1.0f;
            x2 -= 1.0f;
        }
        else if (x < 0.0f)
        {
            x1 += 1.0f;
            x2 += 1.0f;
        }
    };
    SegmentList shifted;
    shifted.reserve(static_cast<size_t>(n));
    // The segments are rebuilt in rotated order, and x values outside 0..1 are wrapped. For
    // example, with right and a segment from 0.75 to 1, the amount is 0.25: x1 becomes 1.0 and
    // stays, x2 becomes 1.25, and both wrap to give 0 and 0.25. The new segments carry no
    // selection or drag state.
    for (int k = 0; k < n; ++k)
    {
        const VORN_SHAPE_SEGMENT& s = copy.segment((new_first + k) % n);
        float x1 = s.x1 + amount;
        float x2 = s.x2;
        wrap(x1, x2, x1);
        x2 += amount;
        wrap(x1, x2, x2);
        shifted.push_back(std::make_unique<VORN_SHAPE_SEGMENT>(x1, s.y1, s.c, s.d, x2, s.y2));
    }
    segments = std::move(shifted);
    LI = false;
    ST = 0.0f;
    SP = 1.0f;
    Repare_in_case_lot_of_point_mess(true);
}

// Splits every applicable segment at its middle, working backwards so that insertions do not move
// the indices still to be visited.
void VORN_SHAPE::function_SMOOTH()
{
    for (int i = count() - 1; i >= 0; --i)
    {
        const VORN_SHAPE_SEGMENT& s = segment(i);
        if (smoothing_applies(s))
            insert_point_in_segment(i, (s.x1 + s.x2) / 2.0f, (s.y1 + s.y2) / 2.0f, false);
    }

    // Every first half goes, every second half stays.
    for (auto& s : segments)
        s->remove_mark = false;
    // From the end backwards, applicable segments are alternately kept and marked, starting with
    // keep; segment 0 is never marked.
    bool keep = true;
    for (int i = count() - 1; i >= 1; --i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        if (!smoothing_applies(s))
            continue;
        s.remove_mark = !keep;
        keep = !keep;
    }
    drop_marked();

    // The kept halves now run from midpoint to midpoint.
    for (int i = 0; i + 1 < count(); ++i)
    {
        VORN_SHAPE_SEGMENT& s = segment(i);
        const VORN_SHAPE_SEGMENT& next = segment(i + 1);
        // Joins each kept half's end to the next segment's start, closing the gaps that the
        // dropped halves leave.
        if (smoothing_applies(s) && (s.x2 != next.x1 || s.y2 != next.y1))
            s.set_end(next.x1, next.y1);
    }

    Clean_Segment(true, true);
    // The later index is removed first, so index 1 still names the same segment.
    if (count() > 5)
    {
        remove_point_X1(count() - 1);
        remove_point_X1(1);
    }
    Clean_Segment(true, true);
    // The segments were rebuilt, so no old selection is left standing.
    clear_selection();
}

// Simplifies the curve by keeping start points where the direction changes by at least threshold
// (in radians, from atan2), together with peaks and valleys. Points in the middle of level runs
// are dropped, and the first and last points are always kept.
void VORN_SHAPE::function_REMOVE_TANGEANTE(float threshold)
{
    const size_t n = segments.size();
    if (n == 0)
        return;

    // Point i is the start point of segment i.
    std::vector<float> direction(n);
    for (size_t i = 0; i < n; ++i)
        direction[i] = std::atan2(segments[i]->y2 - segments[i]->y1, segments[i]->x2 - segments[i]->x1);
    std::vector<bool> kept(n, false);
    for (size_t i = 1; i < n; ++i)
        kept[i] = std::abs(direction[i] - direction[i - 1]) >= threshold;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const VORN_SHAPE_SEGMENT& s = *segments[i];
        const VORN_SHAPE_SEGMENT& next = *segments[i + 1];
        // For example, y1 0.2, y2 0.8 and next.y2 0.5 make the shared point a peak, so it is kept.
        const bool peak = s.y1 <= s.y2 && s.y2 >= next.y2;
        const bool valley = s.y1 >= s.y2 && s.y2 <= next.y2;
        if (peak || valley)
            kept[i + 1] = true;
        // Three equal heights pass both the peak and the valley tests, so this check runs after
        // them and wins.
        const bool one_level = s.y1 == s.y2 && next.y1 == next.y2 && s.y1 == next.y2;
        if (one_level)
            kept[i + 1] = false;
    }
    kept[0] = true;
    kept[n - 1] = true;

    std::vector<size_t> points;
    for (size_t i = 0; i < n; ++i)
        if (kept[i])
            points.push_back(i);

    SegmentList simplified;
    simplified.reserve(points.size());
    // Each kept point gets a copy of its segment without selection. When points were dropped after
    // it, the copy is stretched to the next kept start, and its control point is placed at the
    // middle dropped start: with i 2 and j 6, that is segment 4's start.
    for (size_t p = 0; p < points.size(); ++p)
    {
        const size_t i = points[p];
        auto copy = std::make_unique<VORN_SHAPE_SEGMENT>(*segments[i], false, false);
        if (p + 1 < points.size() && points[p + 1] != i + 1)
        {
            // The run up to the next kept point becomes one curve through its middle point.
            const size_t j = points[p + 1];
            const VORN_SHAPE_SEGMENT& middle = *segments[i + (j - i) / 2];
            copy->set_end(segments[j]->x1, segments[j]->y1);
            copy->place_control_point(middle.x1, middle.y1);
        }
        simplified.push_back(std::move(copy));
    }
    segments = std::move(simplified);
}

// Maps heights linearly so that the lowest goes to low and the highest to high: a range of
// 0.2..0.6 mapped to 0..1 sends 0.4 to 0.5. x values pass through unchanged, and the setters clamp
// the results to 0..1.
void VORN_SHAPE::function_Normalize(float low, float high)
{
    if (segments.empty())
        return;
    float y_max = 0.0f;
    float y_min = 1.0f;
    for (const auto& s : segments)
    {
        y_max = std::max({y_max, s->y1, s->y2});
        y_min = std::min({y_min, s->y1, s->y2});
    }
    // A flat shape would divide by zero, and a shape that already reaches both 0 and 1 is left as
    // it is.
    if (y_min >= y_max || (y_max >= 1.0f && y_min <= 0.0f))
        return;
    const auto scaled = [&](float y) { return low + (high - low) * ((y - y_min) / (y_max - y_min)); };
    for (auto& s : segments)
    {
        const float y1 = scaled(s->y1);
        const float y2 = scaled(s->y2);
        s->set_start(s->x1, y1);
        s->set_end(s->x2, y2);
    }
}
