/*
 * Builds the step tool's three-segment envelope from its widths and controls, then stamps a copy
 * into a target curve over one grid cell. Insert_Step shifts the copy's controls and sets its
 * peak, and stamp_range cuts the target at the cell bounds and inserts the stamp there. When the
 * peak must land on the cell start and the stamp crosses 0, wrap_around_period splits it across
 * the period's end and start.
 */
#include "shapes/SHAPE_DRAW_Data.h"

#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace
{

// Cell counts of the stamping grid, as the editor's grids allow.
constexpr int kMinCells = 2;
constexpr int kMaxCells = 64;
constexpr int kStampSegments = 3;
// The part of a wrapped stamp at the period's start reaches this far into
// the next cell, so that no hairline of the old curve stays between the two.
constexpr float kWrapOverlap = 0.00001f;

float shifted_control(float shift, float control)
{
    // A shift of 0.5 leaves the control unchanged; 0.7 moves a control of 0.5 to 0.7, clamped to
    // 0..1.
    return _clamp_01(shift - 0.5f + control);
}

void shift_controls(VORN_SHAPE_SEGMENT& s, float c_shift, float d_shift)
{
    // NaN also fails this test, so one invalid shift leaves both controls untouched.
    if (!(c_shift >= 0.0f && d_shift >= 0.0f))
        return;
    s.c = shifted_control(c_shift, s.c);
    s.d = shifted_control(d_shift, s.d);
}

void set_peak(VORN_SHAPE& stamp, float peak)
{
    // The rise's end and the fall's start both take the peak, so the two segments stay joined.
    stamp.segment(0).y2 = peak;
    stamp.segment(0).measure();
    stamp.segment(1).y1 = peak;
    stamp.segment(1).measure();
}

void stamp_range(VORN_SHAPE& target, const VORN_SHAPE& stamp, float a, float b, const fast_Bezier& table)
{
    target.Chop_Segment(a, table);
    target.Chop_Segment(b, table);
    target.insert_shape_STEP_no_repare(stamp, a, b, true);
    target.Repare_in_case_lot_of_point_mess(true);
}

// A stamp whose peak sits on the start of the first cell: the rise goes to
// the end of the period and the fall and rest to its start.
void wrap_around_period(const VORN_SHAPE& stamp, float m, float n, const fast_Bezier& table, VORN_SHAPE& target)
{
    const VORN_SHAPE_SEGMENT& rise = stamp.segment(0);
    VORN_SHAPE rise_alone;
    rise_alone.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, rise.y1, rise.c, rise.d, 1.0f, rise.y2));
    // Example: 8 cells, rise width 0.25, step 0: m = -0.03125, so the rise fills 0.96875..1.
    stamp_range(target, rise_alone, m + 1.0f, 1.0f, table);

    const float after_rise = 1.0f - rise.width;
    // A rise as wide as the whole stamp leaves nothing more to place; this also avoids dividing by
    // zero below.
    if (!(after_rise > 0.0f))
        return;
    VORN_SHAPE fall_and_rest;
    for (int i = 1; i < stamp.count(); ++i)
    {
        const VORN_SHAPE_SEGMENT& s = stamp.segment(i);
        fall_and_rest.push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(
            (s.x1 - rise.width) / after_rise, s.y1, s.c, s.d, (s.x2 - rise.width) / after_rise, s.y2));
    }
    // The remaining segments are rescaled to 0..1 and laid from 0 to (0.75 + 0.00001) / 8 in the
    // example, just past the cell's end l = 0.09375.
    stamp_range(target, fall_and_rest, 0.0f, (after_rise + kWrapOverlap) / n, table);
}

}   // namespace

SHAPE_DRAW_Data::SHAPE_DRAW_Data()
{
    update_from_current_tools();
}

void SHAPE_DRAW_Data::update_from_current_tools()
{
    // Null forces a fresh default store, which is shaped from the settings and written into
    // tool_shape.
    get_store_shape_from_tool(nullptr)->update_to_SHAPE(tool_shape);
}

std::unique_ptr<VORN_SHAPE_Store>
SHAPE_DRAW_Data::get_store_shape_from_tool(std::unique_ptr<VORN_SHAPE_Store> store) const
{
    if (!store || store->segments.size() != kStampSegments)
    {
        store = std::make_unique<VORN_SHAPE_Store>();
        store->push_segment({0.0f, 0.0f, 0.5f, 0.5f, 0.25f, 1.0f});
        store->push_segment({0.25f, 1.0f, 0.5f, 0.5f, 0.5f, 0.0f});
        store->push_segment({0.5f, 0.0f, 0.5f, 0.5f, 1.0f, 0.0f});
    }
    float attack = attack_width;
    float decay = decay_width;
    if (attack + decay >= 1.0f)
    {
        // Widths summing to 1 or more are scaled to fit: 0.6 and 0.6 become 0.5 and 0.5.
        const float sum = attack + decay;
        attack /= sum;
        decay /= sum;
    }
    const float fall_end = _clamp_01(attack + decay);
    // Capping at fall_end keeps the joints ordered with a negative decay: attack 0.3, decay -0.1
    // gives fall_end 0.2 and peak 0.2.
    const float peak = std::min(_clamp_01(attack), fall_end);

    auto& rise = store->segments[0];
    auto& fall = store->segments[1];
    auto& rest = store->segments[2];
    rise.x2 = peak;
    fall.x1 = peak;
    fall.x2 = fall_end;
    rest.x1 = fall_end;
    rise.c = _clamp_01(attack_c);
    rise.d = _clamp_01(attack_d);
    fall.c = _clamp_01(decay_c);
    fall.d = _clamp_01(decay_d);
    return store;
}

void SHAPE_DRAW_Data::Insert_Step(int step, float y, float attack_c_shift, float attack_d_shift, float decay_c_shift,
                                  float decay_d_shift, const fast_Bezier& table, float repeats, float y_step,
                                  VORN_SHAPE* target, int steps) const
{
    if (target == nullptr || target->count() == 0 || tool_shape.count() < 2)
        return;
    VORN_SHAPE stamp(tool_shape);
    // steps 100 gives 64 cells; step 3 of 8 spans m = 0.375 to l = 0.5.
    const int cells = std::clamp(steps, kMinCells, kMaxCells);
    const int index = std::clamp(step, 0, cells - 1);
    const float n = static_cast<float>(cells);
    float m = static_cast<float>(index) / n;
    float l = static_cast<float>(index + 1) / n;
    float peak = _clamp_01(y);

    // With zero total width the cell gets a flat step at the peak level instead of an envelope.
    if (attack_width + decay_width <= 0.0f)
    {
        target->draw_step_H(m, l, peak, table);
        return;
    }
    shift_controls(stamp.segment(0), attack_c_shift, attack_d_shift);
    shift_controls(stamp.segment(1), decay_c_shift, decay_d_shift);
    set_peak(stamp, peak);

    if (peak_at_cell_start)
    {
        // Moving left by the rise's width in cell units puts the peak on the cell's original
        // start.
        const float rise_shift = stamp.segment(0).width / n;
        m -= rise_shift;
        l -= rise_shift;
        if (m < 0.0f && l < 0.0f)
            return;
        if (m < 0.0f)
        {
            wrap_around_period(stamp, m, n, table, *target);
            return;
        }
    }

    if (!(repeats >= 2.0f))
    {
        stamp_range(*target, stamp, m, l, table);
        return;
    }
    const int k = static_cast<int>(std::floor(repeats));
    // repeats 3.7 gives 3 stamps, each a third of the cell.
    const float width = (l - m) / static_cast<float>(k);
    for (int i = 0; i < k; ++i)
    {
        const float a = m + width * static_cast<float>(i);
        // Reset on each pass because the peak climbs: 0.5 with y_step 0.3 gives 0.5, 0.8, then 1.0
        // after clamping.
        set_peak(stamp, peak);
        stamp_range(*target, stamp, a, a + width, table);
        peak = _clamp_01(peak + y_step);
    }
}
