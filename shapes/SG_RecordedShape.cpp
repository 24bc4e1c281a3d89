#include "shapes/SG_RecordedShape.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// Column counts of the smoothing passes: the first pass works on a fine grid,
// each later one on a coarser grid.
constexpr int kFirstPassColumns = 256;
constexpr int kSecondPassColumns = 224;
constexpr int kPassColumnStep = 32;
// The finished shape has at most this many columns of segments.
constexpr int kFinalColumns = 64;
// Simplification keeps a point only where the curve turns by this many radians.
constexpr float kCornerAngle = 0.02f;
// A flat span at 0 narrower than this is not worth filling from the old shape.
constexpr float kShortestGap = 0.001f;

// Smoothing passes for a phase increment: a fast shape wrote few samples into
// each point, so its steps are coarser and need more passes.
int smoothing_passes(double phase_rate)
{
    if (phase_rate > 2e-5)
        return 5;
    if (phase_rate > 1e-5)
        return 4;
    if (phase_rate > 5e-6)
        return 3;
    if (phase_rate >= 2.5e-6)
        return 2;
    return 1;
}

}   // namespace

SG_RecordedShape::SG_RecordedShape(const float* points_, const fast_Bezier& table_) : points(points_), table(table_)
{
}

std::unique_ptr<VORN_SHAPE_Store> SG_RecordedShape::build(const VORN_SHAPE_Store* previous, double phase_rate)
{
    lay_points();
    measure_range();
    cut(kPoints);
    smooth(phase_rate);
    cut(kFinalColumns);
    floor_unwritten_spans();
    // Also drops the slivers lying on the floor that the cuts left at unwritten edges.
    shape.remove_all_flat_point();
    if (!complete && previous != nullptr)
        fill_unwritten_spans(previous);
    shape.Repare_in_case_lot_of_point_mess(true);
    shape.Clean_Segment(false, false);
    return std::make_unique<VORN_SHAPE_Store>(shape);
}

// A flat line at 0 cut into one segment per point; each written point sets
// the start of its segment and the end of the one before (the last one for
// point 0, so the shape wraps).
void SG_RecordedShape::lay_points()
{
    VORN_SHAPE_Store raw;
    raw.push_segment({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f});
    raw.chop_on_grid(kPoints, table);
    const int count = static_cast<int>(raw.segments.size());
    complete = true;
    for (int j = 0; j < kPoints && j < count; ++j)
    {
        if (!(points[j] >= 0.0f))
        {
            complete = false;
            continue;
        }
        const float v = _clamp_01(points[j]);
        raw.segments[static_cast<size_t>(j)].y1 = v;
        raw.segments[static_cast<size_t>(j == 0 ? count - 1 : j - 1)].y2 = v;
    }
    raw.update_to_SHAPE(shape);
    shape.Repare_in_case_lot_of_point_mess(false);
}

void SG_RecordedShape::measure_range()
{
    low = 0.0f;
    high = 1.0f;
    if (shape.segments.empty())
        return;
    float lo = shape.segment(0).y1;
    float hi = lo;
    for (const auto& s : shape.segments)
    {
        lo = std::min({lo, s->y1, s->y2});
        hi = std::max({hi, s->y1, s->y2});
    }
    if (lo <= 0.0f && hi >= 1.0f)
        return;
    low = lo;
    high = hi;
}

void SG_RecordedShape::cut(int columns)
{
    VORN_SHAPE_Store store(shape);
    store.chop_on_grid(columns, table);
    store.update_to_SHAPE(shape);
    shape.Repare_in_case_lot_of_point_mess(false);
}

void SG_RecordedShape::smooth(double phase_rate)
{
    const int passes = smoothing_passes(phase_rate);
    for (int t = 0; t < passes; ++t)
    {
        cut(t == 0 ? kFirstPassColumns : kSecondPassColumns - kPassColumnStep * (t - 1));
        shape.function_SMOOTH();
        cut(kPoints);
        shape.function_REMOVE_TANGEANTE(kCornerAngle);
        // Smoothing flattens the peaks; the recorded range is restored after every pass.
        shape.function_Normalize(low, high);
        shape.Repare_in_case_lot_of_point_mess(false);
    }
}

// Segments that start and end on unwritten points fall back to the floor of
// the raw line, 0, which marks them for filling.
void SG_RecordedShape::floor_unwritten_spans()
{
    for (const auto& s : shape.segments)
    {
        if (is_written(s->x1) || is_written(s->x2))
            continue;
        s->y1 = 0.0f;
        s->y2 = 0.0f;
        s->measure();
    }
}

// Every flat span at 0 takes the old shape's piece over the same range, so
// that the old shape stays where nothing was written. The old shape is split
// at the ends of each span first, so that a segment crossing them still
// gives its part.
void SG_RecordedShape::fill_unwritten_spans(const VORN_SHAPE_Store* previous)
{
    VORN_SHAPE old;
    previous->update_to_SHAPE(old);
    float from = 0.0f;
    for (;;)
    {
        const auto gap = std::find_if(shape.segments.begin(), shape.segments.end(), [from](const auto& s) {
            return s->x1 >= from && s->x2 - s->x1 > kShortestGap && s->y1 == 0.0f && s->y2 == 0.0f;
        });
        if (gap == shape.segments.end())
            return;
        const float a = (*gap)->x1;
        const float b = (*gap)->x2;
        old.Chop_Segment(a, table);
        old.Chop_Segment(b, table);
        bool ok = false;
        const VORN_SHAPE piece(old, a, b, ok);
        if (ok)
            shape.insert_shape_STEP_no_repare(piece, a, b, false);
        // The inserted piece may hold flat spans of its own; the scan goes on after it.
        from = b;
    }
}

bool SG_RecordedShape::is_written(float x) const
{
    const int i = std::clamp(static_cast<int>(std::floor(static_cast<float>(kPoints) * x - 0.5f)), 0, kPoints - 1);
    return points[i] >= 0.0f;
}
