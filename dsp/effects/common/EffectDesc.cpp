/*
 * Answers the host's descriptor queries from the parameter set and identity that a derived
 * descriptor supplies at construction.
 */
#include "dsp/effects/common/EffectDesc.h"

#include <utility>

namespace mfx
{
namespace pi
{
namespace common
{

EffectDesc::EffectDesc(int nbr_param, int nbr_inputs, piapi::PluginDescInfo info)
: _desc_set(nbr_param, 0)
, _info(std::move(info))
, _nbr_inputs(nbr_inputs)
{
}

piapi::PluginDescInfo EffectDesc::do_get_info() const
{
    return _info;
}

// Every effect built on this frame reports one output and zero for nbr_s; only the input count
// varies.
void EffectDesc::do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const
{
    nbr_i = _nbr_inputs;
    nbr_o = 1;
    nbr_s = 0;
}

bool EffectDesc::do_prefer_stereo() const
{
    return false;
}

int EffectDesc::do_get_nbr_param(piapi::ParamCateg categ) const
{
    return _desc_set.get_param_count(categ);
}

const piapi::ParamDescInterface& EffectDesc::do_get_param_info(piapi::ParamCateg categ, int index) const
{
    return _desc_set.access_param(categ, index);
}

} // namespace common
} // namespace pi
} // namespace mfx
