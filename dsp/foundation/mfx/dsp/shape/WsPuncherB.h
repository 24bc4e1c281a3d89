#pragma once

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Sine of a warped log of |x|, odd: the phase reaches (3 + 2N) pi / 2 at |x| =
// 20, so f(20) is -1 for N = 0 and +1 for N = 1.
template <int N>
class WsPuncherB
{
public:
    static double eval(double x)
    {
        static_assert(N == 0 || N == 1, "two variants");
        constexpr double warp = (N == 0) ? 0.17993802056541064 : 0.5188691934443852;
        const double l = std::log(1 + std::min(std::fabs(x), 20.0));
        const double y = std::sin(l * (1 + warp * l));
        return (x < 0) ? -y : y;
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
