#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// B x (|x| + A) / (B x^2 + (A - 1) |x| + 1), A and B std::ratio: a soft
// clipper with a bump above 1 before settling.
template <class A, class B>
class WsSmartE
{
public:
    static double eval(double x)
    {
        const double a = double(A::num) / A::den;
        const double b = double(B::num) / B::den;
        const double ax = std::fabs(x);
        return b * x * (ax + a) / (b * x * x + (a - 1) * ax + 1);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
