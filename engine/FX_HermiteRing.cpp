/*
 * Brings the position into [0, size) and splits it into an index and a fraction. The four taps
 * around that index then go to the Hermite interpolator.
 */
#include "engine/FX_HermiteRing.h"

#include <cmath>

namespace
{

// A single add or subtract of size is enough because indices stay within one ring length outside
// [0, size).
int64_t wrap(int64_t index, int64_t size)
{
    if (index < 0)
        return index + size;
    return index >= size ? index - size : index;
}

}   // namespace

float FX_HermiteRing::read(const float* ring, int64_t size, double position)
{
    if (position < 0.0)
        position += static_cast<double>(size);
    const double whole = std::floor(position);
    const float frac = static_cast<float>(position - whole);
    // A position a hair below 0 can round up to size itself.
    const int64_t k = wrap(static_cast<int64_t>(whole), size);
    // Away from both ends the taps are contiguous. At the ends each tap wraps: size 8 and k 7 read
    // 6, 7, 0 and 1.
    if (k >= 1 && k + 2 < size)
    {
        const float* x = ring + k;
        return interpolate(x[-1], x[0], x[1], x[2], frac);
    }
    return interpolate(ring[wrap(k - 1, size)], ring[k], ring[wrap(k + 1, size)], ring[wrap(k + 2, size)], frac);
}
