/*
 * Builds the squeezer's parameter descriptions, each stored as a global parameter under its Param
 * index: a logarithmic cutoff, two linear percentages for resonance and colour, a logarithmic
 * drive shown in dB and a three-way foldback choice. The newline-separated strings give
 * alternative labels from short to long.
 */
#include "dsp/effects/lpfs/SqueezerDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace lpfs
{

namespace
{

constexpr int kCategFreq = 3;
constexpr int kFlagsFreq = 1;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

// Linear 0 to 1 parameter shown as a percentage with one decimal, e.g. 0.25 displays as 25.0 %.
std::shared_ptr<param::TplLin> make_percent(const char* name)
{
    auto desc = std::make_shared<param::TplLin>(0, 1, name, "%", 0, "%5.1f");
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

SqueezerDesc::SqueezerDesc()
: EffectDesc(Param_NBR_ELT, 1, { "lpfs", "Filter Squeezer\nSqueezer", { "eq:filter" } })
{
    auto freq = std::make_shared<TplLog>(
        20, 20480, "F\nFreq\nFrequency\nCutoff Frequency", "Hz", HelperDispNum::Preset_PLAIN, 0, "%5.0f");
    freq->set_categ(kCategFreq);
    freq->set_flags(kFlagsFreq);
    _desc_set.put_glob_param(Param_FREQ, freq);

    _desc_set.put_glob_param(Param_RESO, make_percent("R\nReso\nResonance"));
    _desc_set.put_glob_param(Param_COLOR, make_percent("C\nColor"));

    // Drive is a linear factor shown in dB: 0.125 and 32 display as about -18.1 and +30.1 dB.
    _desc_set.put_glob_param(Param_DRIVE, std::make_shared<TplLog>(
        0.125, 32, "D\nDrive", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    // The labels follow the Foldback enum order: 0 Hard, 1 Soft, 2 None.
    _desc_set.put_glob_param(Param_FOLDBACK, std::make_shared<param::TplEnum>(
        "Hard\nSoft\nNone", "F\nFold\nFoldback", "", 0, "%s"));
}

} // namespace lpfs
} // namespace pi
} // namespace mfx
