// Position or rate in 32.32 fixed point.
#pragma once

#include <cmath>
#include <cstdint>

namespace fstb
{

// A signed 32-bit integer part (upper half) and an unsigned 32-bit fraction
// (lower half, units of 2^-32). Additions and integer multiplications work
// on the whole 64-bit value, so the fraction carries into the integer part.
class FixedPoint
{
public:
    FixedPoint() = default;
    explicit FixedPoint(int32_t int_val, uint32_t frac_val = 0)
    : _val(int64_t((uint64_t(uint32_t(int_val)) << 32) | frac_val))
    {
    }

    // Bits below 2^-32 are dropped (rounding towards minus infinity).
    static FixedPoint from_double(double val)
    {
        FixedPoint fp;
        fp._val = int64_t(std::floor(val * 4294967296.0));
        return fp;
    }

    int32_t get_int_val() const { return int32_t(uint64_t(_val) >> 32); }
    uint32_t get_frac_val() const { return uint32_t(uint64_t(_val)); }
    float get_frac_val_flt() const { return float(get_frac_val()) * (1.0f / 4294967296.0f); }
    double get_val_dbl() const { return double(_val) * (1.0 / 4294967296.0); }

    void set_int_val(int32_t int_val)
    {
        _val = int64_t((uint64_t(uint32_t(int_val)) << 32) | get_frac_val());
    }
    // Keeps the fraction, masks the integer part.
    void and_int(int32_t mask) { set_int_val(get_int_val() & mask); }

    FixedPoint& operator+=(const FixedPoint& other)
    {
        _val = int64_t(uint64_t(_val) + uint64_t(other._val));
        return *this;
    }
    FixedPoint& operator-=(const FixedPoint& other)
    {
        _val = int64_t(uint64_t(_val) - uint64_t(other._val));
        return *this;
    }
    FixedPoint operator+(const FixedPoint& other) const { FixedPoint r = *this; return r += other; }
    FixedPoint operator-(const FixedPoint& other) const { FixedPoint r = *this; return r -= other; }
    FixedPoint mul_int(int32_t factor) const
    {
        FixedPoint r;
        r._val = int64_t(uint64_t(_val) * uint64_t(int64_t(factor)));
        return r;
    }
    FixedPoint shift_right(int nbr_bits) const
    {
        FixedPoint r;
        r._val = _val >> nbr_bits;
        return r;
    }

private:
    int64_t _val = 0;
};

} // namespace fstb
