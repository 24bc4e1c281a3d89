#include "mfx/dsp/ctrl/lfo/OscVariSlope.h"

#include <algorithm>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

namespace
{

// Keeps the slopes finite when the turning point reaches an end.
constexpr double MIN_SEG = 1e-9;

} // namespace

double OscVariSlope::compute_wave(double phase) const
{
    return (phase < _var_0) ? 1 - phase * _slope_rise : phase * _slope_fall + _offset_fall;
}

void OscVariSlope::do_set_variation(int index, double val)
{
    if (index == 0)
    {
        _var_0 = val;
    }
    else if (index == 1)
    {
        _var_1 = val;
    }
    update_slopes();
}

void OscVariSlope::update_slopes()
{
    const double k = 2 * (1 - _var_1);
    _slope_rise = k / std::max(_var_0, MIN_SEG);
    _slope_fall = k / std::max(1 - _var_0, MIN_SEG);
    _offset_fall = -1 - _slope_fall * _var_0;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
