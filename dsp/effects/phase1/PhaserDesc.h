// Descriptor of Dorazo VO, the Hilbert-pair phaser.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace phase1
{

enum Param
{
    Param_SPEED = 0,    // Hz
    Param_DEPTH,        // Network size: 4, 8, 16 or 32 coefficients
    Param_FDBK_LEVEL,
    Param_FDBK_COLOR,   // Turns
    Param_MIX,          // Phase mix, 0 dry to 1 wet
    Param_PHASE_OFFSET, // Turns, -1 to 1
    Param_PHASE_SET,    // Turns
    Param_HOLD,
    Param_BPF_FREQ,     // Hz
    Param_BPF_Q,        // 0.1 turns the band-pass off
    Param_DIRECTION,    // "Down", "Up"
    Param_MONO_MIX,     // "Left", "Mixed"
    Param_STEREO_MIX,   // StereoMix
    Param_AP_DELAY,     // s
    Param_AP_COEF,

    Param_NBR_ELT
};

enum StereoMix
{
    StereoMix_SPAT_MIX = 0,
    StereoMix_SPAT_SEP,
    StereoMix_BI_MONO
};

class PhaserDesc : public common::EffectDesc
{
public:
    PhaserDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace phase1
} // namespace pi
} // namespace mfx
