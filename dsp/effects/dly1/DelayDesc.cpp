/*
 * Builds the stereo delay's parameter descriptors. These are two output levels on a pseudo-log 0
 * .. 10 scale shown in dB, a time, feedback and filter setting for each channel, the link switch
 * and the ping-pong amount. Each name string lists its forms from shortest to longest, separated
 * by newlines.
 */
#include "dsp/effects/dly1/DelayDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/MapPseudoLog.h"
#include "mfx/pi/param/MapS.h"
#include "mfx/pi/param/TplEnum.h"
#include "mfx/pi/param/TplLin.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace dly1
{

namespace
{

constexpr double kMaxLevel = 10;
// A minimum of 1/64 s is 15.625 ms. Times are shown in milliseconds on a log scale.
constexpr double kMinTime = 1.0 / 64;  // s
constexpr double kMaxTime = 4;         // s

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;
using TplPseudoLog = param::TplMapped<param::MapPseudoLog>;
using TplS = param::TplMapped<param::MapS<false>>;

std::shared_ptr<TplPseudoLog> make_level(const char* name)
{
    // Level runs 0 .. kMaxLevel and is shown in dB with a sign.
    return std::make_shared<TplPseudoLog>(0, kMaxLevel, name, "dB", HelperDispNum::Preset_GAIN_DB, 0, "%+5.1f");
}

std::shared_ptr<param::TplLin> make_percent(double min, const char* name, const char* format)
{
    // Linear from min to 1 and shown as a percentage. Feedback uses 0 .. 1 and the filter uses -1
    // .. +1.
    auto desc = std::make_shared<param::TplLin>(min, 1, name, "%", 0, format);
    desc->use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
    return desc;
}

} // namespace

DelayDesc::DelayDesc()
: EffectDesc(Param_NBR_ELT, 1, { "delay1", "Delay", { "delay" } })
{
    _desc_set.put_glob_param(Param_LVL_OUT, make_level("MixD\nMix Dly\nDelay mix\nDelay mix level"));
    _desc_set.put_glob_param(Param_LVL_IN, make_level("MixI\nMix In\nInput mix\nInput mix level"));

    const char* const time_name[2] = { "TL\nTime L\nTime Left", "TR\nTime R\nTime Right" };
    const char* const fdbk_name[2] = { "FbkL\nFdbk L\nFeedback L\nFeedback Left",
                                       "FbkR\nFdbk R\nFeedback R\nFeedback Right" };
    const char* const filt_name[2] = { "FltL\nFilter L\nFilter Left", "FltR\nFilter R\nFilter Right" };
    const int base_index[2] = { Param_TIME_L, Param_TIME_R };
    // The time, feedback and filter of each side go at base, base + 1 and base + 2. This relies on
    // the Param enum keeping those three in that order for both channels.
    for (int chn = 0; chn < 2; ++chn)
    {
        const int base = base_index[chn];
        _desc_set.put_glob_param(base, std::make_shared<TplLog>(
            kMinTime, kMaxTime, time_name[chn], "ms", HelperDispNum::Preset_MILLI, 0, "%6.1f"));
        _desc_set.put_glob_param(base + 1, make_percent(0, fdbk_name[chn], "%5.1f"));
        _desc_set.put_glob_param(base + 2, make_percent(-1, filt_name[chn], "%+6.1f"));
    }

    _desc_set.put_glob_param(Param_LINK, std::make_shared<param::TplEnum>(
        "Off\nOn", "Link\nChn Link\nChannel Link", ""));
    // Ping-pong uses an S-shaped map over 0 .. 1, shown as a percentage.
    _desc_set.put_glob_param(Param_XFDBK, std::make_shared<TplS>(
        0, 1, "PP\nPiPo\nPing-pong\nPing-pong feedback", "%", HelperDispNum::Preset_PERCENT, 0, "%5.1f"));
}

bool DelayDesc::do_prefer_stereo() const
{
    return true;
}

} // namespace dly1
} // namespace pi
} // namespace mfx
