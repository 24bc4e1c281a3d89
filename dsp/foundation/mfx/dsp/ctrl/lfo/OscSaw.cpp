#include "mfx/dsp/ctrl/lfo/OscSaw.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscSaw::compute_wave(double phase) const
{
    return 2 * phase - 1;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
