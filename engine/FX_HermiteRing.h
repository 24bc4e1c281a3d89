#pragma once

#include <cstdint>

// Reads a ring of samples at a fractional position with the four-point,
// third-order Hermite interpolator, which keeps a swept delay smooth
// without the dulling of linear interpolation.
struct FX_HermiteRing
{
    // The value of ring (size samples, at least 4) at position, which lies
    // in [-size, size): a negative position counts back from the end. The
    // taps around it wrap at both ends of the ring.
    static float read(const float* ring, int64_t size, double position);

    // The curve through x_m1, x0, x1, x2 at fraction frac (0..1) between x0 and x1.
    static float interpolate(float x_m1, float x0, float x1, float x2, float frac)
    {
        const float c1 = 0.5f * (x1 - x_m1);
        const float c2 = x_m1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
        const float c3 = 1.5f * (x0 - x1) + 0.5f * (x2 - x_m1);
        return ((c3 * frac + c2) * frac + c1) * frac + x0;
    }
};
