/*
 * Builds the parameter descriptions of the simple distortion. There is a log-mapped drive gain
 * from 0.1 to 1000 shown in dB, and a log-mapped input high-pass cutoff from 3 to 3000 Hz tagged
 * with the frequency category. The third is a linear bias from -1 to 1 shown with the percent
 * preset.
 */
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

// Category tag for frequency parameters; Disto2xDesc uses the same value.
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

DistoSimpleDesc::DistoSimpleDesc()
: EffectDesc(Param_NBR_ELT, 1, { "dist1", "Simple distortion\nSimple dist\nDist S", { "distortion" } })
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

} // namespace dist1
} // namespace pi
} // namespace mfx
