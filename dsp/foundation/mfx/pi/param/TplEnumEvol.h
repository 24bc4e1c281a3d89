// Enumeration whose labels keep their normalised positions when labels are
// appended: 0 and 1 take the ends, then each power of two fills the middles
// of the previous intervals (0.5, then 0.25 and 0.75, and so on).
#pragma once

#include "mfx/pi/param/TplEnum.h"

#include <vector>

namespace mfx
{
namespace pi
{
namespace param
{

class TplEnumEvol : public TplEnum
{
public:
    TplEnumEvol(const char* labels, const char* name, const char* unit, int index = 0, const char* format = "%s");

    static double compute_position(int index);

protected:
    double do_conv_nrm_to_nat(double nrm) const override;
    double do_conv_nat_to_nrm(double nat) const override;

private:
    void build_index_table();

    std::vector<double> _pos_list;  // Normalised position of each label
    std::vector<int> _index_list;   // Label at each of the res + 1 grid points
    int _res = 1;
};

} // namespace param
} // namespace pi
} // namespace mfx
