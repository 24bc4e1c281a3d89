// The descriptors of an effect's parameters, one list per category. Owned
// by the effect's descriptor; list 0 holds every parameter, list 1 is empty.
#pragma once

#include "mfx/piapi/ParamCateg.h"
#include "mfx/piapi/ParamDescInterface.h"

#include <array>
#include <memory>
#include <vector>

namespace mfx
{
namespace pi
{

class ParamDescSet
{
public:
    // nbr_notes is accepted for symmetry and has no effect.
    ParamDescSet(int nbr_glob, int nbr_notes);

    void put_glob_param(int index, std::shared_ptr<piapi::ParamDescInterface> desc);
    int get_param_count(piapi::ParamCateg categ) const;
    const piapi::ParamDescInterface& access_param(piapi::ParamCateg categ, int index) const;

private:
    std::array<std::vector<std::shared_ptr<piapi::ParamDescInterface>>, piapi::ParamCateg_NBR_ELT> _desc_arr;
};

} // namespace pi
} // namespace mfx
