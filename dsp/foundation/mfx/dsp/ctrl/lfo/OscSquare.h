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

// Square: -1 for the first half cycle, +1 for the second.
class OscSquare : public OscStdBase
{
protected:
    double compute_wave(double phase) const override;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
