// Ratio law around 1 at the centre of the knob: 2^upper at the top end and
// 2^lower at the bottom end, configured with upper = log2(min) and
// lower = log2(max), so a range from 1/16 to 4 falls from 4 to 1/16.
#pragma once

namespace mfx
{
namespace pi
{
namespace param
{

class MapRatio
{
public:
    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;

private:
    double _exp_upper = 1;
    double _exp_lower = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
