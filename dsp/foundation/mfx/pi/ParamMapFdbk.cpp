/*
 * Converts between normalised values and feedback with a hyperbola and its exact inverse. config
 * only checks the range.
 */
#include "mfx/pi/ParamMapFdbk.h"

#include <stdexcept>

namespace mfx
{
namespace pi
{

void ParamMapFdbk::config(double val_min, double val_max)
{
    if (val_min != 0 || val_max != 0.995)
    {
        throw std::range_error("ParamMapFdbk: invalid range");
    }
}

double ParamMapFdbk::conv_norm_to_nat(double norm) const
{
    // norm 0 gives 0, 0.5 gives 0.74625 and 1 gives 0.995.
    return 1.4925 - 0.74625 / (norm + 0.5);
}

double ParamMapFdbk::conv_nat_to_norm(double nat) const
{
    return 0.74625 / (1.4925 - nat) - 0.5;
}

} // namespace pi
} // namespace mfx
