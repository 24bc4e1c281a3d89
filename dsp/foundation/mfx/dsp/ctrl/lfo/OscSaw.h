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

// Rising saw from -1 to +1.
class OscSaw : public OscStdBase
{
protected:
    double compute_wave(double phase) const override;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
