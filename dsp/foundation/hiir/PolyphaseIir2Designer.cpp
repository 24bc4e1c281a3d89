/*
 * Designs half-band all-pass coefficients from an elliptic modulus. compute_coefs_spec_order_tbw
 * turns the transition width into k and its nome q. For each coefficient, compute_coef then takes
 * the ratio of two alternating theta-function series, summed by compute_acc_num and
 * compute_acc_den, and maps it to an all-pass coefficient.
 */
#include "hiir/PolyphaseIir2Designer.h"

#include "fstb/def.h"

#include <cmath>

namespace hiir
{

namespace
{

// The theta-function series stop after the first term this small.
constexpr double SERIES_END = 1e-100;

} // namespace

void PolyphaseIir2Designer::compute_coefs_spec_order_tbw(double coef_arr[], int nbr_coefs, double transition)
{
    // k = tan²((1 - 2t)·π/4); for t = 0.1 that is tan²(36°), about 0.528.
    const double k = std::pow(std::tan((1 - transition * 2) * fstb::PI / 4), 2);
    const double kksqrt = std::pow(1 - k * k, 0.25);
    if (nbr_coefs <= 0)
    {
        return;
    }

    // Nome of the elliptic modulus, from its series expansion.
    const double e = 0.5 * (1 - kksqrt) / (1 + kksqrt);
    const double e4 = std::pow(e, 4);
    const double q = e * (1 + e4 * (2 + e4 * (15 + 150 * e4)));
    // n coefficients make a filter of odd order 2n + 1, for example 17 for 8.
    const int order = nbr_coefs * 2 + 1;

    for (int index = 0; index < nbr_coefs; ++index)
    {
        coef_arr[index] = compute_coef(index, k, q, order);
    }
}

double PolyphaseIir2Designer::compute_coef(int index, double k, double q, int order)
{
    const int c = index + 1;
    const double num = compute_acc_num(q, order, c) * std::pow(q, 0.25);
    const double den = compute_acc_den(q, order, c) + 0.5;
    const double ww = num / den;
    const double wwsq = ww * ww;

    const double x = std::sqrt((1 - wwsq * k) * (1 - wwsq / k)) / (1 + wwsq);
    return (1 - x) / (1 + x);
}

double PolyphaseIir2Designer::compute_acc_num(double q, int order, int c)
{
    double acc = 0;
    int j = 0;
    double term;
    do
    {
        term = ipowp(q, long(j) * (j + 1)) * std::sin(double((j * 2 + 1) * c) * fstb::PI / order);
        // Signs alternate with the parity of j, which matches the (-1)^j factor of the theta
        // series.
        acc += (j & 1) ? -term : term;
        ++j;
    }
    while (std::fabs(term) > SERIES_END);
    return acc;
}

double PolyphaseIir2Designer::compute_acc_den(double q, int order, int c)
{
    double acc = 0;
    int j = 1;
    double term;
    do
    {
        term = ipowp(q, long(j) * j) * std::cos(double(j * 2 * c) * fstb::PI / order);
        acc += (j & 1) ? -term : term;
        ++j;
    }
    while (std::fabs(term) > SERIES_END);
    return acc;
}

// x^n for n >= 0, by repeated squaring.
double PolyphaseIir2Designer::ipowp(double x, long n)
{
    // For x^5, n = 101b takes x, skips x², then takes x⁴, giving x⁵ in three loop turns.
    double z = 1;
    while (n != 0)
    {
        if ((n & 1) != 0)
        {
            z *= x;
        }
        n >>= 1;
        x *= x;
    }
    return z;
}

} // namespace hiir
