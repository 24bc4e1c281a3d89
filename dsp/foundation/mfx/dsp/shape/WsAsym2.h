#pragma once

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Asymmetric curve: the negative side slowly exceeds -1, the positive side
// saturates below +1.
class WsAsym2
{
public:
    static double eval(double x)
    {
        const double u = x * 2 / 3;
        const double eu = std::exp(u);
        return eu * (eu - std::exp(-u * (1 + std::exp(-0.75 * std::sqrt(std::fabs(u)))))) / (std::exp(2 * u) + 1);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
