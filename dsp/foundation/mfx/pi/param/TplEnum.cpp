/*
 * Keeps the labels as a list split at "\n", with each label's index as the natural value from 0 to
 * count - 1, spread evenly over the knob. Text goes out through the format with the label nearest
 * the value. It comes back either as the first label found in the text or as a plain integer
 * index.
 */
#include "mfx/pi/param/TplEnum.h"

#include "fstb/fnc.h"
#include "fstb/txt/utf8/ConvNum.h"
#include "fstb/txt/utf8/fnc.h"
#include "mfx/pi/param/Tools.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace param
{

namespace
{

std::vector<std::string> split_labels(const std::string& labels)
{
    std::vector<std::string> list;
    std::size_t beg = 0;
    while (true)
    {
        const std::size_t end = labels.find('\n', beg);
        // find returns npos for the last label and substr then takes the rest; a trailing or
        // doubled "\n" yields an empty label.
        list.push_back(labels.substr(beg, end - beg));
        if (end == std::string::npos)
        {
            break;
        }
        beg = end + 1;
    }
    return list;
}

} // namespace

TplEnum::TplEnum(const char* labels, const char* name, const char* unit, int index, const char* format)
: _name(Tools::complete_name(name, index))
, _unit(unit)
, _format(format)
, _label_list(split_labels(labels))
{
}

void TplEnum::set_flags(int flags)
{
    _flags = flags;
}

int TplEnum::get_nbr_labels() const
{
    return int(_label_list.size());
}

int TplEnum::find_label_index(double nat) const
{
    // 2.6 gives 3, and values outside the list give its first or last index.
    return fstb::limit(fstb::conv_int_nearest(float(nat)), 0, get_nbr_labels() - 1);
}

std::string TplEnum::do_get_name(int len) const
{
    return Tools::get_label(_name, len);
}

std::string TplEnum::do_get_unit(int len) const
{
    return Tools::get_label(_unit, len);
}

piapi::ParamDescInterface::Range TplEnum::do_get_range() const
{
    return Range_DISCRETE;
}

int TplEnum::do_get_categ() const
{
    return 0;
}

int TplEnum::do_get_flags() const
{
    return _flags;
}

double TplEnum::do_get_nat_min() const
{
    return 0;
}

double TplEnum::do_get_nat_max() const
{
    return get_nbr_labels() - 1;
}

std::string TplEnum::do_conv_nat_to_str(double nat, int len) const
{
    return Tools::print_label(_format, _label_list[find_label_index(nat)], len);
}

bool TplEnum::do_conv_str_to_nat(double& nat, const std::string& txt) const
{
    for (int i = 0; i < get_nbr_labels(); ++i)
    {
        long pos = 0;
        const int ret = fstb::txt::utf8::strstr_ci(txt.c_str(), _label_list[i].c_str(), pos);
        if (ret == 0)
        {
            nat = i;
            return true;
        }
        // Any error other than not found ends the search with a failure instead of trying the
        // integer reading.
        if (ret != fstb::txt::utf8::ERR_NOT_FOUND)
        {
            return false;
        }
    }

    long long val = 0;
    if (!fstb::txt::utf8::ConvNum::conv_str_to_int64(val, txt.c_str(), 10, nullptr))
    {
        return false;
    }
    nat = double(val);
    // nat is written even when the index falls outside the list, but false is returned then.
    return val >= 0 && val < get_nbr_labels();
}

double TplEnum::do_conv_nrm_to_nat(double nrm) const
{
    // With five labels, nrm 0.6 gives floor(2.4 + 0.5) = 2, and nat 3 maps back to 3 / 4 = 0.75.
    return std::floor(nrm * (get_nbr_labels() - 1) + 0.5);
}

double TplEnum::do_conv_nat_to_nrm(double nat) const
{
    // A single label sits at the bottom of the knob.
    const int nbr = get_nbr_labels();
    return (nbr > 1) ? std::floor(nat + 0.5) / (nbr - 1) : 0.0;
}

} // namespace param
} // namespace pi
} // namespace mfx
