// Descriptor of the PWM distortion.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace distpwm
{

enum Param
{
    Param_PULSE_WIDTH = 0,  // Length of each pulse, 25 us to 2.5 ms

    Param_NBR_ELT
};

class DistoPwmDesc : public common::EffectDesc
{
public:
    DistoPwmDesc();
};

} // namespace distpwm
} // namespace pi
} // namespace mfx
