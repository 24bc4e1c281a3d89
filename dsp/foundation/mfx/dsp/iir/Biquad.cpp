/*
 * Runs one direct-form-1 section over two-slot memories whose position flips each sample. The
 * block path first moves the newest sample to slot 0, then computes two samples per iteration with
 * coefficients and memories held in locals. It hands an odd remainder back to process_sample.
 */
#include "mfx/dsp/iir/Biquad.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

void Biquad::set_z_eq(const float b[3], const float a[3])
{
    for (int i = 0; i < 3; ++i)
    {
        _z_eq_b[i] = b[i];
    }
    _z_eq_a[1] = a[1];
    _z_eq_a[2] = a[2];
}

void Biquad::clear_buffers()
{
    _mem_x[0] = 0;
    _mem_x[1] = 0;
    _mem_y[0] = 0;
    _mem_y[1] = 0;
    _mem_pos = 0;
}

float Biquad::process_sample(float x)
{
    const int alt_pos = 1 - _mem_pos;
    const float y = _z_eq_b[0] * x + _z_eq_b[1] * _mem_x[_mem_pos] + _z_eq_b[2] * _mem_x[alt_pos]
                  - (_z_eq_a[1] * _mem_y[_mem_pos] + _z_eq_a[2] * _mem_y[alt_pos]);
    _mem_x[alt_pos] = x;
    _mem_y[alt_pos] = y;
    _mem_pos = alt_pos;
    return y;
}

void Biquad::process_block(float* dst, const float* src, int nbr_spl)
{
    int pos = 0;
    // With the newest sample in slot 1, one scalar step flips it to slot 0 before the unrolled
    // loop: 5 samples starting from slot 1 give 1 scalar step, then pairs 1-2 and 3-4.
    if (_mem_pos == 1 && nbr_spl > 0)
    {
        dst[0] = process_sample(src[0]);
        pos = 1;
    }

    const float b0 = _z_eq_b[0];
    const float b1 = _z_eq_b[1];
    const float b2 = _z_eq_b[2];
    const float a1 = _z_eq_a[1];
    const float a2 = _z_eq_a[2];
    float x1 = _mem_x[0];
    float x2 = _mem_x[1];
    float y1 = _mem_y[0];
    float y2 = _mem_y[1];
    for (; pos + 1 < nbr_spl; pos += 2)
    {
        const float xa = src[pos];
        const float ya = b0 * xa + b1 * x1 + b2 * x2 - (a1 * y1 + a2 * y2);
        const float xb = src[pos + 1];
        const float yb = b0 * xb + b1 * xa + b2 * x1 - (a1 * ya + a2 * y1);
        // Both inputs of the pair are already read, so writing dst here still works in place.
        dst[pos] = ya;
        dst[pos + 1] = yb;
        x2 = xa;
        x1 = xb;
        y2 = ya;
        y1 = yb;
    }
    _mem_x[0] = x1;
    _mem_x[1] = x2;
    _mem_y[0] = y1;
    _mem_y[1] = y2;

    if (pos < nbr_spl)
    {
        dst[pos] = process_sample(src[pos]);
    }
}

} // namespace iir
} // namespace dsp
} // namespace mfx
