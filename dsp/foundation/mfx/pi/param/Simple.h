// A 0 to 1 parameter shown as a percentage.
#pragma once

#include "mfx/pi/param/TplLin.h"

namespace mfx
{
namespace pi
{
namespace param
{

class Simple : public TplLin
{
public:
    explicit Simple(const char* name);
};

} // namespace param
} // namespace pi
} // namespace mfx
