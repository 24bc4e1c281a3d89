// Descriptor of the compressor/expander.
#pragma once

#include "mfx/pi/ParamDescSet.h"
#include "mfx/piapi/PluginDescInterface.h"

namespace mfx
{
namespace pi
{
namespace cpx
{

// Levels are base-2 logarithms of amplitude (one unit is about 6 dB).
enum Param
{
    Param_RATIO_HI = 0,  // Slope of output against input level above the threshold, 1/16 to 4
    Param_RATIO_LO,      // The same below the threshold
    Param_THRESH,        // Level where the two slopes meet, -14 to +2
    Param_ATTACK,        // Attack time, s
    Param_RELEASE,       // Release time, s
    Param_GAIN,          // Make-up gain, -8 to +8
    Param_KNEE_SHAPE,    // Width of the soft knee around the threshold, 0 to 2

    Param_NBR_ELT
};

class CompexDesc : public piapi::PluginDescInterface
{
public:
    CompexDesc();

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

} // namespace cpx
} // namespace pi
} // namespace mfx
