#include "mfx/pi/cdsp/ShaperBag.h"

namespace mfx
{
namespace pi
{
namespace cdsp
{

// A function-local static: built by the first caller, thread-safely.
ShaperBag& ShaperBag::use()
{
    static ShaperBag bag;
    return bag;
}

} // namespace cdsp
} // namespace pi
} // namespace mfx
