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
    // The processor's reciprocal square root estimate, about 12 bits.
    static float rsqrt_approx(float x);

    // cot(pi x) for x = frequency / sample rate, by a polynomial and the
    // reciprocal estimate: the prewarping factor of the bilinear transform.
    static float fastcot(float x);

    // Bilinear transform of the s-plane section
    // (m0 + m1 s + m2 s^2) / (d0 + d1 s + d2 s^2) with prewarping factor k
    // (fastcot of the frequency to keep). Writes b[0..2] and a[0..2], a[0] = 1.
    static void bilinear_2p(float b[3], float a[3], const float m[3], const float d[3], float k);
    // First-order all-pass and low-pass coefficients at prewarping factor k.
    static float allpass_1p_coef(float k);
    static float lowpass_1p_coef(float k);

    // 1 - exp(-1 / (sample_freq * tau)) for attack, release and smoothing
    // coefficients, by a rational approximation.
    static float one_pole_coef(double sample_freq, double tau);
};

} // namespace common
} // namespace pi
} // namespace mfx
