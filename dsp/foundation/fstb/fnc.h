// Small exact numeric helpers shared by the DSP library.
#pragma once

#include <cmath>
#include <cstdint>

namespace fstb
{

template <typename T>
constexpr T limit(T x, T mi, T ma)
{
    return (x < mi) ? mi : ((x < ma) ? x : ma);
}

template <typename T>
constexpr T sq(T x)
{
    return x * x;
}

inline int floor_int(double x)
{
    return static_cast<int>(std::floor(x));
}

// Nearest integer in single precision, ties to even (the default rounding mode).
inline int conv_int_nearest(float x)
{
    return static_cast<int>(std::lrint(x));
}

// Largest power of two not above x; 0 for x = 0.
constexpr uint32_t get_prev_pow_2(uint32_t x)
{
    uint32_t p = 0;
    for (uint32_t b = 1; b != 0 && b <= x; b <<= 1)
    {
        p = b;
    }
    return p;
}

// Smallest power of two not below x (x up to 2^31).
constexpr uint32_t get_next_pow_2(uint32_t x)
{
    uint32_t p = 1;
    while (p < x)
    {
        p <<= 1;
    }
    return p;
}

// Number of trailing zero bits; 32 for x = 0.
constexpr int count_lsb_zeros(uint32_t x)
{
    if (x == 0)
    {
        return 32;
    }
    int n = 0;
    while ((x & 1u) == 0)
    {
        x >>= 1;
        ++n;
    }
    return n;
}

} // namespace fstb
