// Descriptor of the squeezer, a driven resonant low-pass filter.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace lpfs
{

enum Param
{
    Param_FREQ = 0,  // Cutoff, 20 to 20480 Hz
    Param_RESO,      // Resonance, 0 to 1
    Param_COLOR,     // Quantisation of the resonance feedback, 0 to 1
    Param_DRIVE,     // Input gain, 0.125 to 32
    Param_FOLDBACK,  // Fold of the third stage: Foldback enum

    Param_NBR_ELT
};

enum Foldback
{
    Foldback_HARD = 0,
    Foldback_SOFT,
    Foldback_NONE,

    Foldback_NBR_ELT
};

class SqueezerDesc : public common::EffectDesc
{
public:
    SqueezerDesc();
};

} // namespace lpfs
} // namespace pi
} // namespace mfx
