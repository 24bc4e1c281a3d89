#pragma once

namespace mfx
{
namespace dsp
{
namespace iir
{

// Second-order section, direct form 1:
// y = b0 x + b1 x1 + b2 x2 - (a1 y1 + a2 y2). a0 is taken as 1.
// The memories are two-slot rings with a position, so a block does not move
// them on every sample. A new section passes its input through.
class Biquad
{
public:
    // b and a hold three coefficients each; a[0] is not read.
    void set_z_eq(const float b[3], const float a[3]);
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);
    float process_sample(float x);

private:
    float _z_eq_b[3] = { 1, 0, 0 };
    float _z_eq_a[3] = { 1, 0, 0 };
    float _mem_x[2] = { 0, 0 };
    float _mem_y[2] = { 0, 0 };
    int _mem_pos = 0;   // slot of the most recent input and output
};

} // namespace iir
} // namespace dsp
} // namespace mfx
