/*
 * Describes the plug-in's three global parameters: a gain and a slew rate, each log-mapped over
 * its range, and a two-choice enum for the oversampling rate. Each name string lists variants from
 * long to short, separated by newlines.
 */
#include "dsp/effects/distapf/DistApfDesc.h"

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace distapf
{

namespace
{

constexpr int kGainSegments = 10;
constexpr int kSrlSegments = 6;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

} // namespace

DistApfDesc::DistApfDesc()
: EffectDesc(Param_NBR_ELT, 1, {
    "distapf", "All-pass filter distortion\nAll-pass distortion\nAll-pass dist\nAPF dist", { "distortion" } })
{
    // The gain runs from 1 to 1024, about 0 to 60.2 dB, and is shown in dB. Its log mapping uses
    // kGainSegments segments.
    auto gain = std::make_shared<TplPll>(1, 1024, "Gain\nG", "db", HelperDispNum::Preset_GAIN_DB, 0, "%5.1f");
    gain->use_mapper().gen_log(kGainSegments);
    _desc_set.put_glob_param(Param_GAIN, gain);

    // The slew rate runs from 250 to 16000 Hz, log-mapped with kSrlSegments segments.
    auto srl = std::make_shared<TplPll>(
        250, 16000, "Slew rate limiting\nSlew rate limit\nSlew rate lim\nSlew rate\nSRL",
        "Hz", HelperDispNum::Preset_PLAIN, 0, "%5.0f");
    srl->use_mapper().gen_log(kSrlSegments);
    _desc_set.put_glob_param(Param_SRL, srl);

    // Choice 0 is ×1 and choice 1 is ×4, which update_rate tells apart by the 0.5 threshold.
    _desc_set.put_glob_param(Param_OVRSPL, std::make_shared<param::TplEnum>(
        "×1\n×4", "Oversampling rate\nOversampling\nOversamp\nOvrspl\nOvrs\nOS", ""));
}

} // namespace distapf
} // namespace pi
} // namespace mfx
