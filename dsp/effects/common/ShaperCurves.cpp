/*
 * Runs the waveshaper curves by number. process_block picks one of three kinds of stage: a table
 * from the shared shaper bag, a per-sample function, or a stateful routine whose memory lives in
 * the caller's ShaperState. The bit-operation curves read the IEEE 754 pattern of a float as an
 * integer, edit its exponent or mantissa field, and turn it back into a float. Two curves chain
 * two stages, with the second one reprocessing dst in place.
 */
#include "dsp/effects/common/ShaperCurves.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/fnc.h"
#include "mfx/pi/cdsp/ShaperBag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

namespace mfx
{
namespace pi
{
namespace common
{

namespace
{

using Bag = cdsp::ShaperBag;

// These are the field masks of a single-precision float: 23 mantissa bits, 8 exponent bits and the
// sign bit.
constexpr int32_t kMantissaMask = 0x007FFFFF;
constexpr int32_t kExponentMask = 0x7F800000;
constexpr int32_t kSignMask = INT32_MIN;

// memcpy reinterprets the bits without breaking strict aliasing.
int32_t to_bits(float x)
{
    int32_t p;
    std::memcpy(&p, &x, sizeof(p));
    return p;
}

float from_bits(int32_t p)
{
    float x;
    std::memcpy(&x, &p, sizeof(x));
    return x;
}

int get_exponent(int32_t p)
{
    // Gives the biased exponent, 0 to 255; the mask drops the sign bits that the arithmetic shift
    // brings in.
    return (p >> 23) & 0xFF;
}

template <class F>
void apply(F fnc, float* dst, const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = fnc(src[pos]);
    }
}

template <class T>
void apply_table(float* dst, const float* src, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        dst[pos] = T::process_sample(src[pos]);
    }
}

} // namespace

void ShaperCurves::use_tables()
{
    Bag::use();
}

// RAND_WALK and BOUNCE read src only in their first stage, and their second stage works on dst in
// place.
bool ShaperCurves::process_block(int curve, ShaperState& state, float* dst, const float* src, int nbr_spl)
{
    switch (curve)
    {
    case Curve_ARCSINH_WIDE:    apply_table<Bag::ShaperAsinh>(dst, src, nbr_spl); break;
    case Curve_ARCSINH_QUARTER: apply_table<Bag::ShaperAsinhS4>(dst, src, nbr_spl); break;
    case Curve_ASYM_1:          apply(asym_1, dst, src, nbr_spl); break;
    case Curve_PROG_1:          apply_table<Bag::ShaperProgClip1>(dst, src, nbr_spl); break;
    case Curve_PROG_2:          apply_table<Bag::ShaperProgClip2>(dst, src, nbr_spl); break;
    case Curve_PROG_3:          apply(prog_3, dst, src, nbr_spl); break;
    case Curve_SUDDEN:          apply(sudden, dst, src, nbr_spl); break;
    case Curve_HARDCLIP:
        apply([](float x) { return fstb::limit(x, -1.0f, 1.0f); }, dst, src, nbr_spl);
        break;
    case Curve_PUNCHER_1:       apply_table<Bag::ShaperPuncherB0>(dst, src, nbr_spl); break;
    case Curve_PUNCHER_2:       apply_table<Bag::ShaperPuncherB1>(dst, src, nbr_spl); break;
    case Curve_PUNCHER_3:       apply_table<Bag::ShaperPuncherA>(dst, src, nbr_spl); break;
    case Curve_OVERSHOOT:       apply_table<Bag::ShaperOvershoot>(dst, src, nbr_spl); break;
    case Curve_BITCRUSH:        apply(bitcrush, dst, src, nbr_spl); break;
    case Curve_LOPSIDED:        apply_table<Bag::ShaperLopsided>(dst, src, nbr_spl); break;
    case Curve_PORRIDGE:        process_porridge(state, dst, src, nbr_spl); break;
    case Curve_SMART_E_1:       apply_table<Bag::ShaperSmartE1>(dst, src, nbr_spl); break;
    case Curve_SMART_E_2:       apply_table<Bag::ShaperSmartE2>(dst, src, nbr_spl); break;
    case Curve_ATTRACT:         state._attract.process_block(dst, src, nbr_spl); break;
    case Curve_RAND_WALK:
        apply_table<Bag::ShaperAtan>(dst, src, nbr_spl);
        state._rand_walk.process_block(dst, dst, nbr_spl);
        break;
    case Curve_SQ_ROOT:         apply(sq_root, dst, src, nbr_spl); break;
    case Curve_BELT:            apply(belt, dst, src, nbr_spl); break;
    case Curve_BAD_MOOD:        apply(bad_mood, dst, src, nbr_spl); break;
    case Curve_BOUNCE:
        follow_bounce(state, dst, src, nbr_spl);
        apply_table<Bag::ShaperTanh>(dst, dst, nbr_spl);
        break;
    case Curve_LIGHT_1:         apply(light_1, dst, src, nbr_spl); break;
    case Curve_LIGHT_2:         apply(light_2, dst, src, nbr_spl); break;
    case Curve_LIGHT_3:         apply(light_3, dst, src, nbr_spl); break;
    case Curve_TANH:            apply_table<Bag::ShaperTanh>(dst, src, nbr_spl); break;
    case Curve_TANH_LIN:        apply_table<Bag::ShaperTanhLin>(dst, src, nbr_spl); break;
    case Curve_BREAK:           apply_table<Bag::ShaperBreakLin>(dst, src, nbr_spl); break;
    case Curve_ASYM_2:          apply_table<Bag::ShaperAsym2>(dst, src, nbr_spl); break;
    default:
        return false;
    }
    return true;
}

// sign(x) x the classic fast square root of |x|: halving the exponent and
// the mantissa together.
float ShaperCurves::sq_root(float x)
{
    const int32_t p = to_bits(x);
    // A biased exponent below 2 (zero, denormals and the smallest normals) returns 0.
    if (get_exponent(p) < 2)
    {
        return 0;
    }
    // The shift halves exponent and mantissa together, and adding 127 << 22 restores the bias. For
    // 4 (0x40800000): 0x20400000 + 0x1FC00000 = 0x40000000, which is 2.
    return from_bits(((p >> 1) & ~(1 << 30)) + (127 << 22));
}

// Halves the exponent and keeps the mantissa: a staircase of square roots.
float ShaperCurves::belt(float x)
{
    const int32_t p = to_bits(x);
    const int e = get_exponent(p);
    if (e < 2)
    {
        return 0;
    }
    // The new biased exponent is floor(e / 2) + 63, so 4 gives 1, 6 gives 1.5 and 8 gives 2.
    return from_bits((p & ~kExponentMask) | (((e >> 1) + 63) << 23));
}

float ShaperCurves::bad_mood(float x)
{
    const int32_t p = to_bits(x);
    const int e = get_exponent(p);
    if (e < 2)
    {
        return 0;
    }
    // Works as Belt, but an odd biased exponent also flips the sign: 4 (exponent 129) gives -1,
    // while 8 (exponent 130) gives 2.
    const int32_t sign_flip = (e & 1) != 0 ? kSignMask : 0;
    return from_bits(((p & ~kExponentMask) | (((e >> 1) + 63) << 23)) ^ sign_flip);
}

// The fraction f of the mantissa becomes about f^2.
float ShaperCurves::light_1(float x)
{
    const int32_t p = to_bits(x);
    // m holds the top 15 mantissa bits, so m * m fits in 30 bits and >> 7 brings it back to 23.
    // For 1.5, m is 16384 and the new fraction is 2^21, giving 1.25.
    const int32_t m = (p & kMantissaMask) >> 8;
    return from_bits((p & ~kMantissaMask) | ((m * m) >> 7));
}

// The fraction f becomes about f - 6.71875 (f - f^2)^2.
float ShaperCurves::light_2(float x)
{
    const int32_t p = to_bits(x);
    const int32_t m = p & kMantissaMask;
    const int32_t a = m >> 8;
    const int32_t b = a - ((a * a) >> 15);
    const int32_t k = (b * b) >> 12;
    // For 1.5: a is 16384, b is 8192 and k is 16384, so the mantissa drops from 4194304 to 671744,
    // giving about 1.08.
    return from_bits((p & ~kMantissaMask) | (m - 215 * k));
}

// sign(x) x the largest power of two not above |x|
float ShaperCurves::light_3(float x)
{
    return from_bits(to_bits(x) & ~kMantissaMask);
}

float ShaperCurves::asym_1(float x)
{
    // The 0.2 offset is added before the clip and removed after it, so 0 maps to about 0. Both
    // branches have zero slope at u = 1 and u = -1, so the clip leaves no corner.
    const float u = fstb::limit(x + 0.2f, -1.0f, 1.0f);
    if (u > 0)
    {
        const float u2 = u * u;
        const float u4 = u2 * u2;
        return u - u4 * u4 * u * (1.0f / 9) - 0.2f;
    }
    return u + u * u * 0.5f - 0.2f;
}

float ShaperCurves::prog_3(float x)
{
    return x * FilterDesign::rcp_approx(1 + std::fabs(x));
}

float ShaperCurves::sudden(float x)
{
    // r stays 1 up to |x| = 0.5, which gives y = x. Beyond that, r = 0.5 / |x|, so x = 1 gives 0.5
    // x 1.5 = 0.75; both pieces meet at 0.5.
    const float r = 0.5f * FilterDesign::rcp_approx(std::max(std::fabs(x), 0.5f));
    return x * r * (2 - r);
}

// Nine levels, ties to the even step
float ShaperCurves::bitcrush(float x)
{
    const float s = fstb::limit(x, -1.0f, 1.0f) * 4;
    // The conversion rounds with the current MXCSR mode, which is nearest-even by default, so
    // 0.375 and 0.625 both give 0.5.
    return float(_mm_cvtss_si32(_mm_set_ss(s))) * 0.25f;
}

// The running mean square of each chunk goes to the scratch first; the
// outputs then read it, so dst may equal src.
void ShaperCurves::process_porridge(ShaperState& state, float* dst, const float* src, int nbr_spl)
{
    float* ms_arr = state._ms_scratch;
    const float level = state._ms_level;
    const float thr = state._ms_threshold;
    // Working in chunks of SCRATCH_LEN keeps the mean squares within the scratch, and the one-pole
    // state carries across chunks and blocks.
    for (int beg = 0; beg < nbr_spl; beg += ShaperState::SCRATCH_LEN)
    {
        const int len = std::min(nbr_spl - beg, int(ShaperState::SCRATCH_LEN));
        const float* x = src + beg;
        float* y = dst + beg;
        float ms = state._ms_state;
        for (int pos = 0; pos < len; ++pos)
        {
            ms += (x[pos] * x[pos] - ms) * state._ms_coef;
            ms_arr[pos] = ms;
        }
        state._ms_state = ms;

        // The part that is a multiple of four uses the approximate reciprocal square root, and the
        // remainder uses the exact one. Above the threshold, the gain level / sqrt(ms) holds the
        // RMS at level: ms 4 with level 1 halves x.
        const int len_4 = len & ~3;
        for (int pos = 0; pos < len_4; ++pos)
        {
            const float m = ms_arr[pos];
            y[pos] = (m > thr) ? x[pos] * level * FilterDesign::rsqrt_approx(m) : x[pos];
        }
        for (int pos = len_4; pos < len; ++pos)
        {
            const float m = ms_arr[pos];
            y[pos] = (m > thr) ? x[pos] * level / std::sqrt(m) : x[pos];
        }
    }
}

void ShaperCurves::follow_bounce(ShaperState& state, float* dst, const float* src, int nbr_spl)
{
    float y = state._bounce_pos;
    float v = state._bounce_speed;
    float x_prev = state._bounce_prev_x;
    const float gravity = state._bounce_gravity;
    const float rise_limit = state._bounce_rise_limit;
    const float headroom = state._bounce_headroom;
    const float blend = state._bounce_blend;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = src[pos];
        y += v;
        float cap = rise_limit;
        // Input above the ball pushes it onto the input. A ball more than headroom above the input
        // is pulled down to x + headroom. Between contacts the ball moves on its speed and gravity
        // alone.
        const bool pushed = (x > y);
        const bool pulled = (!pushed && y > x + headroom);
        if (pushed || pulled)
        {
            y = pushed ? x : x + headroom;
            const float e = x - x_prev;
            // On contact, the speed takes the input slope e plus blend times the slope's change,
            // and the cap keeps it no faster than max(rise_limit, e). With blend 0.5, e 0.1 and v
            // 0.02, v becomes 0.14, then min(0.1, 0.14 - gravity) gives 0.1.
            v = e + blend * (e - v);
            cap = std::max(rise_limit, e);
        }
        v = std::min(cap, v - gravity);
        x_prev = x;
        dst[pos] = y;
    }
    state._bounce_pos = y;
    state._bounce_speed = v;
    state._bounce_prev_x = x_prev;
}

} // namespace common
} // namespace pi
} // namespace mfx
