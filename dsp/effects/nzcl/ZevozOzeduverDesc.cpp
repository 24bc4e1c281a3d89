/*
 * Builds the parameter descriptors. The shared global level goes at index 0. For each notch,
 * add_notch adds a log-mapped frequency, a log-mapped selectivity and a band-style level, at the
 * indices notch_param computes.
 */
#include "dsp/effects/nzcl/ZevozOzeduverDesc.h"

#include "dsp/effects/common/NoiseLevelParam.h"
#include "mfx/pi/param/MapLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace nzcl
{

namespace
{

// Only the frequency parameters are given this category.
constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplLog = param::TplMapped<param::MapLog>;

} // namespace

ZevozOzeduverDesc::ZevozOzeduverDesc()
: EffectDesc(kNbrParams, 1,
             { "zevozozeduver", "Zevoz ozeduver\nNoise cl\nNoisCl", { "noise-reduction", "dyn:gate/expander" } })
{
    _desc_set.put_glob_param(Param_LVL, common::NoiseLevelParam::make_global());
    for (int notch = 0; notch < kNbrNotches; ++notch)
    {
        add_notch(notch);
    }
}

void ZevozOzeduverDesc::add_notch(int notch)
{
    // Log mapping over ten octaves, from 20 to 20 × 2^10 = 20480 Hz. notch + 1 is passed for the
    // %d in the newline-separated names, and "%7.1f" is the display format.
    auto freq = std::make_shared<TplLog>(
        20, 20480, "Notch %d frequency\nNotch %d freq\nN %d freq\nN%dF", "Hz", HelperDispNum::Preset_PLAIN,
        notch + 1, "%7.1f");
    freq->set_categ(kCategFreq);
    _desc_set.put_glob_param(notch_param(notch, Param_NOTCH_FREQ), freq);

    // Selectivity is mapped logarithmically over nine octaves, from 0.125 to 0.125 × 2^9 = 64, and
    // has no unit.
    auto q = std::make_shared<TplLog>(
        0.125, 64, "Notch %d selectivity\nNotch %d Q\nN %d Q\nN%dQ", "", HelperDispNum::Preset_PLAIN,
        notch + 1, "%5.2f");
    _desc_set.put_glob_param(notch_param(notch, Param_NOTCH_Q), q);

    // The level uses the same helper as the band reducer's band levels.
    _desc_set.put_glob_param(
        notch_param(notch, Param_NOTCH_LVL),
        common::NoiseLevelParam::make_band("Notch %d level\nNotch %d lvl\nN %d lvl\nN%dL", notch + 1));
}

} // namespace nzcl
} // namespace pi
} // namespace mfx
