#pragma once

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Linear up to +-R, then F squeezed into the rest; R a std::ratio in ]0, 1[.
template <class F, class R>
class FncLin0
{
public:
    static double eval(double x)
    {
        const double r = double(R::num) / R::den;
        const double c = std::min(std::max(x, -r), r);
        return c + (1 - r) * F::eval((x - c) / (1 - r));
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
