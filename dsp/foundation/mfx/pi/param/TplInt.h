// Parameter taking the whole numbers from min to max, shown as an integer.
#pragma once

#include "mfx/pi/param/HelperDispNum.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <string>

namespace mfx
{
namespace pi
{
namespace param
{

// Discrete descriptor whose natural values are the integers from min to max.
class TplInt : public piapi::ParamDescInterface
{
public:
    // name is a printf format filled with index by Tools::complete_name; format becomes the
    // display's print format.
    TplInt(int min, int max, const char* name, const char* unit, int index = 0, const char* format = "%.0f");

    void set_flags(int flags);
    // Gives the member number display, so the integer preset and format set by the constructor can
    // be changed afterwards.
    HelperDispNum& use_disp_num();

protected:
    std::string do_get_name(int len) const override;
    std::string do_get_unit(int len) const override;
    Range do_get_range() const override;
    int do_get_categ() const override;
    int do_get_flags() const override;
    double do_get_nat_min() const override;
    double do_get_nat_max() const override;
    std::string do_conv_nat_to_str(double nat, int len) const override;
    bool do_conv_str_to_nat(double& nat, const std::string& txt) const override;
    double do_conv_nrm_to_nat(double nrm) const override;
    double do_conv_nat_to_nrm(double nat) const override;

private:
    std::string _name;
    std::string _unit;
    // Kept as int; the conversions widen the span to double.
    int _min;
    int _max;
    int _flags = 0;
    HelperDispNum _disp_num;
};

} // namespace param
} // namespace pi
} // namespace mfx
