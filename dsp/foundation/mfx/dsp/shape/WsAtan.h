#pragma once

#include "fstb/def.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

// Arc tangent scaled to a unit slope at 0 and asymptotes at +-1.
class WsAtan
{
public:
    static double eval(double x)
    {
        return (2 / fstb::PI) * std::atan((fstb::PI / 2) * x);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
