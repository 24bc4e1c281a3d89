/*
 * Builds the level descriptors of the noise reducers, each mapping knob position to a linear gain
 * through a piecewise curve, shown with the gain-in-dB display preset.
 */
#include "dsp/effects/common/NoiseLevelParam.h"

namespace mfx
{
namespace pi
{
namespace common
{

std::shared_ptr<NoiseLevelParam::Desc> NoiseLevelParam::make_global()
{
    auto desc = std::make_shared<Desc>(
        1e-7, 1, "Global level\nGlob level\nGlob lvl\nGLvl", "dB", param::HelperDispNum::Preset_GAIN_DB, 0,
        "%+6.1f");
    param::MapPiecewiseLinLog& map = desc->use_mapper();
    map.set_first_point(1e-7);
    // Three quarters of the knob cover 1e-7 to 1e-4, and the last quarter climbs to 1.
    map.add_point(0.75, 1e-4, true);
    map.add_point(1, 1, true);
    return desc;
}

std::shared_ptr<NoiseLevelParam::Desc> NoiseLevelParam::make_band(const char* name, int index)
{
    auto desc = std::make_shared<Desc>(0, 16, name, "dB", param::HelperDispNum::Preset_GAIN_DB, index, "%+6.1f");
    param::MapPiecewiseLinLog& map = desc->use_mapper();
    map.set_first_point(0);
    // The first quarter covers 0 to 1/256, so the rest of the travel spans 1/256 to 16.
    map.add_point(0.25, 1.0 / 256, false);
    map.add_point(1, 16, true);
    return desc;
}

} // namespace common
} // namespace pi
} // namespace mfx
