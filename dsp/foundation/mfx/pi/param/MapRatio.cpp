/*
 * Turns the distance from the knob centre into a factor u from 0 to 1 and returns 2 to the power
 * of u times the exponent of that half; the inverse runs the same steps backwards, picking the
 * half from the sign of ln(nat).
 */
#include "mfx/pi/param/MapRatio.h"

#include "fstb/def.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

void MapRatio::config(double val_min, double val_max)
{
    _exp_upper = std::log2(val_min);
    _exp_lower = std::log2(val_max);
}

double MapRatio::conv_norm_to_nat(double norm) const
{
    const double s = norm - 0.5;
    // Grows from 0 at the centre to 1 at the ends.
    const double u = 0.375 / (0.75 - std::fabs(s)) - 0.5;
    const double e = (s >= 0) ? _exp_upper : _exp_lower;
    return std::exp2(u * e);
}

double MapRatio::conv_nat_to_norm(double nat) const
{
    const double l = std::log(nat);
    const double e = (l >= 0) ? _exp_lower : _exp_upper;
    const double u = l / (e * fstb::LN2);
    // For a range of 1/16 to 4, nat 4 gives l > 0, e = 2, u = 1 and d = 0.5, so norm 0, and norm 0
    // gives 2^2 = 4 back.
    const double d = 0.75 - 0.375 / (u + 0.5);
    return (l < 0) ? 0.5 + d : 0.5 - d;
}

} // namespace param
} // namespace pi
} // namespace mfx
