#pragma once

#include "mfx/dsp/iir/Biquad4SimdData.h"

#include <xmmintrin.h>

namespace mfx
{
namespace dsp
{
namespace iir
{

// Coefficient loading policy of Biquad4Simd_Proc: each lane has its own set.
template <class VP>
class Biquad4Simd_LoaderMulti
{
public:
    static void load_z_eq(const Biquad4SimdData& data, __m128& b0, __m128& b1, __m128& b2, __m128& a1, __m128& a2)
    {
        b0 = VP::load_f32(data._z_eq_b[0]);
        b1 = VP::load_f32(data._z_eq_b[1]);
        b2 = VP::load_f32(data._z_eq_b[2]);
        a1 = VP::load_f32(data._z_eq_a[1]);
        a2 = VP::load_f32(data._z_eq_a[2]);
    }
};

} // namespace iir
} // namespace dsp
} // namespace mfx
