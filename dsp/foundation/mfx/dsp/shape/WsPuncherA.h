#pragma once

#include "fstb/def.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Sine of the input, the input limited to 2.5 half turns each side.
class WsPuncherA
{
public:
    static double eval(double x)
    {
        const double lim = 2.5 * fstb::PI;
        return std::sin(std::min(std::max(x, -lim), lim));
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
