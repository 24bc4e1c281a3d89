/*
 * Turns the ladder slot's Mode knob into a mode and paces each change: take runs before a
 * processed sub-block, and fade runs after it. The mode and the two pending flags carry a change
 * across sub-blocks, so a fade-out sub-block still uses the old mode.
 */
#include "engine/NV_MoogMode.h"

#include <algorithm>
#include <cmath>

int NV_MoogMode::knob_mode(float value)
{
    // NaN reads as the bottom of the knob and never reaches the conversion to int.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return kEnvMode;
    // Adding 0.05 centres each step: 0.34 gives floor(3.9) = 3, and 0.949 gives 9.
    const int mode = static_cast<int>(std::floor((value + 0.05f) * 10.0f));
    return std::clamp(mode, 0, kEnvMode);
}

bool NV_MoogMode::take(int knob)
{
    knob_mode_now = knob;
    if (mode == kNoMode)
    {
        mode = knob;
        return true;
    }
    if (knob == mode)
        return true;
    // A change arriving before the fade-in ran switches at once, and false silences the sub-block.
    if (fade_in_pending)
    {
        mode = knob;
        return false;
    }
    // The old mode stays in effect here; fade switches to knob_mode_now afterwards.
    fade_out_pending = true;
    return true;
}

void NV_MoogMode::apply_env(float* left, float* right, const FX_Param& cutoff, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float c = cutoff.at(i);
        left[i] *= c * c;
        right[i] *= c * c;
    }
}

void NV_MoogMode::fade(float* left, float* right, int count)
{
    const float step = 1.0f / static_cast<float>(count);
    // With count 4, a fade-in scales by 0.25, 0.5, 0.75, 1 and a fade-out by 0.75, 0.5, 0.25, 0.
    if (fade_in_pending)
    {
        float g = step;
        for (int i = 0; i < count; ++i)
        {
            left[i] *= g;
            right[i] *= g;
            g = std::min(1.0f, g + step);
        }
        fade_in_pending = false;
    }
    else if (fade_out_pending)
    {
        float h = 1.0f - step;
        for (int i = 0; i < count; ++i)
        {
            left[i] *= h;
            right[i] *= h;
            h = std::max(0.0f, h - step);
        }
        mode = knob_mode_now;
        fade_out_pending = false;
        fade_in_pending = true;
    }
}
