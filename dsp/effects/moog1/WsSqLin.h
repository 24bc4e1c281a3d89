// Soft saturator of the ladder stages: slope 1 on [-0.5, 0.5], then a
// parabola that reaches +-1 with zero slope at +-1.5, constant beyond.
#pragma once

#include "fstb/fnc.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace shape
{

class WsSqLin
{
public:
    static float process_sample(float x)
    {
        // The formula's own result on the linear part (where it turns -0
        // into +0), without its clamps.
        if (std::fabs(x) <= 0.5f)
        {
            return x + 0.0f;
        }
        const float v = fstb::limit(x, -1.5f, 1.5f);
        const float m = fstb::limit(v, -0.5f, 0.5f);
        const float d = v - m;
        return m + d * (1 - std::fabs(d) * 0.5f);
    }
};

} // namespace shape
} // namespace dsp
} // namespace mfx
