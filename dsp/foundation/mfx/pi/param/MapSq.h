// Square law: fine control near the minimum. Only the plain (not inverted)
// curve exists.
#pragma once

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

template <bool INVF>
class MapSq
{
    static_assert(!INVF, "only the plain square law is used");

public:
    void config(double val_min, double val_max)
    {
        _offset = val_min;
        _span = val_max - val_min;
        _inv_span = 1 / _span;
    }

    double conv_norm_to_nat(double norm) const
    {
        return norm * norm * _span + _offset;
    }

    double conv_nat_to_norm(double nat) const
    {
        return std::sqrt((nat - _offset) * _inv_span);
    }

private:
    double _span = 1;
    double _offset = 0;
    double _inv_span = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
