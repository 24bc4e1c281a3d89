#pragma once

#include <cmath>

// The own effects' guard against denormal numbers: adding and removing a
// tiny offset rounds a value that has decayed far below it to exactly 0, so
// a feedback path fading out never runs in the slow denormal range, even
// where the CPU's flush-to-zero is off.
struct FX_Denormal
{
    template <class T>
    static T guard(T v)
    {
        v += static_cast<T>(1e-18);
        v -= static_cast<T>(1e-18);
        return v;
    }

    // The guarded value as a line, feedback path or filter state keeps it:
    // a NaN or infinity is stored as 0, so one bad sample cannot stay in
    // the effect's memory.
    template <class T>
    static T stored(T v)
    {
        v = guard(v);
        return std::isfinite(v) ? v : static_cast<T>(0);
    }
};
