// Parameter choosing one label of a list; the natural value is the label's
// index, spread evenly over the normalised range.
#pragma once

#include "mfx/piapi/ParamDescInterface.h"

#include <string>
#include <vector>

namespace mfx
{
namespace pi
{
namespace param
{

class TplEnum : public piapi::ParamDescInterface
{
public:
    // labels: the labels separated by "\n".
    TplEnum(const char* labels, const char* name, const char* unit, int index = 0, const char* format = "%s");

    void set_flags(int flags);

protected:
    int get_nbr_labels() const;
    // Index of the label nearest to nat, kept within the list.
    int find_label_index(double nat) const;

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
    std::string _format;
    std::vector<std::string> _label_list;
    int _flags = 0;
};

} // namespace param
} // namespace pi
} // namespace mfx
