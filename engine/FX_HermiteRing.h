#pragma once

#include <cstdint>

// Reads a ring of samples at a fractional position with the four-point,
// third-order Hermite interpolator, which keeps a swept delay smooth
// without the dulling of linear interpolation. Inline: the delay effects
// call it twice per sample.
struct FX_HermiteRing
{
    // The value of ring (size samples, at least 4) at position, which lies
    // in [-size, size): a negative position counts back from the end. The
    // taps around it wrap at both ends of the ring.
    static float read(const float* ring, int64_t size, double position)
    {
        if (position < 0.0)
            position += static_cast<double>(size);
        // The position is not negative here, so truncation is floor.
        const auto whole = static_cast<int64_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(whole));
        // A position a hair below 0 can round up to size itself.
        const int64_t k = wrap(whole, size);
        if (k >= 1 && k + 2 < size)
        {
            const float* x = ring + k;
            return interpolate(x[-1], x[0], x[1], x[2], frac);
        }
        return interpolate(ring[wrap(k - 1, size)], ring[k], ring[wrap(k + 1, size)], ring[wrap(k + 2, size)],
                           frac);
    }

    // The curve through x_m1, x0, x1, x2 at fraction frac (0..1) between x0 and x1.
    static float interpolate(float x_m1, float x0, float x1, float x2, float frac)
    {
        const float c1 = 0.5f * (x1 - x_m1);
        const float c2 = x_m1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
        const float c3 = 1.5f * (x0 - x1) + 0.5f * (x2 - x_m1);
        return ((c3 * frac + c2) * frac + c1) * frac + x0;
    }

private:
    static int64_t wrap(int64_t index, int64_t size)
    {
        if (index < 0)
            return index + size;
        return index >= size ? index - size : index;
    }
};
