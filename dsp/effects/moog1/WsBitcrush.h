// Quantiser to multiples of 1 / S, rounding to the nearest step (ties to
// even). S is the ratio SN / SD.
#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

template <int SN, int SD>
class WsBitcrush
{
    static_assert(SN > 0 && SD > 0, "positive step ratio");

public:
    static float process_sample(float x)
    {
        constexpr float scale = float(SN) / float(SD);
        constexpr float inv_scale = float(SD) / float(SN);
        return std::nearbyint(x * scale) * inv_scale;
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
