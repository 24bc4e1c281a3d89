/*
 * Runs the On fade for each sub-block in this order: start, keep_input before the kind processes,
 * then blend, or advance when no audio is blended. The level moves one kStep per sample.
 * is_running decides whether copies are taken and whether the blend is applied.
 */
#include "engine/FX_Fade.h"

#include <algorithm>
#include <cstring>

bool FX_Fade::start(bool on)
{
    if (level == 0.0f)
    {
        if (!on)
            return false;
        level = kStep;
    }
    return true;
}

void FX_Fade::keep_input(const float* left, const float* right, bool on, int count)
{
    if (!is_running(on))
        return;
    std::memcpy(pre_left, left, sizeof(float) * static_cast<size_t>(count));
    std::memcpy(pre_right, right, sizeof(float) * static_cast<size_t>(count));
}

bool FX_Fade::blend(float* left, float* right, bool on, int count)
{
    if (!is_running(on))
        return false;
    const bool was_above_zero = level > 0.0f;
    for (int n = 0; n < count; ++n)
    {
        const float f = level;
        left[n] = f * left[n] + (1.0f - f) * pre_left[n];
        right[n] = f * right[n] + (1.0f - f) * pre_right[n];
        level = next_level(level, on);
    }
    // A fade-out entering at 0.01 reaches 0 after two samples and returns true. One that enters
    // already at 0 returns false.
    return was_above_zero && level == 0.0f;
}

void FX_Fade::advance(bool on, int count)
{
    if (!is_running(on))
        return;
    for (int n = 0; n < count; ++n)
        level = next_level(level, on);
}

float FX_Fade::next_level(float level, bool on)
{
    return on ? std::min(1.0f, level + kStep) : std::max(0.0f, level - kStep);
}
