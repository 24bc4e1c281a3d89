/*
 * Maps the 29 type numbers onto ShaperCurves curves and runs the chosen curve over a block, using
 * the Shaper's own ShaperState. When ShaperCurves does not process the block, the input is copied
 * through unchanged.
 */
#include "dsp/effects/dist3/Shaper.h"

#include "dsp/effects/common/ShaperCurves.h"
#include "mfx/dsp/mix/Align.h"

namespace mfx
{
namespace pi
{
namespace dist3
{

namespace
{

using common::ShaperCurves;

// Indexed by type number; the trailing comments give each type's display name.
constexpr int kCurveOfType[Shaper::NBR_TYPES] = {
    ShaperCurves::Curve_ARCSINH_QUARTER,  //  0 Arcsinh
    ShaperCurves::Curve_ASYM_1,           //  1 Asym 1
    ShaperCurves::Curve_PROG_1,           //  2 Prog 1
    ShaperCurves::Curve_PROG_2,           //  3 Prog 2
    ShaperCurves::Curve_PROG_3,           //  4 Prog 3
    ShaperCurves::Curve_SUDDEN,           //  5 Sudden
    ShaperCurves::Curve_HARDCLIP,         //  6 Hardclip
    ShaperCurves::Curve_PUNCHER_1,        //  7 Puncher 1
    ShaperCurves::Curve_PUNCHER_2,        //  8 Puncher 2
    ShaperCurves::Curve_PUNCHER_3,        //  9 Puncher 3
    ShaperCurves::Curve_OVERSHOOT,        // 10 Overshoot
    ShaperCurves::Curve_BITCRUSH,         // 11 Bitcrush
    ShaperCurves::Curve_LOPSIDED,         // 12 Lopsided
    ShaperCurves::Curve_PORRIDGE,         // 13 Porridge
    ShaperCurves::Curve_SMART_E_1,        // 14 SmartE 1
    ShaperCurves::Curve_SMART_E_2,        // 15 SmartE 2
    ShaperCurves::Curve_ATTRACT,          // 16 Attract
    ShaperCurves::Curve_RAND_WALK,        // 17 RandWalk
    ShaperCurves::Curve_SQ_ROOT,          // 18 Sq Root
    ShaperCurves::Curve_BELT,             // 19 Belt
    ShaperCurves::Curve_BAD_MOOD,         // 20 Bad mood
    ShaperCurves::Curve_BOUNCE,           // 21 Bounce
    ShaperCurves::Curve_LIGHT_1,          // 22 Light 1
    ShaperCurves::Curve_LIGHT_2,          // 23 Light 2
    ShaperCurves::Curve_LIGHT_3,          // 24 Light 3
    ShaperCurves::Curve_TANH,             // 25 Tanh
    ShaperCurves::Curve_TANH_LIN,         // 26 Tanh+lin
    ShaperCurves::Curve_BREAK,            // 27 Break
    ShaperCurves::Curve_ASYM_2,           // 28 Asym 2
};

} // namespace

Shaper::Shaper()
{
    // Each constructor prepares the shared curve tables and the Align routines, so later
    // process_block calls can use them.
    ShaperCurves::use_tables();
    dsp::mix::Align::setup();
}

int Shaper::get_curve(int type)
{
    // A negative or too-large type maps to -1, and ShaperCurves is still asked to run that value.
    return (type >= 0 && type < NBR_TYPES) ? kCurveOfType[type] : -1;
}

void Shaper::set_sample_freq(float sample_freq)
{
    _state.set_sample_freq(sample_freq);
}

void Shaper::clear_buffers()
{
    _state.clear_buffers();
}

void Shaper::process_block(float* dst, const float* src, int nbr_spl)
{
    // A false return from ShaperCurves means nothing was written. The copy then keeps dst valid,
    // which also works in place because dst may equal src.
    if (!ShaperCurves::process_block(get_curve(_type), _state, dst, src, nbr_spl))
    {
        dsp::mix::Align::copy_1_1(dst, src, nbr_spl);
    }
}

} // namespace dist3
} // namespace pi
} // namespace mfx
