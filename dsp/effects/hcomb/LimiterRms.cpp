/*
 * set_sample_freq must run first: until then _coef is 1, and the mean square just follows each
 * squared sample.
 */
#include "dsp/effects/hcomb/LimiterRms.h"

#include "dsp/effects/common/FilterDesign.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace dyn
{

namespace
{

constexpr double kTime = 0.03f;  // s

} // namespace

void LimiterRms::set_sample_freq(double sample_freq)
{
    _coef = pi::common::FilterDesign::one_pole_coef(sample_freq, kTime);
}

float LimiterRms::process_sample(float x)
{
    _mean_sq += (x * x - _mean_sq) * _coef;
    if (_mean_sq > THRESHOLD)
    {
        // E.g. a mean square of 0.0625, an RMS of 0.25, halves x.
        x *= LEVEL / std::sqrt(_mean_sq);
    }
    return x;
}

} // namespace dyn
} // namespace dsp
} // namespace mfx
