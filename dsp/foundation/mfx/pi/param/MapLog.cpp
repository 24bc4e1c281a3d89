/*
 * Works on a straight line between the logarithms of the range ends, so each conversion is one exp
 * or one log.
 */
#include "mfx/pi/param/MapLog.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

void MapLog::config(double val_min, double val_max)
{
    _base = std::log(val_min);
    _span = std::log(val_max) - _base;
    _inv_span = 1 / _span;
}

double MapLog::conv_norm_to_nat(double norm) const
{
    // From 20 to 20000, norm 0.5 gives 20 * sqrt(1000), about 632.
    return std::exp(norm * _span + _base);
}

double MapLog::conv_nat_to_norm(double nat) const
{
    return (std::log(nat) - _base) * _inv_span;
}

} // namespace param
} // namespace pi
} // namespace mfx
