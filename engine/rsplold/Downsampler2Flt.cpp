/*
 * Splits the interleaved coefficients between the two all-pass paths, then runs each input pair,
 * even sample then odd, through both paths.
 */
#include "engine/rsplold/Downsampler2Flt.h"

namespace rsplold
{

Downsampler2Flt::Downsampler2Flt(const float (&coefs)[kCoefCount])
: coef_a{ coefs[0], coefs[2], coefs[4], coefs[6] }
, coef_b{ coefs[1], coefs[3], coefs[5] }
{
}

void Downsampler2Flt::clear_buffers()
{
    in_a = 0.0f;
    in_b = 0.0f;
    for (float& y : out_a)
        y = 0.0f;
    for (float& y : out_b)
        y = 0.0f;
}

void Downsampler2Flt::downsample_block(float* dest, const float* src, long count)
{
    for (long i = 0; i < count; ++i)
        dest[i] = process_pair(src[2 * i], src[2 * i + 1]);
}

float Downsampler2Flt::process_even_only(float even)
{
    return process_pair(even, 0.0f);
}

void Downsampler2Flt::flush_odd_path()
{
    constexpr float kFlush = 1e-20f;
    // Adding and then removing 1e-20 in float rounds a subnormal state to exactly 0, while values
    // far above 1e-20 pass unchanged.
    in_a = in_a + kFlush - kFlush;
    for (float& y : out_a)
        y = y + kFlush - kFlush;
}

}   // namespace rsplold
