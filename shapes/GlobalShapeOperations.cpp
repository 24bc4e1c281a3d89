#include "shapes/GlobalShapeOperations.h"

#include "shapes/SG_Processor.h"
#include "shapes/SHAPE_DRAW_Data.h"
#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace
{

// The Sync input's step that syncs a generator to the tempo.
constexpr int kTempoSync = 2;
// Mirroring doubles the segments; like doubling, it leaves longer shapes alone.
constexpr int kMaxSegmentsToMirror = 128;
// The smoothed range's end level is read this far inside the range.
constexpr float kInsideEnd = 0.00001f;
// Points on the range's borders are caught by a rectangle this much larger.
constexpr float kBorderCatch = 0.0001f;
// After smoothing, points whose direction turns by less than this (radians) go.
constexpr float kTangentThreshold = 0.02f;
// Each pass of the random curve after the first one smooths coarser.
constexpr int kMinExtraPasses = 6;
constexpr int kExtraPassChoices = 18;
// Step levels and parts of the random step sequence.
constexpr float kSilentStepSequence = 0.82f;
constexpr float kSilentStepPlain = 0.5f;
constexpr float kMaxExtraParts = 4.1f;
// A random sequence whose levels stay below this is stretched to full range.
constexpr float kNearlySilent = 0.15f;
// Chances in tenths: a draw of nextInt(10) at or above 8.
constexpr int kTenths = 10;
constexpr int kAlwaysNormalizeFrom = 8;
constexpr int kDoubleGridFrom = 8;
// Step modes: the tool's own steps; bent steps with a random attack; the
// same divided into parts; bent steps divided into parts with the tool's attack.
constexpr int kStepModePlain = 0;
constexpr int kStepModeAttack = 1;
constexpr int kStepModeAttackParts = 2;
constexpr int kStepModeParts = 3;

struct Levels
{
    float lo;
    float hi;
};

// Lowest and highest level of all points; an empty shape spans nothing.
Levels levels_of(const VORN_SHAPE& shape)
{
    Levels l { 1.0f, 0.0f };
    bool first = true;
    for (const auto& s : shape.segments)
    {
        const float lo = std::min(s->y1, s->y2);
        const float hi = std::max(s->y1, s->y2);
        l.lo = first ? lo : std::min(l.lo, lo);
        l.hi = first ? hi : std::max(l.hi, hi);
        first = false;
    }
    return l;
}

void flip_horizontal(VORN_SHAPE& shape)
{
    VORN_SHAPE reversed(shape, false);
    shape.segments = std::move(reversed.segments);
    shape.Clean_Segment(false, false);
}

void flip_vertical(VORN_SHAPE& shape)
{
    for (auto& s : shape.segments)
    {
        const float y1 = 1.0f - s->y1;
        const float y2 = 1.0f - s->y2;
        if (std::isfinite(y1))
            s->y1 = y1;
        if (std::isfinite(y2))
            s->y2 = y2;
        s->clamp_order_measure();
    }
}

// Adds a ramp of offsets from a at x = 0 to b at x = 1 to every level.
void tilt_levels(VORN_SHAPE& shape, float a, float b)
{
    for (auto& s : shape.segments)
    {
        s->y1 = _clamp_01(s->y1 + (1.0f - s->x1) * a + s->x1 * b);
        s->y2 = _clamp_01(s->y2 + (1.0f - s->x2) * a + s->x2 * b);
        if (s->x1 > s->x2)
            std::swap(s->x1, s->x2);
        s->measure();
    }
}

// The step mode of the random sequence tool.
int sequence_mode(float f)
{
    if (f <= 0.5f)
        return kStepModeParts;
    if (f > 0.83f)
        return kStepModeAttackParts;
    if (f > 0.67f)
        return kStepModeAttack;
    return kStepModePlain;
}

}   // namespace

int GlobalShapeOperations::smoothing_columns(int flash_index)
{
    constexpr int last = static_cast<int>(std::size(kSmoothingColumns)) - 1;
    return kSmoothingColumns[std::clamp(flash_index, 0, last)];
}

int GlobalShapeOperations::tempo_columns(float sync, float rate)
{
    if (SG_Processor::sync_index(sync) != kTempoSync)
        return 0;
    return kTempoStepColumns[SG_Processor::rate_step(rate)];
}

GlobalShapeOperations::GlobalShapeOperations(const fast_Bezier& table_,
                                             const std::array<ShapeRandom*, kGenerators>& random_)
    : table(table_), random(random_)
{
}

// Selected first points, and the last segment's end: how many, and the
// lowest and highest x among them.
GlobalShapeOperations::Selection GlobalShapeOperations::scan_selection(const VORN_SHAPE& shape)
{
    Selection s { 0, 1.0f, 0.0f };
    for (const auto& segment : shape.segments)
    {
        if (!segment->start_selected)
            continue;
        ++s.count;
        s.lo = std::min(s.lo, segment->x1);
        s.hi = std::max(s.hi, segment->x1);
    }
    if (!shape.segments.empty() && shape.segments.back()->end_selected)
    {
        ++s.count;
        s.hi = shape.segments.back()->x2;
    }
    return s;
}

GlobalShapeOperations::Range GlobalShapeOperations::apply(VORN_SHAPE& shape, int code)
{
    shape.Repare_in_case_lot_of_point_mess(false);
    const int n = shape.count();
    Selection selection = scan_selection(shape);
    bool all = n == 0;
    bool none = selection.count == 0;
    Range range { 0.0f, 1.0f };
    if (selection.count > 0)
    {
        all = selection.count == n;
        if (selection.count > 1)
            range = { selection.lo, selection.hi };
    }
    if (select_mode)
    {
        all = false;
        none = false;
        range = select_x1 != select_x2 ? Range { select_x1, select_x2 } : Range { 0.0f, 1.0f };
    }

    // Nothing selected: the range's points are selected and counted instead.
    if (selection.count == 0 && range.end > range.start)
    {
        shape.Chop_Segment(range.start, table);
        shape.Chop_Segment(range.end, table);
        const float width = range.end - range.start + 2.0f * kBorderCatch;
        shape.Selection_Point_Select({ range.start - kBorderCatch, -kBorderCatch, width, 1.0f + 2.0f * kBorderCatch },
                                     !select_mode, select_mode, false);
        selection = scan_selection(shape);
        if (selection.count > 0)
        {
            all = all || selection.count == shape.count();
            if (selection.count > 1)
                range = { selection.lo, selection.hi };
        }
        else
        {
            none = true;
            all = all || shape.count() == 0;
        }
    }

    if (all || none)
        apply_whole(shape, code);
    else if (selection.count > 0 && range.end > range.start)
        apply_to_range(shape, code, range.start, range.end);
    return range;
}

void GlobalShapeOperations::apply_to_range(VORN_SHAPE& shape, int code, float start, float end)
{
    const bool random_tool = code >= kRandomReorder && code <= kRandomize;
    if (random_tool || code == kChopOnGridX)
    {
        // The tool works on a full-width copy; only its part in the range is taken over.
        bool ok = false;
        VORN_SHAPE whole(shape, 0.0f, 1.0f, ok);
        if (!ok)
            return;
        whole.Chop_Segment(start, table);
        whole.Chop_Segment(end, table);
        if (random_tool)
            randomize(whole, code - kRandomReorder);
        else
            resample(whole, grid_x, false);
        bool part_ok = false;
        const VORN_SHAPE part(whole, start, end, part_ok);
        if (part_ok)
            take_over_range(shape, part, start, end);
        return;
    }

    shape.Chop_Segment(start, table);
    shape.Chop_Segment(end, table);
    // The smoothed part starts and ends at the levels the shape had there.
    const bool smooth_ends = code == kSmooth;
    const float start_level = smooth_ends ? shape.get_value_at_X_Position(start, table) : 0.0f;
    const float end_level = smooth_ends ? shape.get_value_at_X_Position(end - kInsideEnd, table) : 0.0f;
    bool ok = false;
    VORN_SHAPE part(shape, start, end, ok);
    if (!ok)
        return;
    apply_whole(part, code);
    if (smooth_ends && part.count() > 0)
        tilt_levels(part, start_level - part.segments.front()->y1, end_level - part.segments.back()->y2);
    shape.insert_shape_STEP_no_repare(part, start, end, true);
    shape.Repare_in_case_lot_of_point_mess(true);
    VORN_SHAPE_Store(shape).update_to_SHAPE(shape);
    shape.Repare_in_case_lot_of_point_mess(false);
    segments_lit = true;
}

void GlobalShapeOperations::take_over_range(VORN_SHAPE& shape, const VORN_SHAPE& part, float start, float end)
{
    shape.Chop_Segment(start, table);
    shape.Chop_Segment(end, table);
    shape.insert_shape_STEP_no_repare(part, start, end, true);
    shape.Repare_in_case_lot_of_point_mess(true);
    segments_lit = true;
}

void GlobalShapeOperations::flash_range(VORN_SHAPE& shape, Range range)
{
    shape.Repare_in_case_lot_of_point_mess(false);
    const auto within = [range](float x) { return range.start <= x && x <= range.end ? 1.0f : 0.0f; };
    for (auto& s : shape.segments)
    {
        s->start_glow = within(s->x1);
        s->end_glow = within(s->x2);
    }
}

void GlobalShapeOperations::apply_whole(VORN_SHAPE& shape, int code)
{
    shape.Repare_in_case_lot_of_point_mess(false);
    switch (code)
    {
    case kSmooth:
        smooth(shape);
        break;
    case kDouble:
    case kDoubleToo:
        shape.function_DIV(table);
        break;
    case kNormalize:
        shape.function_Normalize(0.0f, 1.0f);
        break;
    case kMirror:
        mirror(shape);
        break;
    case kFlipHorizontal:
        flip_horizontal(shape);
        break;
    case kFlipVertical:
        flip_vertical(shape);
        break;
    case kRandomReorder:
    case kRandomCurve:
    case kRandomSequence:
    case kRandomize:
        randomize(shape, code - kRandomReorder);
        break;
    case kRollLeft:
    case kRollRight:
        shape.do_Shift(code == kRollRight);
        break;
    case kChopOnGridX:
        resample(shape, grid_x, true);
        break;
    default:
        return;
    }
    flash_all(shape);
}

// Resampled on the grid, smoothed, resampled again and simplified; the
// levels are then stretched back to the extent they had before.
void GlobalShapeOperations::smooth(VORN_SHAPE& shape)
{
    const int columns = smoothing_columns(flash_index);
    Levels before = levels_of(shape);
    if (shape.count() == 0 || before.hi < before.lo || (before.hi >= 1.0f && before.lo <= 0.0f))
        before = { 0.0f, 1.0f };
    resample(shape, columns, false);
    shape.Repare_in_case_lot_of_point_mess(false);
    shape.function_SMOOTH();
    resample(shape, columns, false);
    shape.Repare_in_case_lot_of_point_mess(false);
    shape.function_REMOVE_TANGEANTE(kTangentThreshold);
    shape.function_Normalize(before.lo, before.hi);
    shape.Repare_in_case_lot_of_point_mess(false);
}

// The shape squeezed into the first half and played backwards in the second.
void GlobalShapeOperations::mirror(VORN_SHAPE& shape)
{
    if (shape.count() > kMaxSegmentsToMirror)
        return;
    const VORN_SHAPE copy(shape);
    shape.Chop_Segment(0.5f, table);
    shape.insert_shape_STEP_no_repare(copy, 0.0f, 0.5f, true);
    shape.Repare_in_case_lot_of_point_mess(true);
    shape.insert_shape_STEP_no_repare(copy, 1.0f, 0.5f, true);
    shape.Repare_in_case_lot_of_point_mess(true);
}

void GlobalShapeOperations::resample(VORN_SHAPE& shape, int columns, bool keep_vertical) const
{
    VORN_SHAPE_Store stored(shape);
    if (keep_vertical)
        stored.chop_on_grid_keep_vertical(columns, table);
    else
        stored.chop_on_grid(columns, table);
    stored.update_to_SHAPE(shape);
}

void GlobalShapeOperations::flash_all(VORN_SHAPE& shape)
{
    for (auto& s : shape.segments)
        s->start_glow = s->end_glow = 1.0f;
    segments_lit = true;
}

void GlobalShapeOperations::randomize(VORN_SHAPE& shape, int tool)
{
    if (tool < kToolReorder || tool > kToolAny)
        return;
    const int32_t saved_grid_x = grid_x;
    if (tool == kToolAny)
    {
        for (ShapeRandom* r : random)
            r->setSeedRandomly();
        random[0]->discard();
        random[0]->discard();
        tool = random[0]->nextInt(kToolAny);
    }
    if (const int columns = tempo_columns(sync_input, rate_input); columns > 0)
        grid_x = columns;
    if (tool == kToolReorder)
        reorder(shape);
    else
        step_sequence(shape, tool);
    grid_x = saved_grid_x;
}

// The segments in a shuffled order, each keeping its levels, controls and width.
void GlobalShapeOperations::reorder(VORN_SHAPE& shape)
{
    const int n = shape.count();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    constexpr int kSwapsPerSegment = 20;
    for (int k = 0; k < kSwapsPerSegment * n; ++k)
    {
        const int a = random[0]->nextInt(n);
        const int b = random[0]->nextInt(n);
        std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
    }
    const VORN_SHAPE copy(shape);
    shape.segments.clear();
    float x = 0.0f;
    for (int j = 0; j < n; ++j)
    {
        const VORN_SHAPE_SEGMENT& s = copy.segment(order[static_cast<size_t>(j)]);
        const float x1 = _clamp_01(x);
        const float x2 = j == n - 1 ? 1.0f : _clamp_01(x + s.width);
        shape.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(x1, s.y1, s.c, s.d, x2, s.y2));
        x += x2 - x1;
    }
    shape.Repare_in_case_lot_of_point_mess(false);
}

// A random step sequence drawn with the step tool over the grid's columns;
// tool 1 then smooths and rolls it into a curve.
void GlobalShapeOperations::step_sequence(VORN_SHAPE& shape, int tool)
{
    if (random[0]->nextInt(kTenths) >= kDoubleGridFrom)
        grid_x *= 2;
    const int mode = tool == kToolCurve ? kStepModeAttackParts : sequence_mode(random[2]->nextFloat());
    if (draw_data != nullptr)
    {
        const bool saved_peak_at_start = draw_data->peak_at_cell_start;
        const bool had_attack = draw_data->attack_width != 0.0f;
        const bool had_decay = draw_data->decay_width != 0.0f;
        draw_data->peak_at_cell_start = true;

        ShapeRandom& r = *random[static_cast<size_t>(mode)];
        r.setSeed(++random_seed[static_cast<size_t>(mode)]);
        if (mode == kStepModeAttackParts || mode == kStepModeParts)
            grid_x = grid_x < 4 ? 2 : grid_x / 2;
        if (mode == kStepModeAttack || mode == kStepModeAttackParts)
        {
            r.discard();
            const float l = r.nextFloat();
            draw_data->decay_width = 1.0f;
            draw_data->attack_width = std::min(1.0f, l * l * l * l);
            draw_data->update_from_current_tools();
        }
        draw_steps(shape, mode, r);

        draw_data->peak_at_cell_start = saved_peak_at_start;
        draw_data->attack_width = had_attack ? 1.0f : 0.0f;
        draw_data->decay_width = had_decay ? 1.0f : 0.0f;
        draw_data->update_from_current_tools();
        shape.remove_all_flat_point();
    }
    if (tool == kToolCurve)
        random_curve_passes(shape);
    normalize_at_random(shape);
}

// One step per column. A step divided into parts rises by a random amount
// per part, and the next step continues from where its last part ended.
void GlobalShapeOperations::draw_steps(VORN_SHAPE& shape, int mode, ShapeRandom& r)
{
    const bool parted = mode == kStepModeAttackParts || mode == kStepModeParts;
    const float silent_above = parted ? kSilentStepSequence : kSilentStepPlain;
    float carried = -1.0f;
    for (int i = 0; i < grid_x; ++i)
    {
        float t = r.nextFloat();
        if (grid_snap)
        {
            const float rows = static_cast<float>(grid_y);
            t = std::clamp(std::floor(t * rows + 0.5f), 0.0f, rows) / rows;
        }
        float level = r.nextFloat() > silent_above ? 0.0f : t;
        std::array<float, 4> bends { -1.0f, -1.0f, -1.0f, -1.0f };
        if (mode != kStepModePlain)
            for (float& q : bends)
                q = r.nextFloat();
        if (carried >= 0.0f)
            level = _clamp_01(carried);

        float parts = 1.0f;
        float rise = 0.0f;
        carried = -1.0f;
        if (parted)
        {
            const float u = r.nextFloat();
            const float l = 1.0f + kMaxExtraParts * u * u;
            parts = std::floor(l);
            rise = (r.nextFloat() - 0.5f) / l;
            if (parts > 1.0f)
                carried = _clamp_01(parts * rise + level);
        }
        draw_data->Insert_Step(i, level, bends[0], bends[1], bends[2], bends[3], table, parts, rise, &shape, grid_x);
    }
}

// Seven to 24 smoothing passes, each coarser, then a roll by a random number of segments.
void GlobalShapeOperations::random_curve_passes(VORN_SHAPE& shape)
{
    ShapeRandom& r = *random[1];
    flash_index = 0;
    apply_whole(shape, kSmooth);
    const int passes = r.nextInt(kExtraPassChoices) + kMinExtraPasses;
    for (int k = 0; k < passes; ++k)
    {
        ++flash_index;
        apply_whole(shape, kSmooth);
    }
    const int g = shape.count();
    if (g > 0)
    {
        const int e = r.nextInt(g) - g / 2;
        const bool right = e > 0;
        const int rolls = e < 0 ? 2 - e : (e > 0 ? e + 2 : 0);
        for (int k = 0; k < rolls; ++k)
        {
            shape.Repare_in_case_lot_of_point_mess(false);
            shape.do_Shift(right);
            flash_all(shape);
        }
    }
    flash_index = -1;
}

// Now and then a sequence is stretched to full range; a nearly silent one always.
void GlobalShapeOperations::normalize_at_random(VORN_SHAPE& shape)
{
    const bool always = random[0]->nextInt(kTenths) >= kAlwaysNormalizeFrom;
    if (shape.count() == 0 || !(always || levels_of(shape).hi < kNearlySilent))
        return;
    shape.Repare_in_case_lot_of_point_mess(false);
    shape.function_Normalize(0.0f, 1.0f);
    flash_all(shape);
}
