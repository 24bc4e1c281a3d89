/*
 * Builds the descriptor of each Distortion 3 parameter and puts it in the set at its Param index,
 * so the calls need not follow the enum order. Names and labels are newline-separated lists, from
 * longest to shortest. Frequencies use a logarithmic mapping. The gain, the slew rates and the
 * supply load use piecewise mappings built from straight segments.
 */
#include "dsp/effects/dist3/Dist3Desc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/Simple.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplEnumEvol.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dist3
{

namespace
{

// Category tag given to every frequency parameter made by make_freq.
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

// 29 labels: the dist2 type list without Slew rate, so index 12 here is Lopsided.
constexpr const char* kTypeLabels =
    "Arcsinh\nAsym 1\nProg 1\nProg 2\nProg 3\nSudden\nHardclip\nPuncher 1\nPuncher 2\nPuncher 3\n"
    "Overshoot\nBitcrush\nLopsided\nPorridge\nSmartE 1\nSmartE 2\nAttract\nRandWalk\n"
    "Sq Root\nBelt\nBad mood\nBounce\nLight 1\nLight 2\nLight 3\nTanh\nTanh+lin\nBreak\nAsym 2";

std::shared_ptr<TplLog> make_freq(double min, double max, const char* name, const char* format)
{
    auto desc = std::make_shared<TplLog>(min, max, name, "Hz", HelperDispNum::Preset_PLAIN, 0, format);
    desc->set_categ(kCategFreq);
    return desc;
}

// Logarithmic, drawn in nbr_seg straight pieces
std::shared_ptr<TplPll> make_log_pieces(double min, double max, const char* name, const char* unit,
                                        HelperDispNum::Preset preset, const char* format, int nbr_seg)
{
    auto desc = std::make_shared<TplPll>(min, max, name, unit, preset, 0, format);
    desc->use_mapper().gen_log(nbr_seg);
    return desc;
}

} // namespace

Dist3Desc::Dist3Desc()
: EffectDesc(Param_NBR_ELT, 1, { "dist3", "Distortion 3\nDistort 3\nDisto 3\nDist 3\nD3",
                                 { "distortion", "amp-simulator" } })
{
    _desc_set.put_glob_param(Param_HPF_FREQ, make_freq(
        3, 3000,
        "Input high-pass filter cutoff frequency\nInput HPF frequency\nHPF cutoff frequency\n"
        "HPF frequency\nHPF freq\nHPF",
        "%4.0f"));

    // Range 1/64 to 1024, shown in dB with a sign.
    auto gain = std::make_shared<TplPll>(
        1.0 / 64, 1024, "Distortion gain\nDist gain\nGain", "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
    param::MapPiecewiseLinLog& gain_map = gain->use_mapper();
    // The breakpoints split the knob: its first fifth runs from 1/64 to unity, the rest from unity
    // to 1024.
    gain_map.set_first_point(1.0 / 64);
    gain_map.add_point(0.2, 1, true);
    gain_map.add_point(1, 1024, true);
    _desc_set.put_glob_param(Param_GAIN, gain);

    // Eight segments over 250 to 64000 per second; the output limit spans 250 to 16000 in six.
    _desc_set.put_glob_param(Param_SLEW_RATE_IN, make_log_pieces(
        250, 64000, "Slew rate limiting, input\nSlew rate limit in\nSlew rate lim in\nSlew rate in\nSRLI",
        "Hz", HelperDispNum::Preset_PLAIN, "%5.0f", 8));
    // Two-choice enums; Dist3 compares the rounded value to 1 to choose class B or feedback.
    _desc_set.put_glob_param(Param_CLASS, std::make_shared<param::TplEnum>("A\nB", "Class\nCla", "", 0, "%s"));
    _desc_set.put_glob_param(Param_BIAS_STATIC, std::make_shared<param::Simple>("Bias, static\nBias stat\nBSta"));
    _desc_set.put_glob_param(Param_BIAS_DYNAMIC, std::make_shared<param::Simple>("Bias, dynamic\nBias dyn\nBDyn"));
    _desc_set.put_glob_param(Param_BIAS_LPF_FREQ, make_freq(
        1, 1024,
        "Bias low-pass filter cutoff frequency\nBias LPF cutoff frequency\nBias LPF frequency\n"
        "Bias LPF freq\nBias LPF\nBLpf",
        "%6.1f"));
    _desc_set.put_glob_param(Param_BIAS_SOURCE, std::make_shared<param::TplEnum>(
        "Direct\nFeedback", "Bias source\nBias src\nBSrc", "", 0, "%s"));
    _desc_set.put_glob_param(Param_TYPE, std::make_shared<param::TplEnumEvol>(
        kTypeLabels, "Distortion type\nDist type\nType", "", 0, "%s"));
    _desc_set.put_glob_param(Param_SLEW_RATE_OUT, make_log_pieces(
        250, 16000,
        "Slew rate limiting, output\nSlew rate limit, out\nSlew rate lim, out\nSlew rate out\nSRLO",
        "Hz", HelperDispNum::Preset_PLAIN, "%5.0f", 6));
    // Dist3 reads this switch as on from 0.5 upward.
    _desc_set.put_glob_param(Param_PSU_ON, std::make_shared<param::TplEnum>(
        "Off\nOn", "PSU overload\nPSU ovrld\nPSU ovr\nPsuO", "", 0, "%s"));
    // Shown in percent; Dist3 hands the supply its reciprocal.
    _desc_set.put_glob_param(Param_PSU_LOAD, make_log_pieces(
        0.1, 10, "PSU load amount\nPSU load\nPsuL", "%", HelperDispNum::Preset_PERCENT, "%4.0f", 4));
    _desc_set.put_glob_param(Param_PSU_FREQ, make_freq(27.5, 110, "PSU frequency\nPSU freq\nPsuF", "%5.1f"));
    // The top of the range, 20480 Hz, is also Dist3's default.
    _desc_set.put_glob_param(Param_LPF_FREQ, make_freq(
        20, 20480,
        "Low-pass filter cutoff frequency\nLPF cutoff frequency\nLPF frequency\nLPF freq\nLPF",
        "%5.0f"));
}

} // namespace dist3
} // namespace pi
} // namespace mfx
