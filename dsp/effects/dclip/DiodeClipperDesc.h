// Descriptor of the diode clipper.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dclip
{

enum Param
{
    Param_GAIN = 0,  // Drive into the circuit, 0.1 to 1000 (-20 to +60 dB)
    Param_CUTOFF,    // Cutoff of the circuit's RC low-pass, 20 to 20480 Hz
    Param_SHAPE,     // Diode pair: symmetric or not, hard or soft knee
    Param_PRECLIP,   // Hard-clip level before the circuit, 1 to 100 (0 to 40 dB)

    Param_NBR_ELT
};

enum Shape
{
    Shape_SYM_HARD = 0,
    Shape_ASYM_HARD,
    Shape_SYM_SOFT,
    Shape_ASYM_SOFT,

    Shape_NBR_ELT
};

class DiodeClipperDesc : public common::EffectDesc
{
public:
    DiodeClipperDesc();
};

} // namespace dclip
} // namespace pi
} // namespace mfx
