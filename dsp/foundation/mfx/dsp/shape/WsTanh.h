#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Hyperbolic tangent.
class WsTanh
{
public:
    static double eval(double x)
    {
        return std::tanh(x);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
