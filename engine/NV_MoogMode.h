#pragma once

#include "engine/FX_Param.h"

// The Mode knob of the ladder-filter slot. The knob chooses among the
// filter's ten responses and an eleventh mode, "ENV", in which the slot is a
// plain gain by the square of its Cutoff knob. A change of mode never
// jumps: the sub-block fades the old mode's output down to silence, and the
// next one fades the new mode's output up from it. A further change before
// that fade-in ran switches at once and silences its sub-block.
class NV_MoogMode
{
public:
    // Slot parameters the mode reads.
    static constexpr int kModeParam = 0;
    static constexpr int kCutoffParam = 2;
    // Modes 0 .. kFilterModes - 1 are the filter's own, in its order.
    static constexpr int kFilterModes = 10;
    static constexpr int kEnvMode = 10;

    // The mode a knob value picks: each mode owns a tenth of the knob
    // centred on its step, so values from 0.95 up give "ENV".
    static int knob_mode(float value);

    // Takes the knob's mode at the start of a processed sub-block. False
    // when the sub-block must be silenced instead of processed.
    bool take(int knob);
    bool is_env() const { return mode == kEnvMode; }
    // The mode in effect as the filter's normalised mode value.
    float filter_value() const { return static_cast<float>(mode) / static_cast<float>(kFilterModes - 1); }
    // The "ENV" mode's gain, applied in place.
    static void apply_env(float* left, float* right, const FX_Param& cutoff, int count);
    // Fades the processed sub-block in or out as a pending change asks; a
    // fade-out ends with the knob's mode in effect.
    void fade(float* left, float* right, int count);

private:
    static constexpr int kNoMode = -1;

    int mode = kNoMode;      // the mode in effect
    int knob_mode_now = 0;   // the knob's mode of the current sub-block
    // The first processed sub-block fades in, like one after a change.
    bool fade_in_pending = true;
    bool fade_out_pending = false;
};
