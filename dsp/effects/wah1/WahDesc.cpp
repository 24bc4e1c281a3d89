/*
 * Registers the band-pass wah's two global parameters: a log-mapped centre frequency with its own
 * display category and flags, and a log-mapped selectivity from 1 to 32.
 */
#include "dsp/effects/wah1/WahDesc.h"

#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace wah1
{

namespace
{

constexpr int kCategFreq = 3;
constexpr int kFlagsFreq = 1;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

WahDesc::WahDesc()
: EffectDesc(Param_NBR_ELT, 1, { "wah1", "Wah-wah", { "eq:filter" } })
{
    // The range spans five octaves, since 3840 = 120 x 32.
    auto freq = std::make_shared<TplLog>(120, 3840, "Frequency\nFreq", "Hz", HelperDispNum::Preset_PLAIN, 0, "%6.1f");
    freq->set_categ(kCategFreq);
    freq->set_flags(kFlagsFreq);
    _desc_set.put_glob_param(Param_FREQ, freq);

    _desc_set.put_glob_param(Param_Q, std::make_shared<TplLog>(
        1, 32, "Selectivity\nQ", "", HelperDispNum::Preset_PLAIN, 0, "%4.1f"));
}

} // namespace wah1
} // namespace pi
} // namespace mfx
