// Fast single-precision approximations and the random generator shared by
// the DSP primitives. Their exact results are part of the sound of the
// effects, so they are written out here once and used everywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

namespace fstb
{

class Approx
{
public:
    // floor(x): rounding 2x - 0.5 to nearest (ties to even) and halving by
    // an arithmetic shift lands on the floor even for exact integers. The
    // processor's conversion rounds as lrint does and, unlike lrint, is
    // never a library call.
    static int floor_int(float x)
    {
        return _mm_cvtss_si32(_mm_set_ss(2.0f * x - 0.5f)) >> 1;
    }

    // 2^x from a quadratic on the fractional part; the integer part goes
    // straight into the float's exponent field.
    static float exp2(float x)
    {
        const int e = floor_int(x);
        const float f = x - static_cast<float>(e);
        const float p = (0.33333334f * f + 0.6666667f) * f + 1.0f;
        int32_t bits;
        std::memcpy(&bits, &p, sizeof(bits));
        bits += static_cast<int32_t>(static_cast<uint32_t>(e) << 23);
        float r;
        std::memcpy(&r, &bits, sizeof(r));
        return r;
    }

    // log2(x) for x > 0: the float's exponent plus a quadratic on its
    // mantissa m in [1, 2).
    static float log2(float x)
    {
        int32_t bits;
        std::memcpy(&bits, &x, sizeof(bits));
        const int exponent = (bits >> 23) & 0xFF;
        const int32_t mant_bits = (bits & 0x007FFFFF) | (127 << 23);
        float m;
        std::memcpy(&m, &mant_bits, sizeof(m));
        return static_cast<float>(exponent - 128)
             + ((-m * (1.0f / 3.0f) + 2.0f) * m - 2.0f / 3.0f);
    }

    // sin(2 pi s) for a cycle fraction s in [-0.5, 0.5]: a parabola per
    // half cycle, then a correction that brings the error below 0.1 %.
    static float sin_parabolic(float s)
    {
        const float v = 8.0f * s - 16.0f * s * std::fabs(s);
        return (std::fabs(v) * v - v) * 0.224008f + v;
    }
};

// Minimal-standard congruential generator, x = 48271 x mod (2^31 - 1),
// computed with Schrage's method so that no product overflows 32 bits.
class RndMinStd
{
public:
    static constexpr uint32_t MODULUS = 2147483647u;

    explicit RndMinStd(uint32_t seed = 1) : _state(seed) {}

    void seed(uint32_t s) { _state = s; }

    // Next value, from 1 to 2^31 - 2.
    uint32_t gen()
    {
        constexpr int32_t a = 48271;
        constexpr int32_t q = static_cast<int32_t>(MODULUS) / a;
        constexpr int32_t r = static_cast<int32_t>(MODULUS) % a;
        const int32_t x = static_cast<int32_t>(_state);
        int32_t y = a * (x % q) - r * (x / q);
        if (y < 0)
        {
            y += static_cast<int32_t>(MODULUS);
        }
        _state = static_cast<uint32_t>(y);
        return _state;
    }

    uint32_t get_state() const { return _state; }

private:
    uint32_t _state;
};

} // namespace fstb
