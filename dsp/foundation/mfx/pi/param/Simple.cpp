#include "mfx/pi/param/Simple.h"

namespace mfx
{
namespace pi
{
namespace param
{

Simple::Simple(const char* name)
: TplLin(0, 1, name, "%", 0, "%5.1f")
{
    use_disp_num().set_preset(HelperDispNum::Preset_PERCENT);
}

} // namespace param
} // namespace pi
} // namespace mfx
