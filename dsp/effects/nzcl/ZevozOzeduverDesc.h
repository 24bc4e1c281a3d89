// Descriptor of the tonal noise reducer: a global level, then frequency,
// selectivity and level of each of eight notches.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace nzcl
{

enum Param
{
    Param_LVL = 0,  // Global level, linear 1e-7 to 1

    Param_NOTCH_BASE,  // First parameter of notch 0

    Param_NOTCH_FREQ = 0,  // Offsets inside a notch's parameters: Hz
    Param_NOTCH_Q,         // Selectivity
    Param_NOTCH_LVL,       // Linear, 0 (off) to 16

    Param_NOTCH_NBR_PARAM
};

constexpr int kNbrNotches = 8;
constexpr int kNbrParams = Param_NOTCH_BASE + kNbrNotches * Param_NOTCH_NBR_PARAM;

constexpr int notch_param(int notch, int offset)
{
    return Param_NOTCH_BASE + notch * Param_NOTCH_NBR_PARAM + offset;
}

class ZevozOzeduverDesc : public common::EffectDesc
{
public:
    ZevozOzeduverDesc();

private:
    void add_notch(int notch);
};

} // namespace nzcl
} // namespace pi
} // namespace mfx
