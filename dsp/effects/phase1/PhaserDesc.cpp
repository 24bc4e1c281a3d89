/*
 * Fills the phaser's descriptor set with one global parameter per Param index, giving each its
 * range, mapping, display format and newline-separated labels of several lengths. Two helpers
 * build the repeated kinds: logarithmic parameters with a category, and linear ones whose
 * displayed number is the stored value times a scale.
 */
#include "dsp/effects/phase1/PhaserDesc.h"

#include "mfx/pi/ParamMapFdbk.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace phase1
{

namespace
{

constexpr int kCategFreq = 3;
constexpr double kDegreesPerTurn = 360;
constexpr double kMicroPerUnit = 1000000;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplS = param::TplMapped<param::MapS<false>>;
using TplFdbk = param::TplMapped<ParamMapFdbk>;

// Logarithmic range from min to max, shown as a plain number and tagged with categ.
std::shared_ptr<TplLog> make_log(double min, double max, const char* name, const char* unit, const char* format, int categ)
{
    auto desc = std::make_shared<TplLog>(min, max, name, unit, HelperDispNum::Preset_PLAIN, 0, format);
    desc->set_categ(categ);
    return desc;
}

// Linear range stored in base units; only the display is multiplied by scale.
std::shared_ptr<param::TplLin> make_scaled(double min, double max, const char* name, const char* unit,
                                           double scale, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, unit, 0, format);
    desc->use_disp_num().set_scale(scale);
    return desc;
}

} // namespace

PhaserDesc::PhaserDesc()
: EffectDesc(Param_NBR_ELT, 1, { "phaser1", "Dorazo VO", { "modulation" } })
{
    _desc_set.put_glob_param(Param_SPEED, make_log(0.01, 100, "S\nSpd\nSpeed", "Hz", "%7.3f", kCategFreq));
    // Four entries give indexes 0 to 3, which Phaser rounds and passes to set_rotation as the
    // network choice.
    _desc_set.put_glob_param(Param_DEPTH, std::make_shared<param::TplEnum>("4\n8\n16\n32", "D\nDpt\nDepth", ""));
    _desc_set.put_glob_param(Param_FDBK_LEVEL, std::make_shared<TplFdbk>(
        0, 0.995, "F\nFdbk\nFdbk Lvl\nFdbk Level\nFeedback Level", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    // Stored in turns from 0 to 1 and shown times 360, so 0.25 turns reads as 90.
    _desc_set.put_glob_param(Param_FDBK_COLOR, make_scaled(
        0, 1, "C\nCol\nFdbk Col\nFdbk Color\nFeedback Color", "%", kDegreesPerTurn, "%3.0f"));
    _desc_set.put_glob_param(Param_MIX, std::make_shared<TplS>(
        0, 1, "M\nMix\nPh Mix\nPhase Mix", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    // The offset spans minus one to plus one turn, shown from -360 to +360.
    _desc_set.put_glob_param(Param_PHASE_OFFSET, make_scaled(
        -1, 1, "PO\nPh.Ofs\nOffset\nPhase Offset", "%", kDegreesPerTurn, "%+5.0f"));
    _desc_set.put_glob_param(Param_PHASE_SET, make_scaled(
        0, 1, "P\nPh.Set\nPhase Set", "\xC2\xB0", kDegreesPerTurn, "%3.0f"));
    _desc_set.put_glob_param(Param_HOLD, std::make_shared<param::TplEnum>("Off\nOn", "H\nHold", ""));
    _desc_set.put_glob_param(Param_BPF_FREQ, make_log(
        40, 10240, "F\nFreq\nBPF F\nBPF Freq\nBand-Pass Filter Cutoff Frequency", "Hz", "%6.0f", kCategFreq));
    // Q runs from 0.1 to 10 on a log scale, with category 0 instead of the frequency category.
    _desc_set.put_glob_param(Param_BPF_Q, make_log(
        0.1, 10, "Q\nBPF Q\nBPF Selectivity\nBand-Pass Filter Selectivity", "", "%4.1f", 0));
    // Index 1 is Up, which Phaser maps to the up flag of set_rotation.
    _desc_set.put_glob_param(Param_DIRECTION, std::make_shared<param::TplEnum>("Down\nUp", "Direction\nDir\nD", ""));
    _desc_set.put_glob_param(Param_MONO_MIX, std::make_shared<param::TplEnum>(
        "Left\nMixed", "Mono phase mix\nMono mix\nMono\nM", ""));
    // Entry order matches the StereoMix enum: 0 is spat mix, 1 is spat sep and 2 is bi-mono.
    _desc_set.put_glob_param(Param_STEREO_MIX, std::make_shared<param::TplEnum>(
        "Spat mix\nSpat sep\nBi-mono", "Stereo phase mix\nStereo mix\nStereo\nS", ""));
    // Delay is stored in seconds up to 1 ms and shown in microseconds: 0.0005 s reads as 500.
    _desc_set.put_glob_param(Param_AP_DELAY, make_scaled(
        0, 0.001, "All-pass delay\nAllP delay\nAP delay\nAP dly\nD", "us", kMicroPerUnit, "%4.0f"));
    _desc_set.put_glob_param(Param_AP_COEF, std::make_shared<param::TplLin>(
        -0.5, 0.5, "All-pass coefficient\nAll-pass coef\nAllP coef\nAP coef\nC", "", 0, "%+5.2f"));
}

// Reports a preference for stereo; Phaser still handles one or two channels.
bool PhaserDesc::do_prefer_stereo() const
{
    return true;
}

} // namespace phase1
} // namespace pi
} // namespace mfx
