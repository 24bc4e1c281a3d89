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
    // Two sections over two channels in one loop: their independent
    // recurrences overlap in the processor. Each gives what its own
    // process_block would; dst may equal src.
    static inline void process_block_pair(OnePole& flt_0, OnePole& flt_1, float* const dst[2],
                                          const float* const src[2], int nbr_spl);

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

void OnePole::process_block_pair(OnePole& flt_0, OnePole& flt_1, float* const dst[2], const float* const src[2],
                                 int nbr_spl)
{
    OnePole lane_0 = flt_0;
    OnePole lane_1 = flt_1;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float y_0 = lane_0.process_sample(src[0][pos]);
        const float y_1 = lane_1.process_sample(src[1][pos]);
        dst[0][pos] = y_0;
        dst[1][pos] = y_1;
    }
    flt_0 = lane_0;
    flt_1 = lane_1;
}

} // namespace iir
} // namespace dsp
} // namespace mfx
