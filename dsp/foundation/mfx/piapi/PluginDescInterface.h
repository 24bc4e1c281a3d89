// Static description of an effect: identity, ports and parameters.
#pragma once

#include "mfx/piapi/ParamCateg.h"
#include "mfx/piapi/PluginDescInfo.h"

namespace mfx
{
namespace piapi
{

class ParamDescInterface;

class PluginDescInterface
{
public:
    virtual ~PluginDescInterface() = default;
    virtual PluginDescInterface& operator=(const PluginDescInterface&) = default;
    virtual PluginDescInterface& operator=(PluginDescInterface&&) = default;

    PluginDescInfo get_info() const { return do_get_info(); }
    // Audio input ports, audio output ports, and a third count left at 0.
    void get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const { do_get_nbr_io(nbr_i, nbr_o, nbr_s); }
    bool prefer_stereo() const { return do_prefer_stereo(); }
    int get_nbr_param(ParamCateg categ) const { return do_get_nbr_param(categ); }
    // index below get_nbr_param(categ); the descriptor lives as long as this one.
    const ParamDescInterface& get_param_info(ParamCateg categ, int index) const
    {
        return do_get_param_info(categ, index);
    }

protected:
    PluginDescInterface() = default;
    PluginDescInterface(const PluginDescInterface&) = default;
    PluginDescInterface(PluginDescInterface&&) = default;

    virtual PluginDescInfo do_get_info() const = 0;
    virtual void do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const = 0;
    virtual bool do_prefer_stereo() const = 0;
    virtual int do_get_nbr_param(ParamCateg categ) const = 0;
    virtual const ParamDescInterface& do_get_param_info(ParamCateg categ, int index) const = 0;
};

} // namespace piapi
} // namespace mfx
