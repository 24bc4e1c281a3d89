#pragma once

#include "mfx/dsp/iir/Biquad4SimdData.h"

#include <xmmintrin.h>

namespace mfx
{
namespace dsp
{
namespace iir
{

// Coefficient stepping policy of Biquad4Simd_Proc: coefficients stay
// constant over a block.
class Biquad4Simd_StepOff
{
public:
    static void step_z_eq(Biquad4SimdData&, const __m128*, const __m128*) {}
};

} // namespace iir
} // namespace dsp
} // namespace mfx
