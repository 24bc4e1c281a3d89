// LFO waveforms of the flanger/chorus voices.
#pragma once

namespace mfx
{
namespace pi
{
namespace flancho
{

enum WfType
{
    WfType_SINE = 0,
    WfType_TRIANGLE,
    WfType_PARABOLA,
    WfType_INV_PARABOLA,
    WfType_RAMP_UP,
    WfType_RAMP_DOWN,
    WfType_RANDOM,

    WfType_NBR_ELT
};

} // namespace flancho
} // namespace pi
} // namespace mfx
