/*
 * Maps the offset-shifted phase through two linear segments: [0, amount) goes to [0, 0.5) and
 * [amount, 1) to [0.5, 1).
 */
#include "mfx/dsp/ctrl/lfo/PhaseDist.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

void PhaseDist::set_amount(double amount)
{
    // Near 0.5 the map is the identity, so process returns the phase untouched.
    if (amount > 0.49995 && amount < 0.50005)
    {
        _active_flag = false;
        return;
    }
    // The end values are clamped so that neither slope divides by zero.
    if (amount < 0.0001)
    {
        _amount = 0;
        _slope_1 = 1;
        _slope_2 = 0.5;
        _bias = 1;
    }
    else if (amount > 0.9999)
    {
        _amount = 1;
        _slope_1 = 0.5;
        _slope_2 = 1;
        _bias = 0;
    }
    else
    {
        _amount = amount;
        _slope_1 = 1 / (2 * amount);
        _slope_2 = 1 / (2 * (1 - amount));
        _bias = 1 - 2 * amount;
    }
    _active_flag = true;
}

double PhaseDist::process(double phase) const
{
    if (!_active_flag)
    {
        return phase;
    }
    // Adding 1 keeps x in [0, 1) after the offset is removed.
    double x = phase - _offset;
    if (x < 0)
    {
        x += 1;
    }
    // Example: amount 0.25 sends x = 0.125 to 0.25.
    const double y = (x < _amount) ? x * _slope_1 : (x + _bias) * _slope_2;
    double p = _offset + y;
    if (p >= 1)
    {
        p -= 1;
    }
    return p;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
