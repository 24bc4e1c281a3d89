// Continuous parameter whose natural value follows the law of a mapping
// object M (logarithmic, ratio, piecewise, S-shaped...), shown as a number.
// M offers config(min, max), conv_norm_to_nat and conv_nat_to_norm.
#pragma once

#include "mfx/pi/param/HelperDispNum.h"
#include "mfx/pi/param/Tools.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <algorithm>
#include <string>

namespace mfx
{
namespace pi
{
namespace param
{

template <class M>
class TplMapped : public piapi::ParamDescInterface
{
public:
    // A preset outside the table leaves the plain decimal display.
    TplMapped(double min, double max, const char* name, const char* unit,
              HelperDispNum::Preset preset = HelperDispNum::Preset_PLAIN,
              int index = 0, const char* format = "%f")
    : _name(Tools::complete_name(name, index))
    , _unit(unit)
    , _min(min)
    , _max(max)
    {
        _disp_num.set_range(min, max);
        _disp_num.set_print_format(format);
        if (preset >= 0 && preset < HelperDispNum::Preset_NBR_ELT)
        {
            _disp_num.set_preset(preset);
        }
        _mapper.config(min, max);
    }

    void set_categ(int categ) { _categ = categ; }
    void set_flags(int flags) { _flags = flags; }
    HelperDispNum& use_disp_num() { return _disp_num; }
    M& use_mapper() { return _mapper; }

protected:
    std::string do_get_name(int len) const override { return Tools::get_label(_name, len); }
    std::string do_get_unit(int len) const override { return Tools::get_label(_unit, len); }
    Range do_get_range() const override { return Range_CONTINUOUS; }
    int do_get_categ() const override { return _categ; }
    int do_get_flags() const override { return _flags; }
    double do_get_nat_min() const override { return _min; }
    double do_get_nat_max() const override { return _max; }

    std::string do_conv_nat_to_str(double nat, int len) const override
    {
        return Tools::print_num(_disp_num, nat, len);
    }

    bool do_conv_str_to_nat(double& nat, const std::string& txt) const override
    {
        return _disp_num.conv_from_str(txt.c_str(), nat) == 0;
    }

    // Limited because a law may overshoot its end points by a rounding error.
    double do_conv_nrm_to_nat(double nrm) const override
    {
        const double nat = _mapper.conv_norm_to_nat(nrm);
        return (nat < _min) ? _min : std::min(nat, _max);
    }

    double do_conv_nat_to_nrm(double nat) const override
    {
        return _mapper.conv_nat_to_norm(nat);
    }

private:
    std::string _name;
    std::string _unit;
    double _min;
    double _max;
    int _categ = 0;
    int _flags = 0;
    HelperDispNum _disp_num;
    M _mapper;
};

} // namespace param
} // namespace pi
} // namespace mfx
