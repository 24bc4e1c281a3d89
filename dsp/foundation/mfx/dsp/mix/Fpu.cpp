/*
 * Scalar block kernels that scale, copy, mix, multiply, fill and sum float sample buffers, either
 * planar or interleaved with a stride of 2, 4 or a given channel count. Gain variants come in
 * three forms: a constant factor, a per-sample linear ramp built by ramp or ramp_mat, and an auto
 * form that compares start and end and takes the constant form when they are exactly equal. The
 * constant forms of the planar kernels turn a gain of 0 or 1 into zero_block, copy_block or a
 * plain add. With nbr_spl at zero, no kernel writes anything.
 */
#include "mfx/dsp/mix/Fpu.h"

#include <cstring>

namespace mfx
{
namespace dsp
{
namespace mix
{

namespace
{

// Bulk copy; a buffer copied onto itself is left as it is.
void copy_block(float* out, const float* in, int nbr_spl)
{
    // out == in is skipped because there is nothing to move. memmove keeps partly overlapping
    // ranges correct. A count of zero or below never reaches the size_t conversion, where a
    // negative value would become a huge size.
    if (out != in && nbr_spl > 0)
    {
        std::memmove(out, in, size_t(nbr_spl) * sizeof(*out));
    }
}

void zero_block(float* data, int nbr_spl)
{
    // The check keeps a negative count away from size_t. All-zero bytes read back as +0.0f for
    // IEEE floats.
    if (nbr_spl > 0)
    {
        std::memset(data, 0, size_t(nbr_spl) * sizeof(*data));
    }
}

// Calls fnc(k, g) for k = 0 .. n-1 with g starting at g0 and growing by
// (g1 - g0) / n per sample, accumulated in single precision.
template <typename F>
void ramp(int nbr_spl, float s_vol, float e_vol, F fnc)
{
    // Sample k gets s_vol + k * step, so the last sample stops one step short of e_vol: s_vol 0,
    // e_vol 1 over 4 samples gives 0, 0.25, 0.5, 0.75. With nbr_spl 0 the quotient is not finite,
    // but the loop does not run.
    const float step = (e_vol - s_vol) / float(nbr_spl);
    float vol = s_vol;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        fnc(pos, vol);
        // The gain is accumulated by addition, so rounding can make it drift slightly from s_vol +
        // k * step over long blocks.
        vol += step;
    }
}

}  // namespace

// Scale ----------------------------------------------------------------------

void Fpu::scale_1_v(float* data, int nbr_spl, float vol)
{
    // A zero gain writes zeros instead of multiplying, so Inf or NaN samples are cleared too. A
    // gain of exactly 1 leaves the buffer untouched.
    if (vol == 0)
    {
        zero_block(data, nbr_spl);
    }
    else if (vol != 1)
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            data[pos] *= vol;
        }
    }
}

void Fpu::scale_1_vlr(float* data, int nbr_spl, float s_vol, float e_vol)
{
    // s_vol 1, e_vol 0 over 4 samples scales by 1, 0.75, 0.5 and 0.25.
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) { data[k] *= g; });
}

void Fpu::scale_1_vlrauto(float* data, int nbr_spl, float s_vol, float e_vol)
{
    // The comparison is exact: any difference takes the ramp path. Equal ends get the 0 and 1
    // shortcuts of scale_1_v.
    if (e_vol == s_vol)
    {
        scale_1_v(data, nbr_spl, s_vol);
    }
    else
    {
        scale_1_vlr(data, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::scale_2_v(float* data_1, float* data_2, int nbr_spl, float vol)
{
    // Each channel runs scale_1_v, so both get the 0 and 1 shortcuts.
    scale_1_v(data_1, nbr_spl, vol);
    scale_1_v(data_2, nbr_spl, vol);
}

void Fpu::scale_2_vlr(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol)
{
    // Both channels share one ramp, so each sample index gets the same gain in both.
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        data_1[k] *= g;
        data_2[k] *= g;
    });
}

void Fpu::scale_2_vlrauto(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        scale_2_v(data_1, data_2, nbr_spl, s_vol);
    }
    else
    {
        scale_2_vlr(data_1, data_2, nbr_spl, s_vol, e_vol);
    }
}

// Copy, planar ---------------------------------------------------------------

void Fpu::copy_1_1(float* out, const float* in, int nbr_spl)
{
    copy_block(out, in, nbr_spl);
}

void Fpu::copy_1_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    // Gain 0 zeroes out without reading in. Gain 1 becomes a block move, which also handles out ==
    // in.
    if (vol == 0)
    {
        zero_block(out, nbr_spl);
    }
    else if (vol == 1)
    {
        copy_block(out, in, nbr_spl);
    }
    else
    {
        // Element by element, so out may equal in.
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            out[pos] = in[pos] * vol;
        }
    }
}

void Fpu::copy_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    // Unlike copy_1_1_v, the ramp form multiplies every sample, even where the gain passes through
    // 0 or 1.
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) { out[k] = in[k] * g; });
}

void Fpu::copy_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_1_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        copy_1_1_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_1_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    // These are two independent moves. out_1 == in is allowed: that move is skipped, and in stays
    // intact for out_2.
    copy_block(out_1, in, nbr_spl);
    copy_block(out_2, in, nbr_spl);
}

void Fpu::copy_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol)
{
    if (vol == 0)
    {
        // Both outputs are cleared without reading in.
        zero_block(out_1, nbr_spl);
        zero_block(out_2, nbr_spl);
    }
    else if (vol == 1)
    {
        copy_1_2(out_1, out_2, in, nbr_spl);
    }
    else
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            // One product feeds both outputs, so they hold identical values.
            const float x = in[pos] * vol;
            out_1[pos] = x;
            out_2[pos] = x;
        }
    }
}

void Fpu::copy_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        const float x = in[k] * g;
        out_1[k] = x;
        out_2[k] = x;
    });
}

void Fpu::copy_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_1_2_v(out_1, out_2, in, nbr_spl, s_vol);
    }
    else
    {
        copy_1_2_vlr(out_1, out_2, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    // Unity-gain sum. out may equal either input, since each sample is read before it is written.
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out[pos] = in_1[pos] + in_2[pos];
    }
}

void Fpu::copy_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    if (vol == 0)
    {
        // Zero gain clears out without summing. Gain 1 falls back to the plain sum.
        zero_block(out, nbr_spl);
    }
    else if (vol == 1)
    {
        copy_2_1(out, in_1, in_2, nbr_spl);
    }
    else
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            // The inputs are summed first and scaled once, one multiply per sample.
            out[pos] = (in_1[pos] + in_2[pos]) * vol;
        }
    }
}

void Fpu::copy_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k] = (in_1[k] + in_2[k]) * g;
    });
}

void Fpu::copy_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_2_1_v(out, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        copy_2_1_vlr(out, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl)
{
    // Each move is skipped when its output already is its input.
    copy_block(out_1, in_1, nbr_spl);
    copy_block(out_2, in_2, nbr_spl);
}

void Fpu::copy_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    // Each channel goes through copy_1_1_v, so both get the 0 and 1 shortcuts with the same gain.
    copy_1_1_v(out_1, in_1, nbr_spl, vol);
    copy_1_1_v(out_2, in_2, nbr_spl, vol);
}

void Fpu::copy_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        // Both inputs are read before either output is written, so the outputs may alias the
        // inputs, even crosswise as in out_1 == in_2.
        const float x_1 = in_1[k];
        const float x_2 = in_2[k];
        out_1[k] = x_1 * g;
        out_2[k] = x_2 * g;
    });
}

void Fpu::copy_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_2_2_v(out_1, out_2, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        copy_2_2_vlr(out_1, out_2, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

// Copy, spread, crossfade, matrix --------------------------------------------

void Fpu::copy_spread_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol_l, float vol_r)
{
    // Mono to two outputs with separate left and right gains. There is no 0 or 1 shortcut here.
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        out_1[pos] = x * vol_l;
        out_2[pos] = x * vol_r;
    }
}

void Fpu::copy_spread_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r)
{
    // The reciprocal is taken once and each channel ramps on its own: s_vol_l 1, e_vol_l 0 over 4
    // samples gives left gains 1, 0.75, 0.5, 0.25, whatever the right ramp does.
    const float inv_len = 1.0f / float(nbr_spl);
    const float step_l  = (e_vol_l - s_vol_l) * inv_len;
    const float step_r  = (e_vol_r - s_vol_r) * inv_len;
    float vol_l = s_vol_l;
    float vol_r = s_vol_r;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        out_1[pos] = x * vol_l;
        out_2[pos] = x * vol_r;
        vol_l += step_l;
        vol_r += step_r;
    }
}

void Fpu::copy_spread_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r)
{
    // The constant path needs both channels flat. If either ramps, both run the ramp loop, where a
    // flat channel gets a zero step.
    if (e_vol_l == s_vol_l && e_vol_r == s_vol_r)
    {
        copy_spread_1_2_v(out_1, out_2, in, nbr_spl, s_vol_l, s_vol_r);
    }
    else
    {
        copy_spread_1_2_vlr(out_1, out_2, in, nbr_spl, s_vol_l, s_vol_r, e_vol_l, e_vol_r);
    }
}

void Fpu::copy_xfade_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float xf)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x_1 = in_1[pos];
        // Linear interpolation: xf 0 gives in_1 and xf 1 gives in_2. With in_1 2, in_2 6 and xf
        // 0.25, the output is 2 + 4 * 0.25 = 3.
        out[pos] = x_1 + (in_2[pos] - x_1) * xf;
    }
}

void Fpu::copy_xfade_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf)
{
    // Here the crossfade position is ramped, not a gain, from s_xf towards e_xf.
    ramp(nbr_spl, s_xf, e_xf, [=](int k, float xf) {
        const float x_1 = in_1[k];
        out[k] = x_1 + (in_2[k] - x_1) * xf;
    });
}

void Fpu::copy_xfade_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf)
{
    if (e_xf == s_xf)
    {
        copy_xfade_2_1_v(out, in_1, in_2, nbr_spl, s_xf);
    }
    else
    {
        copy_xfade_2_1_vlr(out, in_1, in_2, nbr_spl, s_xf, e_xf);
    }
}

void Fpu::copy_xfade_3_1(float* out, const float* in_1, const float* in_2, const float* xf, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x_1 = in_1[pos];
        // The position comes per sample from the xf buffer, which holds nbr_spl values.
        out[pos] = x_1 + (in_2[pos] - x_1) * xf[pos];
    }
}

namespace
{

bool is_same_mat(const StereoLevel& a, const StereoLevel& b)
{
    // All four coefficients are compared exactly, so any single change selects the ramp path.
    return (   a._l2l == b._l2l && a._l2r == b._l2r
            && a._r2l == b._r2l && a._r2r == b._r2r);
}

// Calls fnc(k, mat) with the four fields ramping from s_mat towards e_mat.
template <typename F>
void ramp_mat(int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat, F fnc)
{
    // Same stepping as ramp, applied to the four matrix fields at once. The last sample gets one
    // step short of e_mat.
    const float inv_len = 1.0f / float(nbr_spl);
    const StereoLevel step {
        (e_mat._l2l - s_mat._l2l) * inv_len,
        (e_mat._l2r - s_mat._l2r) * inv_len,
        (e_mat._r2l - s_mat._r2l) * inv_len,
        (e_mat._r2r - s_mat._r2r) * inv_len
    };
    StereoLevel mat = s_mat;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        fnc(pos, mat);
        mat._l2l += step._l2l;
        mat._l2r += step._l2r;
        mat._r2l += step._r2l;
        mat._r2r += step._r2r;
    }
}

}  // namespace

void Fpu::copy_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Both inputs are read before the outputs are written, so outputs may alias inputs at the
        // same index.
        const float x_1 = in_1[pos];
        const float x_2 = in_2[pos];
        // _l2l and _r2l feed out_1 from in_1 and in_2, and _l2r and _r2r feed out_2. With _l2l 1,
        // _r2l 0.5, _l2r 0, _r2r 1 and inputs 2 and 4, out_1 is 2 + 2 = 4 and out_2 is 0 + 4 = 4.
        out_1[pos] = x_1 * mat._l2l + x_2 * mat._r2l;
        out_2[pos] = x_1 * mat._l2r + x_2 * mat._r2r;
    }
}

void Fpu::copy_mat_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat)
{
    ramp_mat(nbr_spl, s_mat, e_mat, [=](int k, const StereoLevel& mat) {
        const float x_1 = in_1[k];
        const float x_2 = in_2[k];
        out_1[k] = x_1 * mat._l2l + x_2 * mat._r2l;
        out_2[k] = x_1 * mat._l2r + x_2 * mat._r2r;
    });
}

void Fpu::copy_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat)
{
    // The matrix path has no shortcut: an identity matrix still multiplies every sample.
    if (is_same_mat(s_mat, e_mat))
    {
        copy_mat_2_2_v(out_1, out_2, in_1, in_2, nbr_spl, s_mat);
    }
    else
    {
        copy_mat_2_2_vlr(out_1, out_2, in_1, in_2, nbr_spl, s_mat, e_mat);
    }
}

// Copy, to interleaved -------------------------------------------------------

void Fpu::copy_1_2i(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        // out holds 2 * nbr_spl floats, and the mono sample goes to both slots of each frame.
        out[pos * 2    ] = x;
        out[pos * 2 + 1] = x;
    }
}

void Fpu::copy_1_2i_v(float* out, const float* in, int nbr_spl, float vol)
{
    // Unlike the planar copies, the interleaved gain kernels have no 0 or 1 shortcut, so every
    // frame is multiplied.
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos] * vol;
        out[pos * 2    ] = x;
        out[pos * 2 + 1] = x;
    }
}

void Fpu::copy_1_2i_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        const float x = in[k] * g;
        out[k * 2    ] = x;
        out[k * 2 + 1] = x;
    });
}

void Fpu::copy_1_2i_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_1_2i_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        copy_1_2i_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out[pos * 2    ] = in_1[pos];
        out[pos * 2 + 1] = in_2[pos];
    }
}

void Fpu::copy_2_2i_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // One gain for both channels. The frames alternate in_1 and in_2.
        out[pos * 2    ] = in_1[pos] * vol;
        out[pos * 2 + 1] = in_2[pos] * vol;
    }
}

void Fpu::copy_2_2i_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k * 2    ] = in_1[k] * g;
        out[k * 2 + 1] = in_2[k] * g;
    });
}

void Fpu::copy_2_2i_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_2_2i_v(out, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        copy_2_2i_vlr(out, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_4_4i(float* out, const float* in_1, const float* in_2, const float* in_3, const float* in_4, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Frames of 4, so out holds 4 * nbr_spl floats.
        out[pos * 4    ] = in_1[pos];
        out[pos * 4 + 1] = in_2[pos];
        out[pos * 4 + 2] = in_3[pos];
        out[pos * 4 + 3] = in_4[pos];
    }
}

void Fpu::copy_2_4i2(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Only slots 0 and 1 of each 4-float frame are written; slots 2 and 3 keep their contents.
        out[pos * 4    ] = in_1[pos];
        out[pos * 4 + 1] = in_2[pos];
    }
}

void Fpu::copy_1_ni1(float* out, const float* in, int nbr_spl, int nbr_chn)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Stride nbr_chn. The channel is chosen by where out points inside the first frame: out +
        // 2 with 4 channels fills slot 2 of each frame.
        out[pos * nbr_chn] = in[pos];
    }
}

// Copy, from interleaved -----------------------------------------------------

void Fpu::copy_2i_1(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Each interleaved pair is summed into one sample: frames (1, 2) and (3, 5) give 3 and 8.
        out[pos] = in[pos * 2] + in[pos * 2 + 1];
    }
}

void Fpu::copy_2i_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // The pair is summed, then scaled once.
        out[pos] = (in[pos * 2] + in[pos * 2 + 1]) * vol;
    }
}

void Fpu::copy_2i_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k] = (in[k * 2] + in[k * 2 + 1]) * g;
    });
}

void Fpu::copy_2i_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_2i_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        copy_2i_1_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Splits interleaved pairs back into two planar buffers; in holds 2 * nbr_spl floats.
        out_1[pos] = in[pos * 2    ];
        out_2[pos] = in[pos * 2 + 1];
    }
}

void Fpu::copy_2i_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out_1[pos] = in[pos * 2    ] * vol;
        out_2[pos] = in[pos * 2 + 1] * vol;
    }
}

void Fpu::copy_2i_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out_1[k] = in[k * 2    ] * g;
        out_2[k] = in[k * 2 + 1] * g;
    });
}

void Fpu::copy_2i_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        copy_2i_2_v(out_1, out_2, in, nbr_spl, s_vol);
    }
    else
    {
        copy_2i_2_vlr(out_1, out_2, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::copy_4i_1(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float* frame = in + pos * 4;
        // Pairs are summed first, then the two partial sums, so the float result can differ
        // slightly from a left-to-right sum.
        out[pos] = (frame[0] + frame[1]) + (frame[2] + frame[3]);
    }
}

void Fpu::copy_4i_4(float* out_1, float* out_2, float* out_3, float* out_4, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Each 4-float frame is split across the four planar outputs.
        out_1[pos] = in[pos * 4    ];
        out_2[pos] = in[pos * 4 + 1];
        out_3[pos] = in[pos * 4 + 2];
        out_4[pos] = in[pos * 4 + 3];
    }
}

void Fpu::copy_4i2_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Reads slots 0 and 1 of each 4-float frame and ignores slots 2 and 3.
        out_1[pos] = in[pos * 4    ];
        out_2[pos] = in[pos * 4 + 1];
    }
}

void Fpu::copy_ni1_1(float* out, const float* in, int nbr_spl, int nbr_chn)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Reads one channel of an interleaved buffer. in points at that channel's slot in the
        // first frame.
        out[pos] = in[pos * nbr_chn];
    }
}

void Fpu::copy_nip_mip(float* out, const float* in, int nbr_spl, int nbr_chn_out, int nbr_chn_in, int nbr_chn_copy)
{
    // Copies the first nbr_chn_copy channels of each frame between buffers of different frame
    // widths; out slots from nbr_chn_copy on are left as they are. With out width 4, in width 2
    // and copy 2, in frame (a, b) lands in slots 0 and 1 of the out frame.
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        float*       frame_out = out + pos * nbr_chn_out;
        const float* frame_in  = in  + pos * nbr_chn_in;
        for (int chn = 0; chn < nbr_chn_copy; ++chn)
        {
            frame_out[chn] = frame_in[chn];
        }
    }
}

// Mix, planar ----------------------------------------------------------------

void Fpu::mix_1_1(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Adds into the existing content of out. With out == in this doubles the buffer.
        out[pos] += in[pos];
    }
}

void Fpu::mix_1_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    // Gain 0 returns without touching out, so Inf or NaN in in cannot reach it. Gain 1 skips the
    // multiply.
    if (vol == 1)
    {
        mix_1_1(out, in, nbr_spl);
    }
    else if (vol != 0)
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            out[pos] += in[pos] * vol;
        }
    }
}

void Fpu::mix_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) { out[k] += in[k] * g; });
}

void Fpu::mix_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_1_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        mix_1_1_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_1_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // One input sample is added to both outputs.
        const float x = in[pos];
        out_1[pos] += x;
        out_2[pos] += x;
    }
}

void Fpu::mix_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol)
{
    if (vol == 1)
    {
        mix_1_2(out_1, out_2, in, nbr_spl);
    }
    else if (vol != 0)
    {
        // One scaled product is added to both outputs.
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            const float x = in[pos] * vol;
            out_1[pos] += x;
            out_2[pos] += x;
        }
    }
}

void Fpu::mix_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        const float x = in[k] * g;
        out_1[k] += x;
        out_2[k] += x;
    });
}

void Fpu::mix_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_1_2_v(out_1, out_2, in, nbr_spl, s_vol);
    }
    else
    {
        mix_1_2_vlr(out_1, out_2, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // The sum of both inputs is added to the current value of out.
        out[pos] += in_1[pos] + in_2[pos];
    }
}

void Fpu::mix_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    if (vol == 1)
    {
        mix_2_1(out, in_1, in_2, nbr_spl);
    }
    else if (vol != 0)
    {
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            out[pos] += (in_1[pos] + in_2[pos]) * vol;
        }
    }
}

void Fpu::mix_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k] += (in_1[k] + in_2[k]) * g;
    });
}

void Fpu::mix_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_2_1_v(out, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        mix_2_1_vlr(out, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl)
{
    mix_1_1(out_1, in_1, nbr_spl);
    mix_1_1(out_2, in_2, nbr_spl);
}

void Fpu::mix_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    // Each channel takes the 0 and 1 shortcuts of mix_1_1_v with the same gain.
    mix_1_1_v(out_1, in_1, nbr_spl, vol);
    mix_1_1_v(out_2, in_2, nbr_spl, vol);
}

void Fpu::mix_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        const float x_1 = in_1[k];
        const float x_2 = in_2[k];
        out_1[k] += x_1 * g;
        out_2[k] += x_2 * g;
    });
}

void Fpu::mix_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_2_2_v(out_1, out_2, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        mix_2_2_vlr(out_1, out_2, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

// Mix, spread and matrix -----------------------------------------------------

void Fpu::mix_spread_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol_l, float vol_r)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        out_1[pos] += x * vol_l;
        out_2[pos] += x * vol_r;
    }
}

void Fpu::mix_spread_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r)
{
    // Independent ramps per channel, as in copy_spread_1_2_vlr, but the products are added to the
    // outputs.
    const float inv_len = 1.0f / float(nbr_spl);
    const float step_l  = (e_vol_l - s_vol_l) * inv_len;
    const float step_r  = (e_vol_r - s_vol_r) * inv_len;
    float vol_l = s_vol_l;
    float vol_r = s_vol_r;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        out_1[pos] += x * vol_l;
        out_2[pos] += x * vol_r;
        vol_l += step_l;
        vol_r += step_r;
    }
}

void Fpu::mix_spread_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r)
{
    // As in copy_spread_1_2_vlrauto, the constant path needs both channels flat.
    if (e_vol_l == s_vol_l && e_vol_r == s_vol_r)
    {
        mix_spread_1_2_v(out_1, out_2, in, nbr_spl, s_vol_l, s_vol_r);
    }
    else
    {
        mix_spread_1_2_vlr(out_1, out_2, in, nbr_spl, s_vol_l, s_vol_r, e_vol_l, e_vol_r);
    }
}

void Fpu::mix_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x_1 = in_1[pos];
        const float x_2 = in_2[pos];
        // Same matrix layout as copy_mat_2_2_v, added to the outputs rather than stored.
        out_1[pos] += x_1 * mat._l2l + x_2 * mat._r2l;
        out_2[pos] += x_1 * mat._l2r + x_2 * mat._r2r;
    }
}

void Fpu::mix_mat_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat)
{
    ramp_mat(nbr_spl, s_mat, e_mat, [=](int k, const StereoLevel& mat) {
        const float x_1 = in_1[k];
        const float x_2 = in_2[k];
        out_1[k] += x_1 * mat._l2l + x_2 * mat._r2l;
        out_2[k] += x_1 * mat._l2r + x_2 * mat._r2r;
    });
}

void Fpu::mix_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat)
{
    // There is no shortcut for a zero matrix, so every sample is still added.
    if (is_same_mat(s_mat, e_mat))
    {
        mix_mat_2_2_v(out_1, out_2, in_1, in_2, nbr_spl, s_mat);
    }
    else
    {
        mix_mat_2_2_vlr(out_1, out_2, in_1, in_2, nbr_spl, s_mat, e_mat);
    }
}

// Mix, to interleaved --------------------------------------------------------

void Fpu::mix_1_2i(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = in[pos];
        out[pos * 2    ] += x;
        out[pos * 2 + 1] += x;
    }
}

void Fpu::mix_1_2i_v(float* out, const float* in, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // No 0 or 1 shortcut: a zero gain still reads in, so Inf or NaN in in reaches out as NaN.
        const float x = in[pos] * vol;
        out[pos * 2    ] += x;
        out[pos * 2 + 1] += x;
    }
}

void Fpu::mix_1_2i_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        const float x = in[k] * g;
        out[k * 2    ] += x;
        out[k * 2 + 1] += x;
    });
}

void Fpu::mix_1_2i_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_1_2i_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        mix_1_2i_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Adds two planar channels into the alternating slots of the interleaved out.
        out[pos * 2    ] += in_1[pos];
        out[pos * 2 + 1] += in_2[pos];
    }
}

void Fpu::mix_2_2i_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out[pos * 2    ] += in_1[pos] * vol;
        out[pos * 2 + 1] += in_2[pos] * vol;
    }
}

void Fpu::mix_2_2i_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k * 2    ] += in_1[k] * g;
        out[k * 2 + 1] += in_2[k] * g;
    });
}

void Fpu::mix_2_2i_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_2_2i_v(out, in_1, in_2, nbr_spl, s_vol);
    }
    else
    {
        mix_2_2i_vlr(out, in_1, in_2, nbr_spl, s_vol, e_vol);
    }
}

// Mix, from interleaved ------------------------------------------------------

void Fpu::mix_2i_1(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Each interleaved pair is summed and added to one output sample.
        out[pos] += in[pos * 2] + in[pos * 2 + 1];
    }
}

void Fpu::mix_2i_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out[pos] += (in[pos * 2] + in[pos * 2 + 1]) * vol;
    }
}

void Fpu::mix_2i_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out[k] += (in[k * 2] + in[k * 2 + 1]) * g;
    });
}

void Fpu::mix_2i_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_2i_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        mix_2i_1_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Adds each interleaved pair into the two planar outputs.
        out_1[pos] += in[pos * 2    ];
        out_2[pos] += in[pos * 2 + 1];
    }
}

void Fpu::mix_2i_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        out_1[pos] += in[pos * 2    ] * vol;
        out_2[pos] += in[pos * 2 + 1] * vol;
    }
}

void Fpu::mix_2i_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    ramp(nbr_spl, s_vol, e_vol, [=](int k, float g) {
        out_1[k] += in[k * 2    ] * g;
        out_2[k] += in[k * 2 + 1] * g;
    });
}

void Fpu::mix_2i_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_2i_2_v(out_1, out_2, in, nbr_spl, s_vol);
    }
    else
    {
        mix_2i_2_vlr(out_1, out_2, in, nbr_spl, s_vol, e_vol);
    }
}

void Fpu::mix_ni1_1(float* out, const float* in, int nbr_spl, int nbr_chn)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Adds one channel of an interleaved buffer, chosen by where in points, into planar out.
        out[pos] += in[pos * nbr_chn];
    }
}

// Multiplication -------------------------------------------------------------

void Fpu::mult_1_1(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Element-wise product; out may equal either input.
        out[pos] = in_1[pos] * in_2[pos];
    }
}

void Fpu::mult_ip_1_1(float* out, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // out is scaled by in, sample by sample.
        out[pos] *= in[pos];
    }
}

void Fpu::mult_ip_1_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // One modulator sample multiplies both outputs.
        const float x = in[pos];
        out_1[pos] *= x;
        out_2[pos] *= x;
    }
}

void Fpu::mult_ip_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x_1 = in_1[pos];
        const float x_2 = in_2[pos];
        out_1[pos] *= x_1;
        out_2[pos] *= x_2;
    }
}

// Misc -----------------------------------------------------------------------

void Fpu::clear(float* data, int nbr_spl)
{
    // As with zero_block, a count of zero or below does nothing.
    zero_block(data, nbr_spl);
}

void Fpu::clear_nim(float* data, int nbr_spl, int clear_len, int skip_len)
{
    // With no gap, the cleared parts are contiguous, so one memset covers nbr_spl * clear_len
    // floats.
    if (skip_len == 0)
    {
        zero_block(data, nbr_spl * clear_len);
        return;
    }
    // Otherwise frames are clear_len + skip_len floats apart and only their first clear_len floats
    // are zeroed: clear_len 2, skip_len 2 and nbr_spl 3 zero floats 0-1, 4-5 and 8-9.
    const int frame_len = clear_len + skip_len;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        zero_block(data + pos * frame_len, clear_len);
    }
}

void Fpu::fill(float* data, int nbr_spl, float val)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        data[pos] = val;
    }
}

void Fpu::fill_lr(float* data, int nbr_spl, float s_val, float e_val)
{
    // Writes the ramp values themselves: s_val 0, e_val 1 over 4 samples gives 0, 0.25, 0.5, 0.75.
    ramp(nbr_spl, s_val, e_val, [=](int k, float v) { data[k] = v; });
}

void Fpu::fill_lrauto(float* data, int nbr_spl, float s_val, float e_val)
{
    // Equal ends fill a constant; otherwise the ramp is written.
    if (e_val == s_val)
    {
        fill(data, nbr_spl, s_val);
    }
    else
    {
        fill_lr(data, nbr_spl, s_val, e_val);
    }
}

void Fpu::add_cst_1_1(float* data, int nbr_spl, float val)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        data[pos] += val;
    }
}

void Fpu::add_cst_1_2(float* data_1, float* data_2, int nbr_spl, float val)
{
    // The same constant is added to both channels.
    add_cst_1_1(data_1, nbr_spl, val);
    add_cst_1_1(data_2, nbr_spl, val);
}

void Fpu::linop_cst_1_1(float* out, const float* in, int nbr_spl, float mul_val, float add_val)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Computes x * mul_val + add_val per sample: mul_val 2 and add_val -1 map 0.5 to 0 and 1
        // to 1.
        out[pos] = in[pos] * mul_val + add_val;
    }
}

void Fpu::linop_cst_ip_1(float* data, int nbr_spl, float mul_val, float add_val)
{
    // linop_cst_1_1 works element by element, so passing data as both input and output works.
    linop_cst_1_1(data, data, nbr_spl, mul_val, add_val);
}

void Fpu::add_sub_ip_2_2(float* data_1, float* data_2, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // Both values are read before either is written, so the pair becomes (a + b, a - b): 3 and
        // 1 give 4 and 2. A second pass gives 6 and 2, twice the originals.
        const float a = data_1[pos];
        const float b = data_2[pos];
        data_1[pos] = a + b;
        data_2[pos] = a - b;
    }
}

void Fpu::sum_square_n_1(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // init_val seeds each sum, so nbr_chn 0 yields init_val. Channels at 3 and 4 with init_val
        // 0 give 25.
        float sum = init_val;
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            const float x = src_ptr_arr[chn] [pos];
            // Every channel pointer is read at the same sample index. src_ptr_arr holds nbr_chn
            // pointers with nbr_spl samples each.
            sum += x * x;
        }
        out[pos] = sum;
    }
}

void Fpu::sum_square_n_1_v(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val, float vol)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        float sum = init_val;
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            const float x = src_ptr_arr[chn] [pos];
            sum += x * x;
        }
        // vol scales the whole sum, init_val included: init_val 1, channels 3 and 4 and vol 0.5
        // give 13.
        out[pos] = sum * vol;
    }
}

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
