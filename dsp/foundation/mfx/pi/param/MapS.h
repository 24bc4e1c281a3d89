// S-shaped law: flat at both ends, steepest at the centre. Only the plain
// (not inverted) curve exists.
#pragma once

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

template <bool INVF>
class MapS
{
    static_assert(!INVF, "only the plain S curve is used");

public:
    void config(double val_min, double val_max)
    {
        _offset = val_min;
        _span = val_max - val_min;
        _inv_span = 1 / _span;
    }

    double conv_norm_to_nat(double norm) const
    {
        const double x = (norm < 0.5) ? 2 * norm * norm : (4 - 2 * norm) * norm - 1;
        return x * _span + _offset;
    }

    double conv_nat_to_norm(double nat) const
    {
        const double x = (nat - _offset) * _inv_span;
        return (x < 0.5) ? std::sqrt(x / 2) : 1 - std::sqrt((1 - x) / 2);
    }

private:
    double _span = 1;
    double _offset = 0;
    double _inv_span = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
