#include "mfx/dsp/ctrl/lfo/OscSquare.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscSquare::compute_wave(double phase) const
{
    return (phase < 0.5) ? -1.0 : 1.0;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
