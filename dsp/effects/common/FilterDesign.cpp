#include "dsp/effects/common/FilterDesign.h"

#include <algorithm>

#include <xmmintrin.h>

namespace mfx
{
namespace pi
{
namespace common
{

float FilterDesign::rcp_approx(float x)
{
    return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
}

float FilterDesign::rcp_refined(float x)
{
    const float r = rcp_approx(x);
    return r * (2.0f - x * r);
}

float FilterDesign::fastcot(float x)
{
    const float x2 = x * x;
    const float poly = 0.31830987f - 1.0471976f * x2 - 0.86128545f * (x2 * x2);
    return poly * rcp_approx(x);
}

float FilterDesign::one_pole_coef(double sample_freq, double tau)
{
    const double a = std::max(0.0, 1 - 1.90625 / (5.71875 * sample_freq * tau + 1));
    return float(1 - a * a * a);
}

} // namespace common
} // namespace pi
} // namespace mfx
