// Descriptor of the grain pitch shifter: transposition and grain length.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace psh1
{

enum Param
{
    Param_PITCH = 0,  // Transposition, -1 to +1 octave (shown in semitones)
    Param_WIN_DUR,    // Grain window, 0.01 to 0.32 s: longer is smoother, shorter follows transients

    Param_NBR_ELT
};

class PitchShift1Desc : public common::EffectDesc
{
public:
    PitchShift1Desc();
};

} // namespace psh1
} // namespace pi
} // namespace mfx
