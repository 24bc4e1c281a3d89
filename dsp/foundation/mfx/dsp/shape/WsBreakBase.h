#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Mean of u / (1 + |u|) and tanh u.
class WsBreakBase
{
public:
    static double eval(double x)
    {
        return 0.5 * (x / (1 + std::fabs(x)) + std::tanh(x));
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
