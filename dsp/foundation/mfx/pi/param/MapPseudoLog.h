// Law that starts at exactly 0 and behaves like a logarithm above about a
// tenth of the range.
#pragma once

namespace mfx
{
namespace pi
{
namespace param
{

class MapPseudoLog
{
public:
    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;

private:
    double _scale = 1;
    double _inv_scale = 1;
    double _curve = 8;
};

} // namespace param
} // namespace pi
} // namespace mfx
