/*
 * Maps the knob straight onto min to max and shows the value through a number helper set to the
 * plain preset, the range and the print format. Simple builds on it for 0 to 1 shown as a
 * percentage, replacing the preset through use_disp_num.
 */
#include "mfx/pi/param/TplLin.h"

#include "mfx/pi/param/Tools.h"

namespace mfx
{
namespace pi
{
namespace param
{

TplLin::TplLin(double min, double max, const char* name, const char* unit, int index, const char* format)
: _name(Tools::complete_name(name, index))
, _unit(unit)
, _min(min)
, _max(max)
{
    _disp_num.set_preset(HelperDispNum::Preset_PLAIN);
    _disp_num.set_range(min, max);
    _disp_num.set_print_format(format);
}

void TplLin::set_categ(int categ)
{
    _categ = categ;
}

void TplLin::set_flags(int flags)
{
    _flags = flags;
}

HelperDispNum& TplLin::use_disp_num()
{
    return _disp_num;
}

std::string TplLin::do_get_name(int len) const
{
    return Tools::get_label(_name, len);
}

std::string TplLin::do_get_unit(int len) const
{
    return Tools::get_label(_unit, len);
}

piapi::ParamDescInterface::Range TplLin::do_get_range() const
{
    return Range_CONTINUOUS;
}

int TplLin::do_get_categ() const
{
    return _categ;
}

int TplLin::do_get_flags() const
{
    return _flags;
}

double TplLin::do_get_nat_min() const
{
    return _min;
}

double TplLin::do_get_nat_max() const
{
    return _max;
}

std::string TplLin::do_conv_nat_to_str(double nat, int len) const
{
    return Tools::print_num(_disp_num, nat, len);
}

bool TplLin::do_conv_str_to_nat(double& nat, const std::string& txt) const
{
    // Unlike TplInt, the read value is kept unrounded, and this method does not reset nat on
    // failure.
    return _disp_num.conv_from_str(txt.c_str(), nat) == 0;
}

double TplLin::do_conv_nrm_to_nat(double nrm) const
{
    // With min -12 and max 12, nrm 0.25 gives -6, and nat 6 maps back to 0.75.
    return _min + nrm * (_max - _min);
}

double TplLin::do_conv_nat_to_nrm(double nat) const
{
    // An empty range has one value, at the bottom of the knob.
    return (_max != _min) ? (nat - _min) / (_max - _min) : 0.0;
}

} // namespace param
} // namespace pi
} // namespace mfx
