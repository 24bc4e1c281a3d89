// Descriptor of the Freeverb reverb.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace fv
{

enum Param
{
    Param_REFLECT = 0,  // Comb feedback, 0 to 0.995
    Param_DAMP,         // Comb low-pass damping, 0 to 0.995
    Param_LVL_WET,      // Wet gain, 0 to 4
    Param_LVL_DRY,      // Dry gain, 0 to 1
    Param_WIDTH,        // 0: the same reverb on both sides, 1: no cross-feed
    Param_MODE,         // Mode_NORMAL or Mode_FREEZE
    Param_LOW_CUT,      // Wet band-pass, Hz
    Param_HIGH_CUT,     // Wet band-pass, Hz

    Param_NBR_ELT
};

enum Mode
{
    Mode_NORMAL = 0,
    Mode_FREEZE,

    Mode_NBR_ELT
};

class FreeverbDesc : public common::EffectDesc
{
public:
    FreeverbDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace fv
} // namespace pi
} // namespace mfx
