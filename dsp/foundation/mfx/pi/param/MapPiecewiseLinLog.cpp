/*
 * Keeps a chain of pieces, each a line in nat or in log|nat|, and converts by finding the first
 * piece whose end covers the value. set_first_point puts a zero-width start piece that the first
 * add_point replaces, and each add_point starts at the previous end, so norms must rise. gen_log
 * reads the range stored by config, which has to run first.
 */
#include "mfx/pi/param/MapPiecewiseLinLog.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

void MapPiecewiseLinLog::config(double val_min, double val_max)
{
    _val_min = val_min;
    _val_max = val_max;
}

double MapPiecewiseLinLog::conv_norm_to_nat(double norm) const
{
    if (_seg_list.empty())
    {
        return _val_min;
    }
    // A norm beyond the last end falls back to the last piece, which then extrapolates.
    const Segment* seg_ptr = &_seg_list.back();
    for (const Segment& seg : _seg_list)
    {
        if (seg._nrm_end >= norm)
        {
            seg_ptr = &seg;
            break;
        }
    }
    const double lin = seg_ptr->_a * norm + seg_ptr->_b;
    if (!seg_ptr->_log)
    {
        return lin;
    }
    const double nat = std::exp(lin);
    return seg_ptr->_neg ? -nat : nat;
}

double MapPiecewiseLinLog::conv_nat_to_norm(double nat) const
{
    if (_seg_list.empty())
    {
        return 0;
    }
    // Whether nat lies below the first point decides which way ends are compared, so a falling law
    // is scanned with <=.
    const bool falling_flag = (_seg_list.front()._nat_beg > nat);
    const Segment* seg_ptr = &_seg_list.back();
    for (const Segment& seg : _seg_list)
    {
        if (falling_flag ? (seg._nat_end <= nat) : (seg._nat_end >= nat))
        {
            seg_ptr = &seg;
            break;
        }
    }
    // A logarithmic piece works on log|nat|; conv_norm_to_nat restores the sign from _neg.
    const double x = seg_ptr->_log ? std::log(std::fabs(nat)) : nat;
    return (x - seg_ptr->_b) * seg_ptr->_inv_a;
}

void MapPiecewiseLinLog::set_first_point(double nat)
{
    Segment start;
    start._nat_beg = nat;
    start._nat_end = nat;
    _seg_list.assign(1, start);
}

void MapPiecewiseLinLog::add_point(double nrm, double nat, bool log)
{
    Segment seg;
    if (!_seg_list.empty())
    {
        seg._nrm_beg = _seg_list.back()._nrm_end;
        seg._nat_beg = _seg_list.back()._nat_end;
    }
    // The degenerate start piece only holds the first point.
    if (!_seg_list.empty() && _seg_list.back()._nrm_end == 0)
    {
        _seg_list.pop_back();
    }
    seg._nrm_end = nrm;
    seg._nat_end = nat;
    seg._log = log;
    seg._neg = (nat < 0);
    // For a log piece from 100 at norm 0.5 to 1000 at norm 1, a = 2 ln 10 and b = ln 10, so norm
    // 0.75 gives exp(2.5 ln 10), about 316.
    const double y_beg = log ? std::log(std::fabs(seg._nat_beg)) : seg._nat_beg;
    const double y_end = log ? std::log(std::fabs(nat)) : nat;
    seg._a = (y_end - y_beg) / (nrm - seg._nrm_beg);
    seg._b = y_beg - seg._nrm_beg * seg._a;
    seg._inv_a = 1 / seg._a;
    _seg_list.push_back(seg);
}

void MapPiecewiseLinLog::gen_log(int nbr_seg)
{
    const double n = nbr_seg;
    set_first_point(_val_min);
    if (_val_min != 0)
    {
        for (int i = 1; i < nbr_seg; ++i)
        {
            add_point(i / n, _val_min * std::pow(_val_max / _val_min, i / n), false);
        }
    }
    else
    {
        // With min 0, max 1000 and four pieces, the points are 125, 250, 500 and 1000 at norms
        // 0.25 to 1, halving downward to the straight first piece from 0.
        add_point(1 / n, _val_max * std::exp2(1 - n), false);
        for (int i = 2; i < nbr_seg; ++i)
        {
            add_point(i / n, _val_max * std::exp2(i - n), false);
        }
    }
    add_point(1, _val_max, false);
}

} // namespace param
} // namespace pi
} // namespace mfx
