#pragma once

namespace mfx
{
namespace dsp
{
namespace iir
{

// First-order section: y = b0 x + b1 x1 - a1 y1, a0 taken as 1.
// A new section passes its input through.
class OnePole
{
public:
    // b and a hold two coefficients each; a[0] is not read.
    void set_z_eq(const float b[2], const float a[2]);
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);
    float process_sample(float x);

private:
    float _b0 = 1;
    float _b1 = 0;
    float _a1 = 0;
    float _mem_x = 0;
    float _mem_y = 0;
};

} // namespace iir
} // namespace dsp
} // namespace mfx
