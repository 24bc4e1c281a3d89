/*
 * Fills the parameter descriptor set: six global parameters, then five per voice at the indexes
 * get_voice_param gives. Ranged parameters use a piecewise lin-log mapping built by make_pll. Each
 * newline in a name separates a shorter alternative label.
 */
#include "dsp/effects/hcomb/HyperCombDesc.h"

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplInt.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace hcomb
{

namespace
{

constexpr int kCategTime = 1;
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

// Builds a mapped parameter over min..max and splits its mapping into nbr_seg segments through
// gen_log.
std::shared_ptr<TplPll> make_pll(double min, double max, int nbr_seg, const char* name, const char* unit,
                                 HelperDispNum::Preset preset, int index, const char* format)
{
    auto desc = std::make_shared<TplPll>(min, max, name, unit, preset, index, format);
    desc->use_mapper().gen_log(nbr_seg);
    return desc;
}

} // namespace

HyperCombDesc::HyperCombDesc()
: EffectDesc(NBR_PARAM, 1, { "hypercomb", "Hypercomb\nHComb", { "eq:filter" } })
{
    _desc_set.put_glob_param(Param_TUNE, std::make_shared<param::TplLin>(
        -12, 12, "Tune", "semitones", 0, "%+6.2f"));

    // 0.01 to 100 s spans four decades over eight segments.
    auto duration = make_pll(0.01, 100, 8, "Duration\nDur", "s", HelperDispNum::Preset_PLAIN, 0, "%7.2f");
    duration->set_categ(kCategTime);
    _desc_set.put_glob_param(Param_DURATION, duration);

    _desc_set.put_glob_param(Param_VOLUME, make_pll(
        0.01, 1, 4, "Volume\nVol", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    // 20 × 2^10 = 20480, so the range covers ten doublings, with ten segments.
    auto freq = make_pll(20, 20480, 10, "Filter frequency\nFilter freq\nFlt freq\nFFreq\nFreq\nFF",
                         "Hz", HelperDispNum::Preset_PLAIN, 0, "%5.0f");
    freq->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_FLT_FREQ, freq);

    _desc_set.put_glob_param(Param_FLT_RESO, std::make_shared<param::Simple>(
        "Filter resonance\nFilter reso\nflt reso\nFReso\nReso\nFR"));
    _desc_set.put_glob_param(Param_FLT_DAMP, std::make_shared<param::Simple>(
        "Filter damping\nDamping\nFDamp\nDamp\nFD"));

    for (int voice = 0; voice < NBR_VOICES; ++voice)
    {
        // Each voice's five parameters follow the globals; e.g. voice 2's NOTE is 6 + 2 × 5 + 1 =
        // 17.
        add_voice(voice);
    }
}

void HyperCombDesc::add_voice(int voice)
{
    // Labels in the order of the Polarity enum, so the rounded value 0, 1 or 2 picks Off, Pos or
    // Neg.
    _desc_set.put_glob_param(get_voice_param(voice, ParamVoice_POLARITY), std::make_shared<param::TplEnum>(
        "Off\nPos\nNeg", "Voice %d polarity\nV%d polarity\nV%d pol\nV%dP", "", voice, "%s"));

    // voice is passed as the index argument used by the %d placeholders.
    auto note = std::make_shared<param::TplInt>(12, 92, "Voice %d note\nV%d note\nV%dN", "", voice, "%.0f");
    note->use_disp_num().set_preset(HelperDispNum::Preset_NOTE);
    _desc_set.put_glob_param(get_voice_param(voice, ParamVoice_NOTE), note);

    auto finetune = std::make_shared<param::TplLin>(
        -1, 1, "Voice %d finetune\nV%d finetune\nV%d ftune\nV%dFT", "cents", voice, "%.0f");
    finetune->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    _desc_set.put_glob_param(get_voice_param(voice, ParamVoice_FINETUNE), finetune);

    _desc_set.put_glob_param(get_voice_param(voice, ParamVoice_DUR_MULT), make_pll(
        0.1, 10, 4, "Voice %d duration multiplier\nVoice %d dur mult\nVoice %d dur\nV%d dur\nV%dD",
        "", HelperDispNum::Preset_PLAIN, voice, "%6.3f"));

    // Amplitude 0.1 to 10, shown in dB, i.e. -20 to +20 dB.
    _desc_set.put_glob_param(get_voice_param(voice, ParamVoice_GAIN), make_pll(
        0.1, 10, 4, "Voice %d gain\nV%d gain\nV%dG", "dB", HelperDispNum::Preset_GAIN_DB, voice, "%+5.1f"));
}

} // namespace hcomb
} // namespace pi
} // namespace mfx
