#pragma once

#include "mfx/dsp/ctrl/lfo/OscStdBase.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Parabolic arch: -1 at phase 0, +1 at phase 0.5.
class OscParabola : public OscStdBase
{
protected:
    double compute_wave(double phase) const override;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
