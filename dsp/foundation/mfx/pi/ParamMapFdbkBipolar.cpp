/*
 * Mirrors the hyperbolic feedback law around the centre: each half of the normalised range maps
 * one sign, which copysign restores. config only checks the range.
 */
#include "mfx/pi/ParamMapFdbkBipolar.h"

#include <cmath>
#include <stdexcept>

namespace mfx
{
namespace pi
{

void ParamMapFdbkBipolar::config(double val_min, double val_max)
{
    if (val_min != -0.995 || val_max != 0.995)
    {
        throw std::range_error("ParamMapFdbk: invalid range");
    }
}

double ParamMapFdbkBipolar::conv_norm_to_nat(double norm) const
{
    const double s = norm - 0.5;
    // |s| = 0 gives 0 and |s| = 0.5 gives 1.4925 - 0.4975 = 0.995.
    const double mag = std::fabs(1.4925 - 0.373125 / (std::fabs(s) + 0.25));
    return std::copysign(mag, s);
}

double ParamMapFdbkBipolar::conv_nat_to_norm(double nat) const
{
    const double d = std::fabs(0.373125 / (1.4925 - std::fabs(nat)) - 0.25);
    return 0.5 + std::copysign(d, nat);
}

} // namespace pi
} // namespace mfx
