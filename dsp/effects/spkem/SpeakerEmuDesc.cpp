/*
 * Builds the speaker emulator's parameter list: a model choice, log-mapped pairs of level and
 * frequency for the mid shelf and the treble roll-off, a linear comb level and a channel choice.
 * Each is stored at the index its enum value names. Two local helpers give the level and frequency
 * parameters a shared display, so the mid and treble pairs read alike.
 */
#include "dsp/effects/spkem/SpeakerEmuDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace spkem
{

namespace
{

constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

// Levels are plain gains shown in dB: the mid range 1 to 4 spans 0 to about +12 dB, and the treble
// range 0.001 to 0.1 spans -60 to -20 dB.
std::shared_ptr<TplLog> make_level(double min, double max, const char* name)
{
    return std::make_shared<TplLog>(min, max, name, "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
}

std::shared_ptr<TplLog> make_freq(double min, double max, const char* name)
{
    auto desc = std::make_shared<TplLog>(min, max, name, "Hz", HelperDispNum::Preset_PLAIN, 0, "%4.0f");
    // Both frequency parameters carry the same category number.
    desc->set_categ(kCategFreq);
    return desc;
}

} // namespace

SpeakerEmuDesc::SpeakerEmuDesc()
: EffectDesc(Param_NBR_ELT, 1, { "spkemu1", "Speaker emulator\nSpeaker emu\nSpk emu", { "amp-simulator", "guitar" } })
{
    _desc_set.put_glob_param(Param_TYPE, std::make_shared<param::TplEnum>("0\n1A\n1B", "Type", ""));
    _desc_set.put_glob_param(Param_MID_LVL, make_level(1, 4, "Mid level\nMid lvl\nM Lvl"));
    _desc_set.put_glob_param(Param_MID_FREQ, make_freq(1500, 3000, "Mid frequency\nMid freq\nM freq"));
    _desc_set.put_glob_param(Param_TREBLE_LVL, make_level(0.001, 0.1, "Treble level\nTreble lvl\nT Lvl"));
    _desc_set.put_glob_param(Param_TREBLE_FREQ, make_freq(4000, 8000, "Treble frequency\nTreble freq\nT freq"));
    auto comb = std::make_shared<param::TplLin>(0, 0.5, "Comb level\nComb lvl\nC Lvl", "%", 0, "%4.1f");
    comb->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    _desc_set.put_glob_param(Param_COMB_LVL, comb);
    _desc_set.put_glob_param(Param_CHANNELS, std::make_shared<param::TplEnum>("All\nLeft\nRight", "Channels\nChn", ""));
}

} // namespace spkem
} // namespace pi
} // namespace mfx
