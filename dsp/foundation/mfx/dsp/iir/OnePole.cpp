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

} // namespace iir
} // namespace dsp
} // namespace mfx
