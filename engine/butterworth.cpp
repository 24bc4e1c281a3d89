#include "engine/butterworth.h"

#include "engine/FX_Denormal.h"

#include <cmath>

namespace
{

constexpr double kPi = 3.141592654;
constexpr double kSqrt2 = 1.414213562;
constexpr int kHistoryMask = butterworth::kHistory - 1;

}   // namespace

butterworth::butterworth(double rate) : sample_rate(rate)
{
    compute_coefficients();
}

void butterworth::compute_coefficients()
{
    c = 1.0 / std::tan(cutoff * kPi / sample_rate);
    a0 = 1.0 / (1.0 + kSqrt2 * c + c * c);
    a1 = 2.0 * a0;
    a2 = a0;
    b1 = 2.0 * a0 * (1.0 - c * c);
    b2 = a0 * (1.0 - kSqrt2 * c + c * c);
}

double butterworth::input_at(int back) const
{
    return input_history[static_cast<size_t>((index - back) & kHistoryMask)];
}

double butterworth::output_at(int back) const
{
    return output_history[static_cast<size_t>((index - back) & kHistoryMask)];
}

double butterworth::take_input(double x)
{
    x = FX_Denormal::guard(x);
    input_history[static_cast<size_t>(index)] = x;
    return x;
}

void butterworth::store(double y)
{
    last_output = y;
    output_history[static_cast<size_t>(index)] = y;
    index = (index + 1) & kHistoryMask;
}

double butterworth::hp2_butterworth(double x)
{
    x = take_input(x);
    double y = a0 * x - a1 * input_at(1) + a2 * input_at(2) + b1 * output_at(1) - b2 * output_at(2);
    if (!std::isfinite(y))
    {
        Clear_Buffers();
        y = 0.0;
    }
    store(y);
    return y;
}

double butterworth::lp2_butterworth(double x)
{
    x = take_input(x);
    double y = a0 * x + a1 * input_at(1) + a2 * input_at(2) - b1 * output_at(1) - b2 * output_at(2);
    if (!std::isfinite(y))
        y = 0.0;
    store(y);
    return y;
}

void butterworth::Clear_Buffers()
{
    input_history.fill(0.0);
    output_history.fill(0.0);
    index = 0;
    compute_coefficients();
}
