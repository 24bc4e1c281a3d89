// Bipolar feedback law from -0.995 to 0.995: 0 at the centre, steepest there.
#pragma once

namespace mfx
{
namespace pi
{

class ParamMapFdbkBipolar
{
public:
    // Raises std::range_error unless the range is exactly -0.995 to 0.995.
    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;
};

} // namespace pi
} // namespace mfx
