#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Inverse hyperbolic sine: soft, never saturating.
class WsAsinh
{
public:
    static double eval(double x)
    {
        return std::asinh(x);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
