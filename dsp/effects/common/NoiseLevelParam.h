// Level parameters of the noise reducers, shown in decibels: the global
// level (1e-7 to 1) and the band or notch levels (0, off, to 16) that
// multiply it into each threshold.
#pragma once

#include "mfx/pi/param/MapPiecewiseLinLog.h"
#include "mfx/pi/param/TplMapped.h"

#include <memory>

namespace mfx
{
namespace pi
{
namespace common
{

class NoiseLevelParam
{
public:
    using Desc = param::TplMapped<param::MapPiecewiseLinLog>;

    static std::shared_ptr<Desc> make_global();
    // Every "%d" of the name becomes index.
    static std::shared_ptr<Desc> make_band(const char* name, int index);
};

} // namespace common
} // namespace pi
} // namespace mfx
