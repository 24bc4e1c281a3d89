/*
 * Clears every comb and all-pass of both channels, which empties their delay lines and, for the
 * combs, the damping filter state.
 */
#include "mfx/pi/cdsp/fv/FreeverbCore.h"

namespace mfx
{
namespace pi
{
namespace cdsp
{
namespace fv
{

void FreeverbCore::clear_buffers()
{
    for (Channel& chn : _chn_arr)
    {
        for (DelayComb& comb : chn._comb_arr)
        {
            comb.clear_buffers();
        }
        for (DelayAllPassSimd& ap : chn._ap_arr)
        {
            ap.clear_buffers();
        }
    }
}

} // namespace fv
} // namespace cdsp
} // namespace pi
} // namespace mfx
