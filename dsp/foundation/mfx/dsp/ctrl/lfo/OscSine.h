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

// Sine rising from 0 at phase 0 (parabolic approximation).
class OscSine : public OscStdBase
{
protected:
    double compute_wave(double phase) const override;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
