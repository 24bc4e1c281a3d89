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
    inline void process_block(float* dst, const float* src, int nbr_spl);
    inline float process_sample(float x);

private:
    float _b0 = 1;
    float _b1 = 0;
    float _a1 = 0;
    float _mem_x = 0;
    float _mem_y = 0;
};

// Inline: both run once per sample in the effects' loops.
float OnePole::process_sample(float x)
{
    const float y = _b0 * x + _b1 * _mem_x - _a1 * _mem_y;
    _mem_x = x;
    _mem_y = y;
    return y;
}

// The state stays in locals for the block: writing dst cannot force it back
// to memory every sample.
void OnePole::process_block(float* dst, const float* src, int nbr_spl)
{
    const float b0 = _b0;
    const float b1 = _b1;
    const float a1 = _a1;
    float mem_x = _mem_x;
    float mem_y = _mem_y;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = src[pos];
        const float y = b0 * x + b1 * mem_x - a1 * mem_y;
        mem_x = x;
        mem_y = y;
        dst[pos] = y;
    }
    _mem_x = mem_x;
    _mem_y = mem_y;
}

} // namespace iir
} // namespace dsp
} // namespace mfx
