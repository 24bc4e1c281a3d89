// Descriptor of the Moog ladder low-pass effect.
#pragma once

#include "mfx/pi/ParamDescSet.h"
#include "mfx/piapi/PluginDescInterface.h"

namespace mfx
{
namespace pi
{
namespace moog1
{

enum Param
{
    Param_MODE = 0,     // Response: mix of the ladder's stage outputs (LP4, LP2, BP4 ... PK)
    Param_VARIANT,      // Shaper of the feedback: standard, quantised, flipped
    Param_CUTOFF,       // Cutoff frequency, Hz
    Param_RESO,         // Resonance; 1 is the self-oscillation threshold
    Param_GAIN_COMP,    // How much of the pass-band loss due to resonance is made up
    Param_SC_FM,        // Side-chain input modulates the cutoff
    Param_SC_FM_AMP,    // Side-chain modulation depth, 8 octaves per unit at 1
    Param_SELF_FM,      // Filter output modulates its own cutoff
    Param_SELF_FM_AMP,  // Self-modulation depth, 8 octaves per unit at 1
    Param_SELF_FM_LPF,  // Low-pass cutoff of the self-modulation signal, Hz

    Param_NBR_ELT
};

class MoogLpfDesc : public piapi::PluginDescInterface
{
public:
    MoogLpfDesc();

    const ParamDescSet& use_desc_set() const { return _desc_set; }

protected:
    piapi::PluginDescInfo do_get_info() const override;
    void do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const override;
    bool do_prefer_stereo() const override;
    int do_get_nbr_param(piapi::ParamCateg categ) const override;
    const piapi::ParamDescInterface& do_get_param_info(piapi::ParamCateg categ, int index) const override;

private:
    ParamDescSet _desc_set;
    piapi::PluginDescInfo _info;
};

} // namespace moog1
} // namespace pi
} // namespace mfx
