/*
 * Describes a whole-number parameter whose bounds are kept as int. Values are rounded to the
 * nearest integer when shown, read or taken from the knob. Display goes through a number helper
 * given the integer preset, the range and the print format.
 */
#include "mfx/pi/param/TplInt.h"

#include "mfx/pi/param/Tools.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

TplInt::TplInt(int min, int max, const char* name, const char* unit, int index, const char* format)
: _name(Tools::complete_name(name, index))
, _unit(unit)
, _min(min)
, _max(max)
{
    _disp_num.set_preset(HelperDispNum::Preset_INTEGER);
    _disp_num.set_range(min, max);
    _disp_num.set_print_format(format);
}

void TplInt::set_flags(int flags)
{
    _flags = flags;
}

HelperDispNum& TplInt::use_disp_num()
{
    return _disp_num;
}

std::string TplInt::do_get_name(int len) const
{
    return Tools::get_label(_name, len);
}

std::string TplInt::do_get_unit(int len) const
{
    return Tools::get_label(_unit, len);
}

piapi::ParamDescInterface::Range TplInt::do_get_range() const
{
    return Range_DISCRETE;
}

int TplInt::do_get_categ() const
{
    return 0;
}

int TplInt::do_get_flags() const
{
    return _flags;
}

double TplInt::do_get_nat_min() const
{
    return _min;
}

double TplInt::do_get_nat_max() const
{
    return _max;
}

std::string TplInt::do_conv_nat_to_str(double nat, int len) const
{
    return Tools::print_num(_disp_num, std::floor(nat + 0.5), len);
}

bool TplInt::do_conv_str_to_nat(double& nat, const std::string& txt) const
{
    double v = 0;
    if (_disp_num.conv_from_str(txt.c_str(), v) != 0)
    {
        nat = _min;
        // A failed reading still leaves nat at the minimum.
        return false;
    }
    nat = std::floor(v + 0.5);
    return true;
}

double TplInt::do_conv_nrm_to_nat(double nrm) const
{
    // The span is taken in double so that max - min cannot overflow int; with min 1 and max 4, nrm
    // 0.5 gives floor(1.5 + 0.5) + 1 = 3.
    return std::floor(nrm * (double(_max) - _min) + 0.5) + _min;
}

double TplInt::do_conv_nat_to_nrm(double nat) const
{
    // A single value sits at the bottom of the knob.
    if (_max == _min)
    {
        return 0.0;
    }
    // With min 1 and max 4, nat 3 gives 2 / 3.
    return std::floor(nat - _min + 0.5) / (double(_max) - _min);
}

} // namespace param
} // namespace pi
} // namespace mfx
