#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Asymmetric clipper that overshoots on its positive side.
class WsOvershootAsym
{
public:
    static double eval(double x)
    {
        const double e1 = std::exp(x - 1);
        const double e2 = std::exp(-x);
        return (e1 - e2 + 1 - std::exp(-1.0)) / (e1 + e2);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
