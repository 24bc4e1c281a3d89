/*
 * Spreads labels over the knob in the bisection order of compute_position and precomputes, on a
 * grid of res + 1 points, which label each grid point selects. Host norms are rounded to that
 * grid, and label values map back through the stored positions.
 */
#include "mfx/pi/param/TplEnumEvol.h"

#include "fstb/fnc.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace param
{

TplEnumEvol::TplEnumEvol(const char* labels, const char* name, const char* unit, int index, const char* format)
: TplEnum(labels, name, unit, index, format)
{
    for (int i = 0; i < get_nbr_labels(); ++i)
    {
        _pos_list.push_back(compute_position(i));
    }
    build_index_table();
}

double TplEnumEvol::compute_position(int index)
{
    if (index < 2)
    {
        return index;
    }
    // Index 2 gives 0.5, 3 gives 0.25, 4 gives 0.75 and 5 gives 0.125.
    const double b = fstb::get_prev_pow_2(uint32_t(index - 1));
    return (index - b - 0.5) / b;
}

void TplEnumEvol::build_index_table()
{
    const int n = get_nbr_labels();
    int e = 0;
    if (n > 2)
    {
        // e = floor(log2(n - 2)), the highest bit of n - 2.
        for (uint32_t x = uint32_t(n - 2); x > 1; x >>= 1)
        {
            ++e;
        }
        _res = 2 << e;
    }

    _index_list.resize(_res + 1);
    for (int k = 0; k <= _res; ++k)
    {
        const int q = k / _res;
        const int r = k % _res;
        int idx = q;
        if (r != 0)
        {
            const int s = e - fstb::count_lsb_zeros(uint32_t(r));
            // With five labels, e = 1 and res = 4, and grid points 0 to 4 hold labels 0, 3, 2, 4,
            // 1, each at its own position.
            const int h = ((q + 1) << s) + (r >> (e + 1 - s)) + 1;
            if (h < n)
            {
                idx = h;
            }
            else if (s > 0)
            {
                // Not there yet: the label one level coarser.
                idx = ((q + 1) << (s - 1)) + (r >> (e + 2 - s)) + 1;
            }
            else
            {
                idx = h - 1;
            }
        }
        _index_list[k] = std::min(idx, n - 1);
    }
}

double TplEnumEvol::do_conv_nrm_to_nat(double nrm) const
{
    // Rounded to the nearest grid point and kept within the table.
    const int k = fstb::limit(fstb::conv_int_nearest(float(_res * nrm)), 0, _res);
    return _index_list[k];
}

double TplEnumEvol::do_conv_nat_to_nrm(double nat) const
{
    return _pos_list[find_label_index(nat)];
}

} // namespace param
} // namespace pi
} // namespace mfx
