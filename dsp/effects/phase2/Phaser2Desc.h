// Descriptor of the all-pass chain phaser.
#pragma once

#include "dsp/effects/common/EffectDesc.h"
#include "dsp/effects/common/LfoDesc.h"

namespace mfx
{
namespace pi
{
namespace phase2
{

enum Param
{
    Param_SPEED = 0,    // LFO rate, 0.01 to 100 Hz
    Param_MIX,          // Dry to chain: 0 dry, 0.5 deepest notches, 1 chain alone
    Param_FDBK_LEVEL,   // Feedback into the chain, -0.995 to 0.995
    Param_NBR_STAGES,   // 1 to 20 stages of two all-pass sections each
    Param_FREQ_MIN,     // Sweep end at the LFO's minimum, 20 to 20480 Hz
    Param_FREQ_MAX,     // Sweep end at the LFO's maximum (below the minimum: an inverted sweep)
    Param_FDBK_SRC,     // Section (from 1) whose output is fed back; past the last, the last
    Param_LFO,          // First of the shared LFO-shape parameters

    Param_NBR_ELT = Param_LFO + common::LfoParam_NBR_ELT
};

class Phaser2Desc : public common::EffectDesc
{
public:
    Phaser2Desc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace phase2
} // namespace pi
} // namespace mfx
