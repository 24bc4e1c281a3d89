// Descriptor of the simple distortion.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dist1
{

enum Param
{
    Param_GAIN = 0,  // Drive into the shaper, 0.1 to 1000 (-20 to +60 dB)
    Param_HPF_FREQ,  // Input high-pass cutoff, Hz: keeps low end out of the shaper
    Param_BIAS,      // Share of the rectified envelope added before the shaper, -1 to 1

    Param_NBR_ELT
};

class DistoSimpleDesc : public common::EffectDesc
{
public:
    DistoSimpleDesc();
};

} // namespace dist1
} // namespace pi
} // namespace mfx
