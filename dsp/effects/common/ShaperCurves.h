// The waveshaper curves of the multi-curve distortions, written once. Each
// effect numbers them in its own list (its type parameter) and maps that
// number to a Curve. The stateful curves keep their memory in a
// ShaperState.
#pragma once

#include "dsp/effects/common/ShaperState.h"

namespace mfx
{
namespace pi
{
namespace common
{

class ShaperCurves
{
public:
    enum Curve
    {
        Curve_ARCSINH_WIDE = 0,  // asinh table over [-256, 256], 1 segment per unit
        Curve_ARCSINH_QUARTER,   // asinh(4x) / 4 table over [-20, 20], 2 per unit
        Curve_ASYM_1,            // polynomial, flat at +0.69 and -0.7
        Curve_PROG_1,
        Curve_PROG_2,
        Curve_PROG_3,            // x / (1 + |x|)
        Curve_SUDDEN,            // linear up to 0.5, then 1 - 0.25 / |x|
        Curve_HARDCLIP,
        Curve_PUNCHER_1,
        Curve_PUNCHER_2,
        Curve_PUNCHER_3,
        Curve_OVERSHOOT,
        Curve_BITCRUSH,          // nine levels
        Curve_LOPSIDED,
        Curve_PORRIDGE,          // running RMS held at 1
        Curve_SMART_E_1,
        Curve_SMART_E_2,
        Curve_ATTRACT,
        Curve_RAND_WALK,
        Curve_SQ_ROOT,           // bit operations on the float pattern from here...
        Curve_BELT,
        Curve_BAD_MOOD,
        Curve_BOUNCE,
        Curve_LIGHT_1,
        Curve_LIGHT_2,
        Curve_LIGHT_3,           // ... to here, but for Bounce
        Curve_TANH,
        Curve_TANH_LIN,
        Curve_BREAK,
        Curve_ASYM_2,

        Curve_NBR_ELT
    };

    // Makes sure the curve tables exist.
    static void use_tables();

    // Shapes nbr_spl samples; dst may equal src. Returns false, leaving dst
    // untouched, for a value outside the list.
    static bool process_block(int curve, ShaperState& state, float* dst, const float* src, int nbr_spl);

    // The bit-operation curves, one sample
    static float sq_root(float x);
    static float belt(float x);
    static float bad_mood(float x);
    static float light_1(float x);
    static float light_2(float x);
    static float light_3(float x);

    static float asym_1(float x);
    static float prog_3(float x);
    static float sudden(float x);
    static float bitcrush(float x);

    // The follower of Bounce alone, before its tanh
    static void follow_bounce(ShaperState& state, float* dst, const float* src, int nbr_spl);

private:
    static void process_porridge(ShaperState& state, float* dst, const float* src, int nbr_spl);
};

} // namespace common
} // namespace pi
} // namespace mfx
