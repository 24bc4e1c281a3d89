// Description of one effect parameter: names, unit, natural range and the
// conversions between normalised (0 to 1), natural and text values.
#pragma once

#include <string>

namespace mfx
{
namespace piapi
{

class ParamDescInterface
{
public:
    enum Range : int
    {
        Range_CONTINUOUS = 0,
        Range_DISCRETE
    };

    virtual ~ParamDescInterface() = default;
    virtual ParamDescInterface& operator=(const ParamDescInterface&) = default;
    virtual ParamDescInterface& operator=(ParamDescInterface&&) = default;

    // len 0: the whole text with its "\n"-separated labels; otherwise the
    // label that best fits len characters.
    std::string get_name(int len) const { return do_get_name(len); }
    std::string get_unit(int len) const { return do_get_unit(len); }
    Range get_range() const { return do_get_range(); }
    int get_categ() const { return do_get_categ(); }
    int get_flags() const { return do_get_flags(); }
    double get_nat_min() const { return do_get_nat_min(); }
    double get_nat_max() const { return do_get_nat_max(); }
    // At most len bytes when len is 1 to 1023, else at most 1023; no unit.
    std::string conv_nat_to_str(double nat, int len) const { return do_conv_nat_to_str(nat, len); }
    bool conv_str_to_nat(double& nat, const std::string& txt) const { return do_conv_str_to_nat(nat, txt); }
    double conv_nrm_to_nat(double nrm) const { return do_conv_nrm_to_nat(nrm); }
    double conv_nat_to_nrm(double nat) const { return do_conv_nat_to_nrm(nat); }

protected:
    ParamDescInterface() = default;
    ParamDescInterface(const ParamDescInterface&) = default;
    ParamDescInterface(ParamDescInterface&&) = default;

    virtual std::string do_get_name(int len) const = 0;
    virtual std::string do_get_unit(int len) const = 0;
    virtual Range do_get_range() const = 0;
    virtual int do_get_categ() const = 0;
    virtual int do_get_flags() const = 0;
    virtual double do_get_nat_min() const = 0;
    virtual double do_get_nat_max() const = 0;
    virtual std::string do_conv_nat_to_str(double nat, int len) const = 0;
    virtual bool do_conv_str_to_nat(double& nat, const std::string& txt) const = 0;
    virtual double do_conv_nrm_to_nat(double nrm) const = 0;
    virtual double do_conv_nat_to_nrm(double nat) const = 0;
};

} // namespace piapi
} // namespace mfx
