/*
 * Declares the tremolo's five parameters and the piecewise maps from normalised position to
 * natural speed and amount. The two maps are public statics, so the harmonic tremolo's descriptor
 * gives its own Speed and Amount the same laws.
 */
#include "dsp/effects/trem1/TremoloDesc.h"

#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace trem1
{

namespace
{

constexpr int kCategSpeed = 2;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

std::shared_ptr<param::TplLin> make_percent(double min, double max, const char* name, const char* format)
{
    auto desc = std::make_shared<param::TplLin>(min, max, name, "%", 0, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

TremoloDesc::TremoloDesc()
: EffectDesc(Param_NBR_ELT, 1, { "tremolo1", "Tremolo", { "modulation" } })
{
    auto speed = std::make_shared<TplPll>(0.5, 50, "Speed\nSpd", "Hz", HelperDispNum::Preset_PLAIN, 0, "%6.3f");
    make_speed_map(speed->use_mapper());
    speed->set_categ(kCategSpeed);
    _desc_set.put_glob_param(Param_SPEED, speed);

    auto amount = std::make_shared<TplPll>(0, 10, "Amount\nAmt", "%", HelperDispNum::Preset_PERCENT, 0, "%6.1f");
    make_amount_map(amount->use_mapper());
    _desc_set.put_glob_param(Param_AMOUNT, amount);

    _desc_set.put_glob_param(Param_WAVEFORM, std::make_shared<param::TplEnum>(
        "Sine\nSquare\nTriangle\nSaw Up\nSaw Down", "Waveform\nWF", ""));
    _desc_set.put_glob_param(Param_GAIN_SAT, make_percent(0, 1, "Gain Staturation\nGain Sat\nGSat", "%5.1f"));
    _desc_set.put_glob_param(Param_BIAS, make_percent(-1, 1, "Bias", "%+6.1f"));
}

void TremoloDesc::make_speed_map(param::MapPiecewiseLinLog& map)
{
    map.set_first_point(0.5);
    // Normalised 0, 0.25, 0.75 and 1 give 0.5, 4, 10 and 50 Hz, so the middle half of the control
    // covers 4 to 10 Hz.
    map.add_point(0.25, 4, true);
    map.add_point(0.75, 10, false);
    map.add_point(1, 50, true);
}

void TremoloDesc::make_amount_map(param::MapPiecewiseLinLog& map)
{
    map.set_first_point(0);
    // Amount 1, where the trough of a zero-bias wave reaches zero gain, falls between the 0.25 and
    // 0.75 breakpoints.
    map.add_point(0.25, 0.25, false);
    map.add_point(0.75, 1.5, true);
    map.add_point(1, 10, true);
}

} // namespace trem1
} // namespace pi
} // namespace mfx
