// Feedback law from 0 to 0.995, crowding towards the maximum:
// 0.995 x 3 nrm / (2 nrm + 1).
#pragma once

namespace mfx
{
namespace pi
{

class ParamMapFdbk
{
public:
    // Raises std::range_error unless the range is exactly 0 to 0.995.
    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;
};

} // namespace pi
} // namespace mfx
