#include "mfx/dsp/ctrl/lfo/OscTri.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscTri::compute_wave(double phase) const
{
    return 1 - 4 * std::fabs(phase - 0.5);
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
