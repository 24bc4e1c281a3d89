// Logarithmic law: the natural value moves by a constant ratio per step of
// the knob. The range must be positive.
#pragma once

namespace mfx
{
namespace pi
{
namespace param
{

class MapLog
{
public:
    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;

private:
    double _span = 1;
    double _base = 0;
    double _inv_span = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
