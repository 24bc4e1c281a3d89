/*
 * Builds the parameter descriptors: the shared global level at index 0, then one band level per
 * frequency-range label at indices 1 to 8.
 */
#include "dsp/effects/nzbl/VivizOdadudDesc.h"

#include "dsp/effects/common/NoiseLevelParam.h"

#include <string>

namespace mfx
{
namespace pi
{
namespace nzbl
{

const char* const VivizOdadudDesc::band_range_0_arr[kNbrBands] = {
    "20-125", "125-250", "250-500", "500-1k", "1k-2k", "2k-4k", "4k-8k", "8k-20k"
};

VivizOdadudDesc::VivizOdadudDesc()
: EffectDesc(Param_NBR_ELT, 1,
             { "vivizodadud", "Viviz odadud\nNoise bl\nNoisBl", { "noise-reduction", "dyn:gate/expander" } })
{
    _desc_set.put_glob_param(Param_LVL, common::NoiseLevelParam::make_global());
    for (int band = 0; band < kNbrBands; ++band)
    {
        const std::string range = band_range_0_arr[band];
        // The names run from longest to shortest, separated by newlines, and each embeds the range
        // text. The last name keeps a %d, and make_band receives band + 1 as the band's number.
        const std::string name =
            "Band " + range + " level\nLevel " + range + "\nLvl " + range + "\n" + range + "\nB%dL";
        _desc_set.put_glob_param(Param_BAND_BASE + band, common::NoiseLevelParam::make_band(name.c_str(), band + 1));
    }
}

} // namespace nzbl
} // namespace pi
} // namespace mfx
