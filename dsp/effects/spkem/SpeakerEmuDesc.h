// Descriptor of the speaker emulator.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace spkem
{

enum Param
{
    Param_TYPE = 0,     // Speaker model: "0", "1A", "1B"
    Param_MID_LVL,      // Gain of the mid shelf, model "0" only
    Param_MID_FREQ,     // Hz
    Param_TREBLE_LVL,   // Gain of the treble roll-off, model "0" only
    Param_TREBLE_FREQ,  // Hz
    Param_COMB_LVL,     // Level of the subtracted reflection, 0 to 0.5
    Param_CHANNELS,     // "All", "Left", "Right"

    Param_NBR_ELT
};

enum Channels
{
    Channels_ALL = 0,
    Channels_LEFT,
    Channels_RIGHT
};

class SpeakerEmuDesc : public common::EffectDesc
{
public:
    SpeakerEmuDesc();
};

} // namespace spkem
} // namespace pi
} // namespace mfx
