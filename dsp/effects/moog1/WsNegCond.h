// Negates its input when the magnitude lies in [L, H[, with L = LN / LD
// and H = HN / HD; passes it unchanged elsewhere.
#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

template <int LN, int LD, int HN, int HD>
class WsNegCond
{
public:
    static float process_sample(float x)
    {
        constexpr float lo = float(LN) / float(LD);
        constexpr float hi = float(HN) / float(HD);
        const float a = std::fabs(x);
        return (a >= lo && a < hi) ? -x : x;
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
