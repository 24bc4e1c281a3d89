#pragma once

#include "fstb/def.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// A tanh(x / B) + (1 - A) atan-curve of slope D, minus C (2x)^3 / (1 +
// |2x|)^5; A, B, C, D std::ratio. The subtracted term hollows the knee.
template <class A, class B, class C, class D>
class WsProgClipper
{
public:
    static double eval(double x)
    {
        const double a = double(A::num) / A::den;
        const double b = double(B::num) / B::den;
        const double c = double(C::num) / C::den;
        const double d = double(D::num) / D::den;
        const double x2 = 2 * x;
        return a * std::tanh(x / b)
             + (1 - a) * (2 / fstb::PI) * std::atan(d * (fstb::PI / 2) * x)
             - c * x2 * x2 * x2 / std::pow(1 + std::fabs(x2), 5);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
