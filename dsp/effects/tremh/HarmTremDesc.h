// Descriptor of the harmonic tremolo.
#pragma once

#include "dsp/effects/common/EffectDesc.h"
#include "dsp/effects/common/LfoDesc.h"

namespace mfx
{
namespace pi
{
namespace tremh
{

enum Param
{
    Param_SPEED = 0,  // LFO rate, 0.5 to 50 Hz
    Param_AMOUNT,     // Depth of the gain swing, 0 to 10
    Param_BASS,       // Low band: +1 follows the LFO, -1 its inverse, 0 no tremolo
    Param_TREBLE,     // High band, as Bass
    Param_CUTOFF,     // Crossover between the bands, 750 to 3000 Hz
    Param_GAIN_SAT,   // Softness of the gains' ceiling, 0 (linear) to 1
    Param_BIAS,       // Offset added to the LFO, -1 to 1
    Param_TONE,       // Tilt: +1 mutes the low band, -1 the high band
    Param_STEREO,     // 1 swaps the bands' modulation in the second channel
    Param_LFO,        // First of the shared LFO-shape parameters

    Param_NBR_ELT = Param_LFO + common::LfoParam_NBR_ELT
};

class HarmTremDesc : public common::EffectDesc
{
public:
    HarmTremDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace tremh
} // namespace pi
} // namespace mfx
