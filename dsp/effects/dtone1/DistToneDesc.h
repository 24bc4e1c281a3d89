// Descriptor of the distortion tone stage.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dtone1
{

enum Param
{
    Param_TONE = 0,  // Tilt from bass (0) to treble (1)
    Param_MID,       // Lift (+) or cut (-) around the mid frequency, -1 to 1
    Param_MID_FREQ,  // Hz, 300 to 1200

    Param_NBR_ELT
};

class DistToneDesc : public common::EffectDesc
{
public:
    DistToneDesc();
};

} // namespace dtone1
} // namespace pi
} // namespace mfx
