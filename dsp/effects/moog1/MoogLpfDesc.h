// Descriptor of the Moog ladder low-pass effect.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace moog1
{

enum Param
{
    Param_MODE = 0,     // Response: mix of the ladder's stage outputs (LP4, LP2, BP4 ... PK)
    Param_VARIANT,      // Shaper of the feedback: standard, quantised, flipped
    Param_CUTOFF,       // Cutoff frequency, Hz
    Param_RESO,         // Resonance; 1 is the self-oscillation threshold
    Param_GAIN_COMP,    // How much of the pass-band loss due to resonance is made up
    Param_SC_FM,        // Side-chain input modulates the cutoff
    Param_SC_FM_AMP,    // Side-chain modulation depth, 8 octaves per unit at 1
    Param_SELF_FM,      // Filter output modulates its own cutoff
    Param_SELF_FM_AMP,  // Self-modulation depth, 8 octaves per unit at 1
    Param_SELF_FM_LPF,  // Low-pass cutoff of the self-modulation signal, Hz

    Param_NBR_ELT
};

class MoogLpfDesc : public common::EffectDesc
{
public:
    MoogLpfDesc();
};

} // namespace moog1
} // namespace pi
} // namespace mfx
