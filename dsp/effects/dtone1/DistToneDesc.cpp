/*
 * Declares the three global parameters of the distortion tone stage: a tone from 0 to 100 %, a mid
 * boost from -100 to +100 %, and a mid frequency on a logarithmic scale from 300 to 1200 Hz.
 */
#include "dsp/effects/dtone1/DistToneDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dtone1
{

namespace
{

// Category tag, set only on the mid frequency parameter.
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

// Linear parameter from min to 1, shown with the percent display preset, so -1 reads as -100 %.
std::shared_ptr<param::TplLin> make_percent(double min, const char* name, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, 1, name, "%", 0, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

DistToneDesc::DistToneDesc()
: EffectDesc(Param_NBR_ELT, 1, { "dtone1", "Distortion Tone Stage\nDistortion Tone\nDist Tone", { "eq:tilt" } })
{
    _desc_set.put_glob_param(Param_TONE, make_percent(0, "Tone", "%5.1f"));
    _desc_set.put_glob_param(Param_MID, make_percent(-1, "Mid Boost\nMid", "%+6.1f"));
    // The log mapping spreads the range evenly by ratio, so 600 Hz sits at the middle of the
    // control.
    auto freq = std::make_shared<TplLog>(
        300, 1200, "Mid Frequency\nMid Freq\nMidF", "Hz", HelperDispNum::Preset_PLAIN, 0, "%4.0f");
    freq->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_MID_FREQ, freq);
}

} // namespace dtone1
} // namespace pi
} // namespace mfx
