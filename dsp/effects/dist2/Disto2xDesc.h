// Descriptor of the double distortion.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dist2
{

enum Param
{
    Param_XOVER_FREQ = 0,  // Crossover, Hz: only the band above it is distorted
    Param_LPF_FREQ,        // Input low-pass of the high band, Hz
    Param_GAIN_ATK,        // Gain change on attacks, 1/16 to 16
    Param_GAIN_SUS,        // Gain change on sustains, 1/16 to 16
    Param_S1_HPF_FREQ,     // Stage 1: input high-pass, Hz
    Param_S1_BIAS,         // Stage 1: envelope-following bias, -1 to 1
    Param_S1_TYPE,         // Stage 1: shaper type, one of 30
    Param_S1_GAIN,         // Stage 1: drive, 0.1 to 1000
    Param_S1_LPF_FREQ,     // Stage 1: output low-pass, Hz
    Param_S2_HPF_FREQ,     // Stage 2: the same five
    Param_S2_BIAS,
    Param_S2_TYPE,
    Param_S2_GAIN,
    Param_S2_LPF_FREQ,
    Param_S12_MIX,         // Crossfade from stage 1's output to stage 2's
    Param_LB_MIX,          // Crossfade from the distorted high band to the clean low band
    Param_DENSITY,         // 0 pulls the output level back to the input's, 1 leaves it
    Param_THRESHOLD,       // Input level below which density stops pulling

    Param_NBR_ELT
};

class Disto2xDesc : public common::EffectDesc
{
public:
    static constexpr int NBR_STAGE_PARAMS = Param_S2_HPF_FREQ - Param_S1_HPF_FREQ;

    Disto2xDesc();

private:
    void register_stage(int stage, int base);
};

} // namespace dist2
} // namespace pi
} // namespace mfx
