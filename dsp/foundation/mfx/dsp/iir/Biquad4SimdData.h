#pragma once

namespace mfx
{
namespace dsp
{
namespace iir
{

// Coefficients and memories of four second-order sections, one per lane of
// a 4-float vector. Memories are two-slot rings sharing one position.
class alignas(16) Biquad4SimdData
{
public:
    float _z_eq_b[3][4];   // b0, b1, b2 per lane
    float _z_eq_a[3][4];   // a0 (not read), a1, a2 per lane
    float _mem_x[2][4];    // lane inputs
    float _mem_y[2][4];    // lane outputs
    int _mem_pos;          // slot of the most recent input and output
};

} // namespace iir
} // namespace dsp
} // namespace mfx
