/*
 * Declares the all-pass phaser's parameters: speed, mix, bipolar feedback, stage count, sweep
 * limits and feedback source, followed by the shared LFO parameters added from Param_LFO on.
 */
#include "dsp/effects/phase2/Phaser2Desc.h"

#include "mfx/pi/ParamMapFdbkBipolar.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplInt.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace phase2
{

namespace
{

constexpr int kCategFreq = 3;
constexpr int kFreqSegments = 10;   // One per octave from 20 Hz
constexpr int kSectionsPerStage = 2;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplS = param::TplMapped<param::MapS<false>>;
using TplFdbk = param::TplMapped<ParamMapFdbkBipolar>;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

std::shared_ptr<TplPll> make_freq(const char* name)
{
    // 20 Hz to 20480 Hz spans exactly 10 octaves, so the 10 log segments fall on octave
    // boundaries.
    auto desc = std::make_shared<TplPll>(20, 20480, name, "Hz", HelperDispNum::Preset_PLAIN, 0, "%4.0f");
    desc->use_mapper().gen_log(kFreqSegments);
    desc->set_categ(kCategFreq);
    return desc;
}

} // namespace

Phaser2Desc::Phaser2Desc()
: EffectDesc(Param_NBR_ELT, 1, { "phaser2", "Phaser AP", { "modulation" } })
{
    auto speed = std::make_shared<TplLog>(0.01, 100, "Sp\nSpd\nSpeed", "Hz", HelperDispNum::Preset_PLAIN, 0, "%7.3f");
    speed->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_SPEED, speed);

    _desc_set.put_glob_param(Param_MIX, std::make_shared<TplS>(
        0, 1, "Phase Mix\nPh Mix\nMix\nM", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    // Bipolar feedback, so the tapped section can be fed back with either sign, up to 99.5
    // percent.
    _desc_set.put_glob_param(Param_FDBK_LEVEL, std::make_shared<TplFdbk>(
        -0.995, 0.995, "Feedback level\nFdbk level\nFeedback\nFdbk\nF", "%", HelperDispNum::Preset_PERCENT, 0, "%+6.1f"));

    // Shown as the number of sections
    auto stages = std::make_shared<param::TplInt>(1, 20, "Number of stages\nStages\nStg", "");
    // Stages 1 to 20 display as 2 to 40, matching the two sections per stage that Phaser2 builds.
    stages->use_disp_num().set_scale(kSectionsPerStage);
    _desc_set.put_glob_param(Param_NBR_STAGES, stages);

    _desc_set.put_glob_param(Param_FREQ_MIN, make_freq("Minimum frequency\nMin freq\nMinF\nMF"));
    _desc_set.put_glob_param(Param_FREQ_MAX, make_freq("Maximum frequency\nMax freq\nMaxF\nMF"));
    // Up to 40 sections, the longest chain; Phaser2 caps it at the current chain length.
    _desc_set.put_glob_param(Param_FDBK_SRC, std::make_shared<param::TplInt>(
        1, 40, "Feedback source\nFdbk source\nFdbk src\nFSrc\nFS", ""));

    common::LfoDesc::add(_desc_set, Param_LFO);
}

bool Phaser2Desc::do_prefer_stereo() const
{
    return true;
}

} // namespace phase2
} // namespace pi
} // namespace mfx
