#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// S F(x / S), S a std::ratio: the curve F stretched by S on both axes.
template <class F, class S>
class FncScale
{
public:
    static double eval(double x)
    {
        const double s = double(S::num) / S::den;
        return s * F::eval(x / s);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
