// Stereo position from -1 (left) to 1 (right), steep around the centre and
// flat at the ends, shown as "L 50", "Mid" or "R100".
#pragma once

#include "mfx/piapi/ParamDescInterface.h"

#include <string>

namespace mfx
{
namespace pi
{
namespace param
{

class TplPan : public piapi::ParamDescInterface
{
public:
    TplPan(const char* name, int index = 0);

    void set_flags(int flags);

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
    int _flags = 0;
};

} // namespace param
} // namespace pi
} // namespace mfx
