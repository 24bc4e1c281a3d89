// Descriptor of Distortion 3.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dist3
{

enum Param
{
    Param_HPF_FREQ = 0,  // Input shelf corner, Hz: the bass below it is kept out of the gain
    Param_GAIN,          // Drive, 1/64 to 1024
    Param_SLEW_RATE_IN,  // Slope limit before the shaper, per second
    Param_CLASS,         // A: one shaper; B: two half-wave shapers in push-pull
    Param_BIAS_STATIC,   // Fixed offset before the shaper
    Param_BIAS_DYNAMIC,  // Offset that falls as the envelope rises
    Param_BIAS_LPF_FREQ, // Smoothing of that envelope, Hz
    Param_BIAS_SOURCE,   // The envelope of the input or of the fed-back output
    Param_TYPE,          // Shaper type, one of 29
    Param_SLEW_RATE_OUT, // Slope limit after the shaper, per second
    Param_PSU_ON,        // Power-supply sag on or off
    Param_PSU_LOAD,      // How hard the signal loads the supply, 0.1 to 10
    Param_PSU_FREQ,      // Mains frequency of the supply's ripple, Hz
    Param_LPF_FREQ,      // Output low-pass, Hz

    Param_NBR_ELT
};

class Dist3Desc : public common::EffectDesc
{
public:
    Dist3Desc();
};

} // namespace dist3
} // namespace pi
} // namespace mfx
