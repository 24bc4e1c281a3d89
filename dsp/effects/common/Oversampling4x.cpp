#include "dsp/effects/common/Oversampling4x.h"

#include "fstb/def.h"
#include "fstb/fnc.h"
#include "hiir/PolyphaseIir2Designer.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace common
{

namespace
{

constexpr double kLatencyRefFreq = 1000;  // Hz

// Group delay of a first-order all-pass section in z^2 with coefficient a,
// at the frequency whose cosine of twice the phase step is c, in samples
// of the section's own rate.
double compute_group_delay(double a, double c)
{
    return 2 * (1 - a * a) / (1 + 2 * a * c + a * a);
}

} // namespace

void Oversampling4x::design(double coef_42[NBR_COEF_42], double coef_21[NBR_COEF_21],
                            double tbw_42, double tbw_21)
{
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_42, NBR_COEF_42, tbw_42);
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_21, NBR_COEF_21, tbw_21);
}

int Oversampling4x::compute_latency(const double coef_42[NBR_COEF_42],
                                    const double coef_21[NBR_COEF_21], double sample_freq)
{
    // Only the even-indexed sections (path 0) are counted; the whole chain
    // is passed twice, once up and once down.
    const double r = kLatencyRefFreq / sample_freq;
    const double c_42 = std::cos(fstb::PI * r);
    const double c_21 = std::cos(2 * fstb::PI * r);
    double sum_42 = 0;
    for (int i = 0; i < NBR_COEF_42; i += 2)
    {
        sum_42 += compute_group_delay(coef_42[i], c_42);
    }
    double sum_21 = 0;
    for (int i = 0; i < NBR_COEF_21; i += 2)
    {
        sum_21 += compute_group_delay(coef_21[i], c_21);
    }
    const double latency = (sum_42 * 0.25 + sum_21 * 0.5) * 2;
    return fstb::conv_int_nearest(float(latency));
}

} // namespace common
} // namespace pi
} // namespace mfx
