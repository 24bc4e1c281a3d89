#include "dsp/effects/dist1/DistoSimpleDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dist1
{

namespace
{

constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

DistoSimpleDesc::DistoSimpleDesc()
: _desc_set(Param_NBR_ELT, 0)
, _info { "dist1", "Simple distortion\nSimple dist\nDist S", { "distortion" } }
{
    _desc_set.put_glob_param(Param_GAIN, std::make_shared<TplLog>(
        0.1, 1000, "Distortion Gain\nGain", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    auto hpf = std::make_shared<TplLog>(
        3, 3000,
        "Input high-pass filter cutoff frequency\nInput HPF Frequency\nHPF Cutoff Frequency\n"
        "HPF Frequency\nHPF Freq",
        "Hz", HelperDispNum::Preset_PLAIN, 0, "%4.0f");
    hpf->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_HPF_FREQ, hpf);

    auto bias = std::make_shared<param::TplLin>(-1, 1, "Bias", "%", 0, "%+6.1f");
    bias->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    _desc_set.put_glob_param(Param_BIAS, bias);
}

piapi::PluginDescInfo DistoSimpleDesc::do_get_info() const
{
    return _info;
}

void DistoSimpleDesc::do_get_nbr_io(int& nbr_i, int& nbr_o, int& nbr_s) const
{
    nbr_i = 1;
    nbr_o = 1;
    nbr_s = 0;
}

bool DistoSimpleDesc::do_prefer_stereo() const
{
    return false;
}

int DistoSimpleDesc::do_get_nbr_param(piapi::ParamCateg categ) const
{
    return _desc_set.get_param_count(categ);
}

const piapi::ParamDescInterface& DistoSimpleDesc::do_get_param_info(piapi::ParamCateg categ, int index) const
{
    return _desc_set.access_param(categ, index);
}

} // namespace dist1
} // namespace pi
} // namespace mfx
