/*
 * Fast coefficient helpers built on the SSE reciprocal estimates, with one Newton step wherever a
 * division feeds a filter.
 */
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
    // One Newton-Raphson step, r (2 - x r), roughly doubles the estimate's correct bits.
    return r * (2.0f - x * r);
}

float FilterDesign::rsqrt_approx(float x)
{
    return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
}

float FilterDesign::fastcot(float x)
{
    const float x2 = x * x;
    const float poly = 0.31830987f - 1.0471976f * x2 - 0.86128545f * (x2 * x2);
    return poly * rcp_approx(x);
}

void FilterDesign::bilinear_2p(float b[3], float a[3], const float m[3], const float d[3], float k)
{
    const float k2 = k * k;
    // Both polynomials are evaluated at k and at -k; dividing by the denominator at k normalizes
    // a[0] to 1.
    const float inv_a0 = rcp_refined(d[0] + d[1] * k + d[2] * k2);
    b[0] = (m[0] + m[1] * k + m[2] * k2) * inv_a0;
    b[1] = 2 * (m[0] - m[2] * k2) * inv_a0;
    b[2] = (m[0] - m[1] * k + m[2] * k2) * inv_a0;
    a[0] = 1;
    a[1] = 2 * (d[0] - d[2] * k2) * inv_a0;
    a[2] = (d[0] - d[1] * k + d[2] * k2) * inv_a0;
}

// Example: k = 1 gives an all-pass coefficient of 0 and a low-pass coefficient of 0.5.
float FilterDesign::allpass_1p_coef(float k)
{
    return (1 - k) / (1 + k);
}

float FilterDesign::lowpass_1p_coef(float k)
{
    return 1 / (1 + k);
}

float FilterDesign::one_pole_coef(double sample_freq, double tau)
{
    // The clamp makes very short times give a = 0 and a coefficient of 1. For example, tau 0 gives
    // 1 - 1.90625 < 0, so the smoothed value follows its target at once.
    const double a = std::max(0.0, 1 - 1.90625 / (5.71875 * sample_freq * tau + 1));
    return float(1 - a * a * a);
}

} // namespace common
} // namespace pi
} // namespace mfx
