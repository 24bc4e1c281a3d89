// Descriptor of the broadband noise reducer: a global level and the levels
// of eight bands.
#pragma once

#include "dsp/effects/common/EffectDesc.h"

namespace mfx
{
namespace pi
{
namespace nzbl
{

enum Param
{
    Param_LVL = 0,  // Global level, linear 1e-7 to 1
    Param_BAND_BASE, // Level of band 0, linear 0 (off) to 16; bands follow

    Param_NBR_ELT = Param_BAND_BASE + 8
};

class VivizOdadudDesc : public common::EffectDesc
{
public:
    static constexpr int kNbrBands = 8;
    // Frequency range of each band, in Hz
    static const char* const band_range_0_arr[kNbrBands];

    VivizOdadudDesc();
};

} // namespace nzbl
} // namespace pi
} // namespace mfx
