/*
 * Builds the parameter descriptions of the double distortion. These are the crossover and input
 * low-pass frequencies, the attack and sustain gain modifiers, and one block of parameters for
 * each of the two stages. The stage mix, low-band mix, density and threshold follow. Frequency
 * parameters come from a helper that uses a log map and the frequency category, and linear
 * percentage parameters come from a second helper. Each name string holds newline-separated
 * variants of one label, longest first.
 */
#include "dsp/effects/dist2/Disto2xDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPseudoLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplEnumEvol.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dist2
{

namespace
{

constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplS = param::TplMapped<param::MapS<false>>;

// One newline-separated label per distortion type, 30 in all. Disto2x rounds the type parameter to
// an integer before handing it to the stage.
constexpr const char* kTypeLabels =
    "Arcsinh\nAsym 1\nProg 1\nProg 2\nProg 3\nSudden\nHardclip\nPuncher 1\nPuncher 2\nPuncher 3\n"
    "Overshoot\nBitcrush\nSlew rate\nLopsided\nPorridge\nSmartE 1\nSmartE 2\nAttract\nRandWalk\n"
    "Sq Root\nBelt\nBad mood\nBounce\nLight 1\nLight 2\nLight 3\nTanh\nTanh+lin\nBreak\nAsym 2";

// Log-mapped frequency shown plainly in Hz and tagged with the frequency category; index is passed
// to the template unchanged.
std::shared_ptr<TplLog> make_freq(double min, double max, const char* name, int index, const char* format)
{
    auto desc = std::make_shared<TplLog>(min, max, name, "Hz", HelperDispNum::Preset_PLAIN, index, format);
    desc->set_categ(kCategFreq);
    return desc;
}

// Linear parameter whose display uses the percent preset.
std::shared_ptr<param::TplLin> make_percent_lin(double min, double max, const char* name, int index, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, "%", index, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

Disto2xDesc::Disto2xDesc()
: EffectDesc(Param_NBR_ELT, 1, { "dist2", "Double distortion\nDouble dist\nDist2x", { "distortion" } })
{
    _desc_set.put_glob_param(Param_XOVER_FREQ, make_freq(
        5, 20480, "Crossover frequency\nCrossover freq\nCrossover\nXover", 0, "%5.0f"));
    _desc_set.put_glob_param(Param_LPF_FREQ, make_freq(
        20, 20480, "Input low-pass filter cutoff frequency\nInput LPF frequency\nLPF freq\nLPF", 0, "%5.0f"));
    _desc_set.put_glob_param(Param_GAIN_ATK, std::make_shared<TplLog>(
        1.0 / 16, 16, "Attack gain modifier\nAttack gain mod\nAttack gain\nAtk gain\nAtk G",
        "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));
    _desc_set.put_glob_param(Param_GAIN_SUS, std::make_shared<TplLog>(
        1.0 / 16, 16, "Sustain gain modifier\nSustain gain mod\nSustain gain\nSus gain\nSus G",
        "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    // Stages are numbered 1 and 2 here, while Disto2x counts them from 0.
    register_stage(1, Param_S1_HPF_FREQ);
    register_stage(2, Param_S2_HPF_FREQ);

    _desc_set.put_glob_param(Param_S12_MIX, std::make_shared<TplS>(
        0, 1, "Stage 1-2 Mix\nS12 Mix", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    _desc_set.put_glob_param(Param_LB_MIX, std::make_shared<TplS>(
        0, 1, "Low band mix\nLow mix\nL Mix", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    _desc_set.put_glob_param(Param_DENSITY, make_percent_lin(0, 1, "Density\nDens", 0, "%5.1f"));
    // The threshold range starts at 0, which a log map cannot reach, so it uses the pseudo-log map
    // and is shown in dB.
    _desc_set.put_glob_param(Param_THRESHOLD, std::make_shared<param::TplMapped<param::MapPseudoLog>>(
        0, 1, "Threshold\nThresh\nThr", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));
}

void Disto2xDesc::register_stage(int stage, int base)
{
    // Offsets 0 to 4 are HPF, bias, type, gain and LPF, the order that Disto2x's stage defaults
    // and update_stage rely on. The stage number goes in the index argument that the %d
    // placeholders use, while global parameters pass 0.
    _desc_set.put_glob_param(base + 0, make_freq(
        3, 3000,
        "Stage %d input high-pass filter cutoff frequency\nStage %d input HPF frequency\n"
        "Stage %d HPF cutoff frequency\nStage %d HPF frequency\nStage %d HPF freq\nStage %d HPF\nS%d HPF",
        stage, "%4.0f"));
    _desc_set.put_glob_param(base + 1, make_percent_lin(-1, 1, "Stage %d Bias\nS%d Bias", stage, "%+6.1f"));
    // The type has no unit and is shown by its label through %s.
    _desc_set.put_glob_param(base + 2, std::make_shared<param::TplEnumEvol>(
        kTypeLabels, "Stage %d distortion type\nStage %d disto type\nStage %d type\nS%d type", "", stage, "%s"));
    _desc_set.put_glob_param(base + 3, std::make_shared<TplLog>(
        0.1, 1000, "Stage %d Distortion Gain\nStage %d Gain\nS%d Gain", "dB", HelperDispNum::Preset_GAIN_DB,
        stage, "%+5.1f"));
    _desc_set.put_glob_param(base + 4, make_freq(
        20, 20480,
        "Stage %d output low-pass filter cutoff frequency\nStage %d output LPF frequency\n"
        "Stage %d LPF cutoff frequency\nStage %d LPF frequency\nStage %d LPF freq\nStage %d LPF\nS%d LPF",
        stage, "%5.0f"));
}

} // namespace dist2
} // namespace pi
} // namespace mfx
