#pragma once

#include <algorithm>

// A dry/wet value that follows its knob by at most 1e-4 per sample (about
// 0.23 s from end to end at 44.1 kHz), so a jumping knob never clicks. It
// lands exactly on its target, so a fully dry knob passes the input as it is.
class FX_SmoothedMix
{
public:
    static constexpr float kStep = 1e-4f;

    // One sample's move towards dry_wet (clamped to 0..1); the new value.
    float next(float dry_wet)
    {
        const float target = std::clamp(dry_wet, 0.0f, 1.0f);
        if (target > value)
            value = std::min(target, value + kStep);
        else if (target < value)
            value = std::max(target, value - kStep);
        return value;
    }

    float get() const { return value; }
    void reset() { value = 0.0f; }

private:
    float value = 0.0f;
};
