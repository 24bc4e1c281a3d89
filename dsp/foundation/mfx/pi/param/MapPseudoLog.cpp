/*
 * Maps norm to max * (e^(8 norm) - 1) / (e^8 - 1), which is 0 at norm 0 and max at norm 1 and
 * ignores the configured minimum; norm 0.5 gives 1 / (e^4 + 1), about 1.8 % of max.
 */
#include "mfx/pi/param/MapPseudoLog.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

void MapPseudoLog::config(double, double val_max)
{
    _scale = val_max;
    _inv_scale = 1 / val_max;
}

double MapPseudoLog::conv_norm_to_nat(double norm) const
{
    return _scale * (std::exp(_curve * norm) - 1) / (std::exp(_curve) - 1);
}

double MapPseudoLog::conv_nat_to_norm(double nat) const
{
    return std::log(nat * _inv_scale * (std::exp(_curve) - 1) + 1) / _curve;
}

} // namespace param
} // namespace pi
} // namespace mfx
