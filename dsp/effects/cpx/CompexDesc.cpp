/*
 * Fills the compressor/expander's descriptor set, one global template per Param index. Both ratios
 * share one mapped template. Levels are linear in base-2 units but shown in dB. The two times are
 * logarithmic, stored in seconds and shown in milliseconds.
 */
#include "dsp/effects/cpx/CompexDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapRatio.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace cpx
{

namespace
{

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplRatio = param::TplMapped<param::MapRatio>;

std::shared_ptr<TplRatio> make_ratio(const char* name)
{
    // Both ratios span 1/16 to 4. At 1 the output level rises as fast as the input's, smaller
    // values compress and larger ones expand.
    return std::make_shared<TplRatio>(1.0 / 16, 4, name, "", HelperDispNum::Preset_RATIO_INVERSE, 0, "%.1f");
}

// A level in base-2 logarithm of amplitude, shown in dB.
std::shared_ptr<param::TplLin> make_level(double min, double max, const char* name, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, "dB", 0, format);
    // The value stays in base-2 units and only its display is in dB, so the threshold's -14 to +2
    // shows as about -84 to +12 dB.
    desc->use_disp_num().set_preset(HelperDispNum::Preset_LOG2_DB);
    return desc;
}

} // namespace

CompexDesc::CompexDesc()
: EffectDesc(Param_NBR_ELT, 1, { "compex", "CompEx", { "dyn:compressor", "dyn:gate/expander" } })
{
    _desc_set.put_glob_param(Param_RATIO_LO, make_ratio(
        "RL\nRLo\nR.Low\nRatio Low\nRatio below threshold"));
    _desc_set.put_glob_param(Param_RATIO_HI, make_ratio(
        "RH\nRHi\nR.High\nRatio High\nRatio above threshold"));
    _desc_set.put_glob_param(Param_THRESH, make_level(
        -14, 2, "Th\nThr\nThres\nThreshold", "%+5.1f"));
    _desc_set.put_glob_param(Param_KNEE_SHAPE, make_level(
        0, 2, "KS\nKnSh\nKnee S\nKnee shape", "%4.1f"));
    // Attack runs from 0.1 to 100 ms and release from 1 ms to 1 s.
    _desc_set.put_glob_param(Param_ATTACK, std::make_shared<TplLog>(
        0.0001, 0.1, "A\nAtk\nAttack\nAttack Time", "ms", HelperDispNum::Preset_MILLI, 0, "%5.1f"));
    _desc_set.put_glob_param(Param_RELEASE, std::make_shared<TplLog>(
        0.001, 1, "R\nRls\nRelease\nRelease Time", "ms", HelperDispNum::Preset_MILLI, 0, "%4.1f"));
    _desc_set.put_glob_param(Param_GAIN, make_level(
        -8, 8, "G\nGain\nMakeup gain", "%+5.1f"));
}

} // namespace cpx
} // namespace pi
} // namespace mfx
