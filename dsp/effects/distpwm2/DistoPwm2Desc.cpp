/*
 * Declares the parameters of the pulse distortion 2. There are six global controls for crossing
 * detection and the output gain, then three per oscillator added by init_osc at each oscillator's
 * base index. Name strings list newline-separated variants from longest to shortest. The order of
 * each enum choice list matters: Weak, Mild, Strong line up with PreFilter, and DistoPwm2 treats
 * the detection choice at index 1, Peak, as the peak method.
 */
#include "dsp/effects/distpwm2/DistoPwm2Desc.h"

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/MapSq.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

namespace
{

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;
using TplSq = param::TplMapped<param::MapSq<false>>;

std::shared_ptr<TplPll> make_pll(double min, double max, int nbr_seg, const char* name, const char* unit,
                                 HelperDispNum::Preset preset, const char* format)
{
    auto desc = std::make_shared<TplPll>(min, max, name, unit, preset, 0, format);
    // The normalised-to-natural mapping is generated with nbr_seg segments.
    desc->use_mapper().gen_log(nbr_seg);
    return desc;
}

} // namespace

DistoPwm2Desc::DistoPwm2Desc()
: EffectDesc(Param_NBR_ELT, 1, { "distpwm2",
                                 "Pulse Width Modulation distortion 2\nPWM distortion 2\nPWM disto 2\nPWM dis2",
                                 { "distortion", "synth", "subharmonic" } })
{
    _desc_set.put_glob_param(Param_PREFILTER, std::make_shared<param::TplEnum>(
        "Weak\nMild\nStrong", "Pre-filter\nFilter\nFlt", ""));
    _desc_set.put_glob_param(Param_DETECT, std::make_shared<param::TplEnum>(
        "0-X\nPeak", "Detection method\nDetection\nDetect\nDet", ""));
    // Two decades, 1e-6 to 1e-4, shown in dB.
    _desc_set.put_glob_param(Param_THRESHOLD, make_pll(
        1e-6, 1e-4, 4, "Detection threshold\nThreshold\nThresh\nThr", "dB", HelperDispNum::Preset_GAIN_DB, "%+4.0f"));

    auto density = std::make_shared<param::TplLin>(0, 1, "Density\nDens", "%", 0, "%5.1f");
    density->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    _desc_set.put_glob_param(Param_DENSITY, density);
    _desc_set.put_glob_param(Param_SUSTAIN, make_pll(
        0, 1, 7, "Sustain level\nSustain lvl\nSustain\nSust\nSus", "dB", HelperDispNum::Preset_GAIN_DB, "%+5.1f"));
    _desc_set.put_glob_param(Param_GATE, make_pll(
        1e-4, 0.1, 8, "Gate level\nGate lvl\nGate\nGat", "dB", HelperDispNum::Preset_GAIN_DB, "%+6.1f"));

    // This order gives the oscillator indices 0 to 3 that DistoPwm2 uses for its restart periods.
    init_osc(Param_OSC_STD_TYPE, "Standard", "Std", "St");
    init_osc(Param_OSC_DBL_TYPE, "Double", "Dbl", "Db");
    init_osc(Param_OSC_SUB1_TYPE, "Sub 1", "Sub1", "S1");
    init_osc(Param_OSC_SUB2_TYPE, "Sub 2", "Sub2", "S2");
}

void DistoPwm2Desc::init_osc(Param base, const std::string& name, const std::string& shrt, const std::string& tiny)
{
    // With "Sub 1", "Sub1" and "S1" this gives "Sub 1 pulse type\nSub1 pulse T\nSub1 pulse\nS1PT".
    const std::string type_name = name + " pulse type\n" + shrt + " pulse T\n" + shrt + " pulse\n" + tiny + "PT";
    // Choice order must match PulseType: Rect is 0, Saw is 4.
    _desc_set.put_glob_param(base + ParamOsc_TYPE, std::make_shared<param::TplEnum>(
        "Rect\nRamp\nCycle\nSine\nSaw", type_name.c_str(), ""));

    const std::string lvl_name = name + " level\n" + shrt + " level\n" + shrt + " lvl\n" + tiny + "L";
    // Level from 0 to 1 on a square mapping, shown in dB.
    _desc_set.put_glob_param(base + ParamOsc_LVL, std::make_shared<TplSq>(
        0, 1, lvl_name.c_str(), "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f"));

    const std::string pf_name = name + " pulse frequency\n" + shrt + " pulse freq\n" + shrt + " P freq\n" + shrt
                              + " PF\n" + tiny + "PF";
    // 20 × 2^10 = 20480, so the range spans ten octaves over ten segments.
    _desc_set.put_glob_param(base + ParamOsc_PF, make_pll(
        20, 20480, 10, pf_name.c_str(), "Hz", HelperDispNum::Preset_PLAIN, "%7.1f"));
}

} // namespace distpwm2
} // namespace pi
} // namespace mfx
