// Descriptor frame of a library effect: its parameter set, its identity and
// its channel layout. Each effect's descriptor fills them in its constructor.
#pragma once

#include "mfx/pi/ParamDescSet.h"
#include "mfx/piapi/PluginDescInterface.h"

namespace mfx
{
namespace pi
{
namespace common
{

class EffectDesc : public piapi::PluginDescInterface
{
public:
    const ParamDescSet& use_desc_set() const { return _desc_set; }

protected:
    // nbr_inputs counts the input pins, the side chain of effects that take one included.
    EffectDesc(int nbr_param, int nbr_inputs, piapi::PluginDescInfo info);

    piapi::PluginDescInfo do_get_info() const override;
    void do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const override;
    bool do_prefer_stereo() const override;
    int do_get_nbr_param(piapi::ParamCateg categ) const override;
    const piapi::ParamDescInterface& do_get_param_info(piapi::ParamCateg categ, int index) const override;

    ParamDescSet _desc_set;

private:
    piapi::PluginDescInfo _info;
    int _nbr_inputs;
};

} // namespace common
} // namespace pi
} // namespace mfx
