#include "mfx/dsp/ctrl/lfo/OscParabola.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscParabola::compute_wave(double phase) const
{
    const float x = float(2 * phase - 1);
    return 1 - 2 * x * x;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
