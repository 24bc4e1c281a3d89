/*
 * Declares the harmonic tremolo's parameters in enum order, then appends the shared LFO-shape
 * parameters starting at Param_LFO. Speed and Amount reuse the tremolo's maps, so both effects
 * respond alike to the same normalised position. Bipolar controls run from -1 to 1 and unipolar
 * ones from 0 to 1, all shown as percentages.
 */
#include "dsp/effects/tremh/HarmTremDesc.h"

#include "dsp/effects/common/LfoDesc.h"
#include "dsp/effects/trem1/TremoloDesc.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace tremh
{

namespace
{

constexpr int kCategSpeed = 2;
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;
using TplLog = param::TplMapped<param::MapLog>;

std::shared_ptr<param::TplLin> make_percent(double min, double max, const char* name, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, "%", 0, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

HarmTremDesc::HarmTremDesc()
: EffectDesc(Param_NBR_ELT, 1,
    { "harmotremo", "Harmonic Tremolo\nHarmo Tremolo\nHarm Trem\nHTrem", { "modulation" } })
{
    auto speed = std::make_shared<TplPll>(0.5, 50, "Speed\nSpd", "Hz", HelperDispNum::Preset_PLAIN, 0, "%6.3f");
    trem1::TremoloDesc::make_speed_map(speed->use_mapper());
    speed->set_categ(kCategSpeed);
    _desc_set.put_glob_param(Param_SPEED, speed);

    auto amount = std::make_shared<TplPll>(0, 10, "Amount\nAmt", "%", HelperDispNum::Preset_PERCENT, 0, "%6.1f");
    trem1::TremoloDesc::make_amount_map(amount->use_mapper());
    _desc_set.put_glob_param(Param_AMOUNT, amount);

    _desc_set.put_glob_param(Param_BASS, make_percent(-1, 1, "Bass", "%+6.1f"));
    _desc_set.put_glob_param(Param_TREBLE, make_percent(-1, 1, "Treb\nTreble", "%+6.1f"));

    // Log-mapped crossover spanning two octaves, from 750 to 3000 Hz. Its geometric middle,
    // sqrt(750 x 3000) = 1500 Hz, is the constructor's default.
    auto cutoff = std::make_shared<TplLog>(750, 3000, "Cut\nCutoff\nCutoff freq\nCutoff frequency", "Hz",
        HelperDispNum::Preset_PLAIN, 0, "%4.0f");
    cutoff->set_categ(kCategFreq);
    _desc_set.put_glob_param(Param_CUTOFF, cutoff);

    _desc_set.put_glob_param(Param_GAIN_SAT, make_percent(0, 1, "Gain Staturation\nGain Sat\nGSat", "%5.1f"));
    _desc_set.put_glob_param(Param_BIAS, make_percent(-1, 1, "Bias", "%+6.1f"));
    _desc_set.put_glob_param(Param_TONE, make_percent(-1, 1, "To\nTone", "%+6.1f"));
    _desc_set.put_glob_param(Param_STEREO, make_percent(0, 1, "St\nStereo", "%5.1f"));

    // Must come last: Param_NBR_ELT counts the LFO parameters that follow Param_LFO.
    common::LfoDesc::add(_desc_set, Param_LFO, common::LfoDesc::SnhName::TITLE);
}

bool HarmTremDesc::do_prefer_stereo() const
{
    // Reports a preference for stereo; the Stereo control only affects channels past the first.
    return true;
}

} // namespace tremh
} // namespace pi
} // namespace mfx
