// Descriptor of the modelled four-stage vibrato.
#pragma once

#include "dsp/effects/common/EffectDesc.h"
#include "dsp/effects/common/LfoDesc.h"

namespace mfx
{
namespace pi
{
namespace rirev
{

enum Param
{
    Param_SPEED = 0,    // LFO rate, 0.01 to 100 Hz
    Param_WIDTH,        // Swing of the lamp drive, 0 to 1.4
    Param_DEPTH,        // Resting lamp drive, 0 to 1
    Param_MIX,          // Dry to wet: 0.5 gives the vibrato's notches, 1 the wet signal alone
    Param_FDBK,         // Feedback from the last stage to the input, -0.995 to 0.995
    Param_STEREO_DIFF,  // Right LFO's phase offset, -0.5 to 0.5 of a period
    Param_CROSSMIX,     // Each wet channel into the other, -1 to 1
    Param_PAN,          // Wet balance, -1 (left) to 1 (right)
    Param_LFO,          // First of the shared LFO-shape parameters

    Param_NBR_ELT = Param_LFO + common::LfoParam_NBR_ELT
};

class VevidEdovDesc : public common::EffectDesc
{
public:
    VevidEdovDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace rirev
} // namespace pi
} // namespace mfx
