/*
 * Declares the flanger's global parameters: their ranges, mappings, display scales and names. Each
 * name lists labels of increasing length, separated by line breaks. Flancho reads the enum
 * parameters by rounding their values, and it treats 0.5 or more as the second entry of a
 * two-entry list.
 */
#include "dsp/effects/flancho/FlanchoDesc.h"

#include "mfx/pi/ParamMapFdbkBipolar.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplInt.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace flancho
{

namespace
{

constexpr int kCategTime = 1;
constexpr int kCategFreq = 3;

using param::HelperDispNum;

// Linear parameter whose display is multiplied by scale, so a depth of 0 to 1 reads 0 to 100.
std::shared_ptr<param::TplLin> make_scaled_lin(double min, double max, const char* name, const char* unit,
                                               const char* format, double scale)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, unit, 0, format);
    desc->use_disp_num().set_scale(scale, 0, false);
    return desc;
}

} // namespace

FlanchoDesc::FlanchoDesc()
: EffectDesc(Param_NBR_ELT, 1, { "flancho", "FlanCho", { "modulation" } })
{
    // Piecewise mapping: 0.01 Hz at the bottom, 10 Hz at three quarters of the control and 1000 Hz
    // at the top.
    auto speed = std::make_shared<param::TplMapped<param::MapPiecewiseLinLog>>(
        0.01, 1000, "Speed", "Hz", HelperDispNum::Preset_PLAIN, 0, "%7.3f");
    speed->set_categ(kCategFreq);
    speed->use_mapper().set_first_point(0.01);
    speed->use_mapper().add_point(0.75, 10, true);
    speed->use_mapper().add_point(1, 1000, true);
    _desc_set.put_glob_param(Param_SPEED, speed);

    _desc_set.put_glob_param(Param_DEPTH, make_scaled_lin(0, 1, "D\nDpt\nDepth", "%", "%5.2f", 100));

    // Logarithmic from 0.2 to 40 ms, below the delay line's kMaxDelayTime.
    auto delay = std::make_shared<param::TplMapped<param::MapLog>>(
        0.0002, 0.04, "D\nDly\nDelay", "ms", HelperDispNum::Preset_MILLI, 0, "%5.2f");
    delay->set_categ(kCategTime);
    _desc_set.put_glob_param(Param_DELAY, delay);

    // Capped at ±0.995.
    _desc_set.put_glob_param(Param_FDBK, std::make_shared<param::TplMapped<ParamMapFdbkBipolar>>(
        -0.995, 0.995, "F\nFdbk\nFeedback", "%", HelperDispNum::Preset_PERCENT, 0, "%+6.1f"));

    // Listed in the order of kWfSettings, since the chosen index becomes the WfType.
    _desc_set.put_glob_param(Param_WF_TYPE, std::make_shared<param::TplEnum>(
        "Sine\nTriangle\nParabola\nInv.para\nRamp up\nRamp down\nRandom", "T\nWf.T\nWaveform\nWaveform type", ""));

    _desc_set.put_glob_param(Param_WF_SHAPE, make_scaled_lin(-1, 1, "S\nWf.S\nShape\nWaveform shape", "%", "%+6.1f", 100));

    // 1 to 4, the same range FlanchoChn::set_nbr_voices clamps to.
    _desc_set.put_glob_param(Param_NBR_VOICES, std::make_shared<param::TplInt>(1, 4, "#\nVc#\nNumber of voices", "", 0, "%1.0f"));

    // Built in this order: Mix before Phase set.
    _desc_set.put_glob_param(Param_MIX, std::make_shared<param::TplMapped<param::MapS<false>>>(
        0, 1, "M\nMix", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
    _desc_set.put_glob_param(Param_PHASE_SET, make_scaled_lin(0, 1, "P\nPh.Set\nPhase set", "\xC2\xB0", "%3.0f", 360));

    // Index 1 selects subtraction, which negates the voice gain.
    _desc_set.put_glob_param(Param_MIX_MODE, std::make_shared<param::TplEnum>("Add\nSub", "M\nMix\nMix Mode", ""));
    // Index 1 switches the channels to the oversampled rate.
    _desc_set.put_glob_param(Param_OVRSPL, std::make_shared<param::TplEnum>(
        "\xC3\x97" "1\n\xC3\x97" "4", "O\nOvr\nOvrspl\nOversamp\nOversampling\nOversampling rate", ""));
}

// Always true, so stereo is preferred; with a mono source both channels read it.
bool FlanchoDesc::do_prefer_stereo() const
{
    return true;
}

} // namespace flancho
} // namespace pi
} // namespace mfx
