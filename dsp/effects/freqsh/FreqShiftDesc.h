// Descriptor of the frequency shifter.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace freqsh
{

enum Param
{
    Param_FREQ = 0,  // Shift, -5000 to +5000 Hz

    Param_NBR_ELT
};

class FreqShiftDesc : public common::EffectDesc
{
public:
    FreqShiftDesc();
};

} // namespace freqsh
} // namespace pi
} // namespace mfx
