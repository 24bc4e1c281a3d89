/*
 * Describes the shifter's single global parameter, the shift frequency, with its labels, unit,
 * display format and the mapping from its normalised value to hertz.
 */
#include "dsp/effects/freqsh/FreqShiftDesc.h"

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace freqsh
{

namespace
{

constexpr int kCategFreq = 3;

using param::HelperDispNum;
using TplPll = param::TplMapped<param::MapPiecewiseLinLog>;

} // namespace

FreqShiftDesc::FreqShiftDesc()
: EffectDesc(Param_NBR_ELT, 1, { "freqshift1", "Frequency Shifter\nFreq Shift\nFShift", { "pitch-shift" } })
{
    // Logarithmic in the magnitude on both sides, linear through 0 Hz.
    auto freq = std::make_shared<TplPll>(-5000, 5000, "Frequency\nFreq", "Hz", HelperDispNum::Preset_PLAIN, 0, "%+7.1f");
    freq->set_categ(kCategFreq);
    param::MapPiecewiseLinLog& map = freq->use_mapper();
    map.set_first_point(-5000);
    // Normalised 0.5 falls halfway along the linear stretch from -20 to +20 Hz, so it maps to 0
    // Hz.
    map.add_point(0.4, -20, true);
    map.add_point(0.6, 20, false);
    map.add_point(1, 5000, true);
    _desc_set.put_glob_param(Param_FREQ, freq);
}

} // namespace freqsh
} // namespace pi
} // namespace mfx
