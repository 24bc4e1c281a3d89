// Alignment policy of 4-lane float vector accesses: aligned (16-byte
// boundaries, faster) or unaligned.
#pragma once

#include <xmmintrin.h>

namespace fstb
{

template <bool ALIGNED>
class DataAlign;

template <>
class DataAlign<true>
{
public:

    static __m128 load_f32(const void* ptr)
    {
        return _mm_load_ps(static_cast<const float*>(ptr));
    }
    static void store_f32(void* ptr, __m128 val)
    {
        _mm_store_ps(static_cast<float*>(ptr), val);
    }
};

template <>
class DataAlign<false>
{
public:

    static __m128 load_f32(const void* ptr)
    {
        return _mm_loadu_ps(static_cast<const float*>(ptr));
    }
    static void store_f32(void* ptr, __m128 val)
    {
        _mm_storeu_ps(static_cast<float*>(ptr), val);
    }
};

} // namespace fstb
