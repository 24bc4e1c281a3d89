// Descriptor of the flanger/chorus.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace flancho
{

enum Param
{
    Param_SPEED = 0,  // LFO rate, 0.01 to 1000 Hz
    Param_DEPTH,      // 0 to 1
    Param_DELAY,      // Centre delay, 0.2 to 40 ms
    Param_FDBK,       // -0.995 to 0.995
    Param_WF_TYPE,    // WfType
    Param_WF_SHAPE,   // -1 to 1
    Param_NBR_VOICES, // 1 to 4
    Param_PHASE_SET,  // Absolute LFO phase, 0 to 1
    Param_MIX,        // Wet share, 0 to 1
    Param_MIX_MODE,   // 0: add the voices, 1: subtract them
    Param_OVRSPL,     // 0: plain rate, 1: four times the rate

    Param_NBR_ELT
};

class FlanchoDesc : public common::EffectDesc
{
public:
    FlanchoDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace flancho
} // namespace pi
} // namespace mfx
