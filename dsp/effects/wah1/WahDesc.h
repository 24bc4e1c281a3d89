// Descriptor of the band-pass wah: centre frequency and selectivity.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace wah1
{

enum Param
{
    Param_FREQ = 0,  // Resonance frequency, 120 to 3840 Hz
    Param_Q,         // Selectivity, 1 to 32: the higher, the narrower the peak

    Param_NBR_ELT
};

class WahDesc : public common::EffectDesc
{
public:
    WahDesc();
};

} // namespace wah1
} // namespace pi
} // namespace mfx
