#pragma once

#include <cmath>

// Small helpers shared by the shape classes. Shape coordinates and curve
// controls live in 0..1; NaN is treated as the lower bound so that no bad
// value survives a clamp.

// Pi as a float (the same float as juce::MathConstants<float>::pi).
constexpr float kPi = 3.14159265358979f;

inline float _clamp_01(float v)
{
    if (!(v >= 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

inline float _clamp_range(float v, float lo, float hi)
{
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

// Curve controls default to 0.5, which is also what a non-finite one becomes.
inline float _clamp_control(float v)
{
    return std::isnan(v) ? 0.5f : _clamp_01(v);
}

// v on the nearest of n equal grid cells' lines, kept within [lo, hi]: when
// the nearest line lies outside, the nearest line inside is taken, and the
// limit itself when no line lies inside. Fewer than 2 cells mean no grid.
inline float _snap_to_grid(float v, int n, float lo, float hi)
{
    if (n < 2)
        return v;
    const float cells = static_cast<float>(n);
    float g = std::floor(v * cells + 0.5f) / cells;
    if (g < lo)
        g = std::floor(cells * lo + 0.999999f) / cells;
    else if (g > hi)
        g = std::floor(cells * hi) / cells;
    return _clamp_range(g, lo, hi);
}
