#include "dsp/effects/distpwm/DistoPwmDesc.h"

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace distpwm
{

namespace
{

// Linear over the narrow half of the knob, logarithmic over the wide half
constexpr double kWidthMin = 0.000025;  // s
constexpr double kWidthMid = 0.00025;
constexpr double kWidthMax = 0.0025;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

} // namespace

DistoPwmDesc::DistoPwmDesc()
: EffectDesc(Param_NBR_ELT, 1, {
    "distpwm", "Pulse Width Modulation distortion\nPWM distortion\nPWM disto", { "distortion", "synth" } })
{
    auto width = std::make_shared<TplPll>(
        kWidthMin, kWidthMax, "Pulse Width\nPulse W\nPW", "ms", HelperDispNum::Preset_MILLI, 0, "%6.2f");
    width->set_flags(1);
    width->use_mapper().set_first_point(kWidthMin);
    width->use_mapper().add_point(0.5, kWidthMid, false);
    width->use_mapper().add_point(1, kWidthMax, true);
    _desc_set.put_glob_param(Param_PULSE_WIDTH, width);
}

} // namespace distpwm
} // namespace pi
} // namespace mfx
