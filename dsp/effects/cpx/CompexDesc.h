// Descriptor of the compressor/expander.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace cpx
{

// Levels are base-2 logarithms of amplitude (one unit is about 6 dB).
enum Param
{
    Param_RATIO_HI = 0,  // Slope of output against input level above the threshold, 1/16 to 4
    Param_RATIO_LO,      // The same below the threshold
    Param_THRESH,        // Level where the two slopes meet, -14 to +2
    Param_ATTACK,        // Attack time, s
    Param_RELEASE,       // Release time, s
    Param_GAIN,          // Make-up gain, -8 to +8
    Param_KNEE_SHAPE,    // Width of the soft knee around the threshold, 0 to 2

    Param_NBR_ELT
};

class CompexDesc : public common::EffectDesc
{
public:
    CompexDesc();
};

} // namespace cpx
} // namespace pi
} // namespace mfx
