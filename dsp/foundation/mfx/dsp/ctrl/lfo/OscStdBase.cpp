/*
 * Bends the chaotic phase, evaluates the subclass waveform, then inverts it before shaping.
 */
#include "mfx/dsp/ctrl/lfo/OscStdBase.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

double OscStdBase::do_get_val() const
{
    const double phase = _phase_dist.process(_phase_gen.get_phase());
    double val = compute_wave(phase);
    if (_inv_flag)
    {
        val = -val;
    }
    // Maps the range -1 .. 1 to 0 .. 1.
    if (_uni_flag)
    {
        val = (val + 1) * 0.5;
    }
    return val;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
