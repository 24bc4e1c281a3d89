#pragma once

#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "shapes/fast_Bezier.h"

#include <memory>

// The curve editor's step-stamping tool: its settings and the stamp it lays
// into the edited curve over one grid cell, a one-shot envelope that rises
// from 0 to a peak and falls back to 0. The stamp has three segments in 0..1:
// the rise to the peak at the attack width, the fall to 0 at attack + decay
// width, and a flat rest. Message thread only.
class SHAPE_DRAW_Data
{
public:
    SHAPE_DRAW_Data();

    // Rebuilds the stamp from the current settings.
    void update_from_current_tools();
    // The stamp as a stored shape. A given store of exactly three segments is
    // reused (only its joints' x and the first two segments' controls are
    // rewritten); any other is dropped and a fresh one made.
    std::unique_ptr<VORN_SHAPE_Store> get_store_shape_from_tool(std::unique_ptr<VORN_SHAPE_Store> store) const;
    // Stamps cell step of steps (2..64) into target with its peak at y. A
    // control shift of 0.5 leaves that control alone and a negative one the
    // pair; repeats of 2 or more lay that many smaller stamps side by side,
    // each y_step higher than the one before.
    void Insert_Step(int step, float y, float attack_c_shift, float attack_d_shift, float decay_c_shift,
                     float decay_d_shift, const fast_Bezier& table, float repeats, float y_step, VORN_SHAPE* target,
                     int steps) const;

    // Settings
    bool peak_at_cell_start = false;   // the peak, not the start, falls on the cell's start
    float attack_width = 0.0f;         // fractions of one stamp
    float attack_c = 0.5f;
    float attack_d = 0.5f;
    float decay_width = 1.0f;
    float decay_c = 0.5f;
    float decay_d = 0.5f;

    VORN_SHAPE tool_shape;
};
