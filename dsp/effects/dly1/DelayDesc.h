// Descriptor of the stereo delay.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace dly1
{

enum Param
{
    Param_LVL_IN = 0,  // Level of the dry input in the output, 0 to 10
    Param_LVL_OUT,     // Level of the delayed signal in the output, 0 to 10
    Param_TIME_L,      // Left delay, s
    Param_FDBK_L,      // Left feedback, 0 to 1
    Param_FILT_L,      // Left feedback filter: -1 low-pass .. 0 open .. +1 high-pass
    Param_LINK,        // 1: the right channel follows the left one's settings
    Param_TIME_R,
    Param_FDBK_R,
    Param_FILT_R,
    Param_XFDBK,       // Ping-pong crossfeed of the delayed signals, 0 to 1

    Param_NBR_ELT
};

class DelayDesc : public common::EffectDesc
{
public:
    DelayDesc();

protected:
    bool do_prefer_stereo() const override;
};

} // namespace dly1
} // namespace pi
} // namespace mfx
