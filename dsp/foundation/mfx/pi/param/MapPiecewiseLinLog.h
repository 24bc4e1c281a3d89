// Law made of consecutive pieces, each linear in the natural value or in
// its logarithm. Built right after construction with gen_log, or with
// set_first_point and one add_point per piece.
#pragma once

#include <vector>

namespace mfx
{
namespace pi
{
namespace param
{

class MapPiecewiseLinLog
{
public:
    class Segment
    {
    public:
        double _nrm_beg = 0;
        double _nat_beg = 0;
        double _nrm_end = 0;
        double _nat_end = 0;
        double _a = 0;      // Slope
        double _b = 0;      // Offset
        double _inv_a = 0;  // 1 / slope
        bool _log = false;  // Linear in the logarithm of the natural value
        bool _neg = false;  // Natural values of a logarithmic piece are negative
    };

    void config(double val_min, double val_max);
    double conv_norm_to_nat(double norm) const;
    double conv_nat_to_norm(double nat) const;

    void set_first_point(double nat);
    void add_point(double nrm, double nat, bool log);
    // nbr_seg linear pieces between points of a logarithmic curve from the
    // minimum to the maximum; with a minimum of 0, the first piece runs
    // straight from 0 and each one above spans an octave.
    void gen_log(int nbr_seg);

private:
    std::vector<Segment> _seg_list;
    double _val_min = 0;
    double _val_max = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
