// Descriptor of the all-pass distortion.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace distapf
{

enum Param
{
    Param_GAIN = 0,  // Drive of the control signal, 1 to 1024 (0 to 60 dB)
    Param_SRL,       // Slew rate limit of the control signal, 250 to 16000 Hz
    Param_OVRSPL,    // Processing rate: x1 or x4

    Param_NBR_ELT
};

class DistApfDesc : public common::EffectDesc
{
public:
    DistApfDesc();
};

} // namespace distapf
} // namespace pi
} // namespace mfx
