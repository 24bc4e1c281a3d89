#include "mfx/dsp/ctrl/lfo/OscSine.h"

#include "fstb/Approx.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscSine::compute_wave(double phase) const
{
    return fstb::Approx::sin_parabolic(float(0.5 - phase));
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
