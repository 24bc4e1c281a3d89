#include "mfx/dsp/iir/OnePole.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

void OnePole::set_z_eq(const float b[2], const float a[2])
{
    _b0 = b[0];
    _b1 = b[1];
    _a1 = a[1];
}

void OnePole::clear_buffers()
{
    _mem_x = 0;
    _mem_y = 0;
}

float OnePole::process_sample(float x)
{
    const float y = _b0 * x + _b1 * _mem_x - _a1 * _mem_y;
    _mem_x = x;
    _mem_y = y;
    return y;
}

void OnePole::process_block(float* dst, const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = process_sample(src[pos]);
    }
}

} // namespace iir
} // namespace dsp
} // namespace mfx
