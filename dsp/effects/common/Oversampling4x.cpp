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
double compute_section_delay(double a, double c)
{
    return 2 * (1 - a * a) / (1 + 2 * a * c + a * a);
}

Oversampling4x::CoefSet make_coef_set(double tbw_42, double tbw_21)
{
    Oversampling4x::CoefSet coefs;
    Oversampling4x::design(coefs._coef_42, coefs._coef_21, tbw_42, tbw_21);
    return coefs;
}

} // namespace

void Oversampling4x::design(double coef_42[NBR_COEF_42], double coef_21[NBR_COEF_21],
                            double tbw_42, double tbw_21)
{
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_42, NBR_COEF_42, tbw_42);
    hiir::PolyphaseIir2Designer::compute_coefs_spec_order_tbw(coef_21, NBR_COEF_21, tbw_21);
}

const Oversampling4x::CoefSet& Oversampling4x::use_coefs_steep()
{
    static const CoefSet coefs = make_coef_set(0.255, 0.01);
    return coefs;
}

const Oversampling4x::CoefSet& Oversampling4x::use_coefs_gentle()
{
    static const CoefSet coefs = make_coef_set(0.225513, 0.0159287);
    return coefs;
}

double Oversampling4x::compute_group_delay(const CoefSet& coefs, double sample_freq)
{
    return compute_chain_delay(coefs._coef_42, coefs._coef_21, sample_freq);
}

int Oversampling4x::compute_latency(const double coef_42[NBR_COEF_42],
                                    const double coef_21[NBR_COEF_21], double sample_freq)
{
    return fstb::conv_int_nearest(float(compute_chain_delay(coef_42, coef_21, sample_freq)));
}

double Oversampling4x::compute_chain_delay(const double coef_42[NBR_COEF_42],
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
        sum_42 += compute_section_delay(coef_42[i], c_42);
    }
    double sum_21 = 0;
    for (int i = 0; i < NBR_COEF_21; i += 2)
    {
        sum_21 += compute_section_delay(coef_21[i], c_21);
    }
    return (sum_42 * 0.25 + sum_21 * 0.5) * 2;
}

} // namespace common
} // namespace pi
} // namespace mfx
