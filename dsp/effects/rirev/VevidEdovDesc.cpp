/*
 * Fills the vibrato's descriptor set: each global parameter gets a range, a list of names
 * separated by newlines, a unit, a display preset and a print format. The shared LFO-shape
 * parameters are then appended from Param_LFO on, and the effect reports that it prefers stereo.
 */
#include "dsp/effects/rirev/VevidEdovDesc.h"

#include "mfx/pi/ParamMapFdbkBipolar.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"
#include "mfx/pi/param/TplPan.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace rirev
{

namespace
{

constexpr int kCategFreq = 3;
constexpr double kDegreesPerCycle = 360;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplS = param::TplMapped<param::MapS<false>>;
using TplFdbk = param::TplMapped<ParamMapFdbkBipolar>;

// Linear template with unit "%" and the percent display preset, shared by width, depth and
// crossmix, each with its own range and format.
std::shared_ptr<param::TplLin> make_percent(double min, double max, const char* name, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, "%", 0, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

VevidEdovDesc::VevidEdovDesc()
: EffectDesc(Param_NBR_ELT, 1, { "rirev", "Vevid-Edov\nDavIvoz\nRIrev", { "modulation", "spatial" } })
{
    auto speed = std::make_shared<TplLog>(0.01, 100, "Sp\nSpd\nSpeed", "Hz", HelperDispNum::Preset_PLAIN, 0, "%7.3f");
    speed->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_SPEED, speed);

    _desc_set.put_glob_param(Param_WIDTH, make_percent(0, 1.4, "Width\nWd", "%5.1f"));
    _desc_set.put_glob_param(Param_DEPTH, make_percent(0, 1, "Depth\nDp", "%5.1f"));
    // Feedback stops short of ±1, at ±0.995, and goes through the bipolar feedback map.
    _desc_set.put_glob_param(Param_FDBK, std::make_shared<TplFdbk>(
        -0.995, 0.995, "Feedback level\nFdbk level\nFeedback\nFdbk\nF", "%", HelperDispNum::Preset_PERCENT, 0, "%+6.1f"));
    _desc_set.put_glob_param(Param_MIX, std::make_shared<TplS>(
        0, 1, "Phase Mix\nPh Mix\nMix\nM", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));

    auto stereo_diff = std::make_shared<param::TplLin>(-0.5, 0.5, "Stereo difference\nWd", "°", 0, "%+4.0f");
    // The stored value is a fraction of a period from -0.5 to 0.5; scaling by 360 shows it as -180
    // to +180 degrees.
    stereo_diff->use_disp_num().set_scale(kDegreesPerCycle);
    _desc_set.put_glob_param(Param_STEREO_DIFF, stereo_diff);

    _desc_set.put_glob_param(Param_CROSSMIX, make_percent(
        -1, 1, "Channel crossmix\nChn crossmix\nChn Xmix\nChn X\nCx", "%+6.1f"));
    _desc_set.put_glob_param(Param_PAN, std::make_shared<param::TplPan>("Stereo panning\nPanning\nPan"));

    // Adds the LFO-shape descriptors from index Param_LFO on; Param_NBR_ELT already counts them,
    // so they must stay the last entries.
    common::LfoDesc::add(_desc_set, Param_LFO);
}

bool VevidEdovDesc::do_prefer_stereo() const
{
    return true;
}

} // namespace rirev
} // namespace pi
} // namespace mfx
