// Descriptor of the simple distortion.
#pragma once

#include "mfx/pi/ParamDescSet.h"
#include "mfx/piapi/PluginDescInterface.h"

namespace mfx
{
namespace pi
{
namespace dist1
{

enum Param
{
    Param_GAIN = 0,  // Drive into the shaper, 0.1 to 1000 (-20 to +60 dB)
    Param_HPF_FREQ,  // Input high-pass cutoff, Hz: keeps low end out of the shaper
    Param_BIAS,      // Share of the rectified envelope added before the shaper, -1 to 1

    Param_NBR_ELT
};

class DistoSimpleDesc : public piapi::PluginDescInterface
{
public:
    DistoSimpleDesc();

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

} // namespace dist1
} // namespace pi
} // namespace mfx
