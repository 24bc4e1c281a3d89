// Descriptor of the pulse distortion 2.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

#include <string>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

enum Param
{
    Param_PREFILTER = 0,  // Band kept for the crossing detection: "Weak", "Mild", "Strong"
    Param_DETECT,         // "0-X" or "Peak" (both detect threshold crossings)
    Param_THRESHOLD,      // Level the input must cross to restart the pulses
    Param_DENSITY,        // 1: pulses at their own level; 0: at the input's envelope
    Param_SUSTAIN,        // Lowest envelope the density follows
    Param_GATE,           // Input level below which the output fades out

    Param_OSC_STD_TYPE,   // Per oscillator: waveform, level and pulse frequency
    Param_OSC_STD_LVL,
    Param_OSC_STD_PF,
    Param_OSC_DBL_TYPE,
    Param_OSC_DBL_LVL,
    Param_OSC_DBL_PF,
    Param_OSC_SUB1_TYPE,
    Param_OSC_SUB1_LVL,
    Param_OSC_SUB1_PF,
    Param_OSC_SUB2_TYPE,
    Param_OSC_SUB2_LVL,
    Param_OSC_SUB2_PF,

    Param_NBR_ELT
};

// Offsets of an oscillator's parameters from its first one
enum ParamOsc
{
    ParamOsc_TYPE = 0,
    ParamOsc_LVL,
    ParamOsc_PF,

    ParamOsc_NBR_ELT
};

enum PulseType
{
    PulseType_RECT = 0,
    PulseType_RAMP,
    PulseType_CYCLE,
    PulseType_SINE,
    PulseType_SAW,

    PulseType_NBR_ELT
};

class DistoPwm2Desc : public common::EffectDesc
{
public:
    DistoPwm2Desc();

private:
    void init_osc(Param base, const std::string& name, const std::string& shrt, const std::string& tiny);
};

} // namespace distpwm2
} // namespace pi
} // namespace mfx
