// Descriptor of the modelled inductor wah pedal: pedal position and model.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace wah2
{

enum Param
{
    Param_POS = 0,  // Pedal position, 0 (heel, dark) to 1 (toe, bright)
    Param_TYPE,     // Pedal model: GCB-95, V-847, Original, Brassel, Vocal, Extreme

    Param_NBR_ELT
};

class Wah2Desc : public common::EffectDesc
{
public:
    Wah2Desc();
};

} // namespace wah2
} // namespace pi
} // namespace mfx
