/*
 * Measures the amplitude of one frequency in a span of samples with the Goertzel recurrence. A
 * second-order resonator tuned to that frequency runs over the span, and its last two states give
 * the power.
 */
#include "dsp/effects/support/Goertzel.h"

#include <algorithm>
#include <cmath>

namespace ondrix_test
{

double Goertzel::measure_amp(const std::vector<float>& x, int beg, int end, double freq, double sample_freq)
{
    const double w = 2 * M_PI * freq / sample_freq;
    const double coef = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (int i = beg; i < end; ++i)
    {
        const double s0 = x[size_t(i)] + coef * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coef * s1 * s2;
    // Scaling by 2 / N turns the bin magnitude into the peak amplitude of a sine, and the max
    // keeps rounding from taking a root of a negative power.
    return 2 * std::sqrt(std::max(power, 0.0)) / (end - beg);
}

} // namespace ondrix_test
