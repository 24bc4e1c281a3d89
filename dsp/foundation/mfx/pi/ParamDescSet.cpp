/*
 * Holds descriptors as shared pointers in one list per category. Only the global list is sized,
 * and put_glob_param fills its slots.
 */
#include "mfx/pi/ParamDescSet.h"

#include <utility>

namespace mfx
{
namespace pi
{

ParamDescSet::ParamDescSet(int nbr_glob, int)
{
    _desc_arr[piapi::ParamCateg_GLOBAL].resize(nbr_glob);
}

void ParamDescSet::put_glob_param(int index, std::shared_ptr<piapi::ParamDescInterface> desc)
{
    _desc_arr[piapi::ParamCateg_GLOBAL][index] = std::move(desc);
}

int ParamDescSet::get_param_count(piapi::ParamCateg categ) const
{
    return int(_desc_arr[categ].size());
}

const piapi::ParamDescInterface& ParamDescSet::access_param(piapi::ParamCateg categ, int index) const
{
    // index must be below the count and its slot already filled.
    return *_desc_arr[categ][index];
}

} // namespace pi
} // namespace mfx
