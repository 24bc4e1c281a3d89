/*
 * Runs a second-order all-pass over two-slot memories whose position flips each sample. The block
 * path first puts the newest sample in slot 0, then works two samples per iteration with the state
 * in locals.
 */
#include "mfx/dsp/iir/AllPass2p.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

void AllPass2p::set_coefs(float c0, float c1)
{
    _c0 = c0;
    _c1 = c1;
}

void AllPass2p::clear_buffers()
{
    _mem_x[0] = 0;
    _mem_x[1] = 0;
    _mem_y[0] = 0;
    _mem_y[1] = 0;
    _mem_pos = 0;
}

float AllPass2p::process_sample(float x)
{
    const int alt_pos = 1 - _mem_pos;
    // Written as c0 (x - y2) + c1 (x1 - y1) + x2. In the all-pass each coefficient pairs one input
    // term with one output term, so two multiplies suffice.
    const float y = (x - _mem_y[alt_pos]) * _c0 + (_mem_x[_mem_pos] - _mem_y[_mem_pos]) * _c1
                  + _mem_x[alt_pos];
    _mem_x[alt_pos] = x;
    _mem_y[alt_pos] = y;
    _mem_pos = alt_pos;
    return y;
}

void AllPass2p::process_block(float* dst, const float* src, int nbr_spl)
{
    int pos = 0;
    if (_mem_pos == 1 && nbr_spl > 0)
    {
        dst[0] = process_sample(src[0]);
        pos = 1;
    }

    const float c0 = _c0;
    const float c1 = _c1;
    float x1 = _mem_x[0];
    float x2 = _mem_x[1];
    float y1 = _mem_y[0];
    float y2 = _mem_y[1];
    for (; pos + 1 < nbr_spl; pos += 2)
    {
        const float xa = src[pos];
        const float ya = (xa - y2) * c0 + (x1 - y1) * c1 + x2;
        const float xb = src[pos + 1];
        const float yb = (xb - y1) * c0 + (xa - ya) * c1 + x1;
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

    // An odd remainder runs through process_sample and leaves the position at 1.
    if (pos < nbr_spl)
    {
        dst[pos] = process_sample(src[pos]);
    }
}

} // namespace iir
} // namespace dsp
} // namespace mfx
