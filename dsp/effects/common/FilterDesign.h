// Coefficient helpers shared by the library effects. They trade a little
// accuracy for speed in the same way in every effect, so their results are
// part of the effects' sound.
#pragma once

namespace mfx
{
namespace pi
{
namespace common
{

class FilterDesign
{
public:
    // The processor's reciprocal estimate, about 12 bits.
    static float rcp_approx(float x);
    // The estimate refined by one Newton step, for filter denominators.
    static float rcp_refined(float x);

    // cot(pi x) for x = frequency / sample rate, by a polynomial and the
    // reciprocal estimate: the prewarping factor of the bilinear transform.
    static float fastcot(float x);

    // 1 - exp(-1 / (sample_freq * tau)) for attack, release and smoothing
    // coefficients, by a rational approximation.
    static float one_pole_coef(double sample_freq, double tau);
};

} // namespace common
} // namespace pi
} // namespace mfx
