/*
 * Builds the reverb's eight global parameters: feedback-style maps for reflectivity and damping,
 * pseudo-logarithmic dB gains for the wet and dry levels, a linear width, a two-entry mode list
 * and two logarithmic cut-off frequencies. Each label string gives progressively shorter names
 * separated by newlines.
 */
#include "dsp/effects/fv/FreeverbDesc.h"

#include "mfx/pi/ParamMapFdbk.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPseudoLog.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace fv
{

namespace
{

constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplFdbk = param::TplMapped<ParamMapFdbk>;
using TplPseudoLog = param::TplMapped<param::MapPseudoLog>;
using TplLog = param::TplMapped<param::MapLog>;

// Makes a log-mapped parameter in hertz, shown with no decimals, in the frequency category.
std::shared_ptr<TplLog> make_freq(double min, double max, const char* name)
{
    auto desc = std::make_shared<TplLog>(min, max, name, "Hz", HelperDispNum::Preset_PLAIN, 0, "%5.0f");
    desc->set_categ(kCategFreq);
    return desc;
}

} // namespace

FreeverbDesc::FreeverbDesc()
: EffectDesc(Param_NBR_ELT, 1, { "freeverb", "Freeverb", { "reverb", "spatial" } })
{
    _desc_set.put_glob_param(Param_REFLECT, std::make_shared<TplFdbk>(
        0, 0.995, "Reflectivity\nReflect\nRf", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    _desc_set.put_glob_param(Param_DAMP, std::make_shared<TplFdbk>(
        0, 0.995, "Damping\nDamp\nD", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    // The wet gain goes up to 4, which Freeverb scales by a further 1.5 when it computes its wet
    // levels.
    _desc_set.put_glob_param(Param_LVL_WET, std::make_shared<TplPseudoLog>(
        0, 4, "Level Wet\nLvl Wet\nWet\nWL", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));
    _desc_set.put_glob_param(Param_LVL_DRY, std::make_shared<TplPseudoLog>(
        0, 1, "Level Dry\nLvl Dry\nDry\nDL", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));
    auto width = std::make_shared<param::TplLin>(0, 1, "Width\nW", "%", 0, "%5.1f");
    width->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    _desc_set.put_glob_param(Param_WIDTH, width);
    // Entries follow Mode: Normal is 0, Freeze is 1.
    _desc_set.put_glob_param(Param_MODE, std::make_shared<param::TplEnum>("Normal\nFreeze", "Mode\nM", ""));
    _desc_set.put_glob_param(Param_LOW_CUT, make_freq(20, 4000, "Low Cut\nLow C\nLC"));
    // The two ranges overlap from 500 to 4000 Hz, so the low cut can be set above the high cut.
    _desc_set.put_glob_param(Param_HIGH_CUT, make_freq(500, 20000, "High Cut\nHigh C\nHC"));
}

// Asks for stereo, matching the reverb's two sides.
bool FreeverbDesc::do_prefer_stereo() const
{
    return true;
}

} // namespace fv
} // namespace pi
} // namespace mfx
