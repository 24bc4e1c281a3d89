#pragma once

namespace mfx
{
namespace dsp
{
namespace iir
{

// Second-order all-pass (c0 + c1 z^-1 + z^-2) / (1 + c1 z^-1 + c0 z^-2),
// with the two-slot memories of Biquad.
class AllPass2p
{
public:
    void set_coefs(float c0, float c1);
    void clear_buffers();

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);
    float process_sample(float x);

private:
    float _c0 = 0;
    float _c1 = 0;
    float _mem_x[2] = { 0, 0 };
    float _mem_y[2] = { 0, 0 };
    int _mem_pos = 0;   // slot of the most recent input and output
};

} // namespace iir
} // namespace dsp
} // namespace mfx
