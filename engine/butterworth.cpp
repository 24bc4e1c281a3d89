#include "engine/butterworth.h"

namespace
{

// Pi and root 2 to nine decimals, as the filter was designed with.
constexpr double kPiRounded = 3.141592654;
constexpr double kSqrt2 = 1.414213562;

}   // namespace

butterworth::butterworth(double rate) : sample_rate(rate)
{
    compute_coefficients();
}

void butterworth::compute_coefficients()
{
    c = 1.0 / std::tan(cutoff * kPiRounded / sample_rate);
    a0 = 1.0 / (1.0 + kSqrt2 * c + c * c);
    a1 = 2.0 * a0;
    a2 = a0;
    b1 = 2.0 * a0 * (1.0 - c * c);
    b2 = a0 * (1.0 - kSqrt2 * c + c * c);
}

void butterworth::Clear_Buffers()
{
    x1 = 0.0;
    x2 = 0.0;
    y1 = 0.0;
    y2 = 0.0;
    compute_coefficients();
}
