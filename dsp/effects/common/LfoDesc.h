// The eleven LFO-shape parameters shared by the modulation effects, in the
// order they occupy after the effect's own parameters.
#pragma once

#include "mfx/pi/ParamDescSet.h"

namespace mfx
{
namespace pi
{
namespace common
{

enum LfoParam
{
    LfoParam_WAVEFORM = 0,   // Sine, Triangle, Square, Saw, Parabola, Biphase, N-Phase, Varislope, Noise
    LfoParam_SNH,            // Sample and hold, as a fraction of the period
    LfoParam_SMOOTH,         // Smoothing, as a fraction of the period
    LfoParam_CHAOS,          // Random bumps in the phase
    LfoParam_PH_DIST_AMT,    // Phase distortion amount (0.5: none)
    LfoParam_PH_DIST_OFS,    // Phase distortion offset
    LfoParam_SIGN,           // Normal or inverted waveform
    LfoParam_POLARITY,       // Bipolar (-1 .. 1) or unipolar (0 .. 1)
    LfoParam_VAR1,           // First waveform variation
    LfoParam_VAR2,           // Second waveform variation
    LfoParam_PHASE_SET,      // Phase the LFO restarts at when set, 0 .. 1 of a period

    LfoParam_NBR_ELT
};

class LfoDesc
{
public:
    // How the sample-and-hold parameter spells its name.
    enum class SnhName
    {
        LOWER,   // "Sample and hold"
        TITLE    // "Sample And Hold"
    };

    // Registers the eleven descriptors as global parameters base .. base + 10.
    static void add(ParamDescSet& desc_set, int base, SnhName snh_name = SnhName::LOWER);
};

} // namespace common
} // namespace pi
} // namespace mfx
