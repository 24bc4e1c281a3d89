#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Odd curve that rises past 1 and settles back, from a damped cosine.
class WsLopsided
{
public:
    static double eval(double x)
    {
        const double y = std::fabs(1 - std::exp(-std::fabs(x)) * std::cos(x));
        return (x < 0) ? -y : y;
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
