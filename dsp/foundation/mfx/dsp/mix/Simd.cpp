/*
 * Implements the SSE mixing kernels as member templates of Simd, each working on blocks of nbr_spl
 * float samples. Most kernels build a vector lambda for whole groups of four samples and a scalar
 * lambda for the leftovers, then hand both to run_const (fixed gain) or run_ramp (changing gain).
 * Some run their own group loop instead and pass the last 0 to 3 samples, with every pointer moved
 * forward, to the matching Fpu kernel. Ramped gains come from VecRamp, which holds four per-sample
 * gains in one register and steps them one group at a time. Several fixed-gain kernels treat a
 * gain of exactly 0 or 1 as a special case and clear, copy or skip the work.
 */
#include "mfx/dsp/mix/Simd.h"

#include "fstb/DataAlign.h"
#include "fstb/ToolsSimd.h"
#include "mfx/dsp/mix/Fpu.h"

#include <cassert>
#include <cstring>
#include <xmmintrin.h>

namespace mfx
{
namespace dsp
{
namespace mix
{

namespace
{

// Four lanes of a ramp from s towards e: lane j of group k holds the gain of
// sample 4k + j. q is 4 / n, the fraction of the ramp one group covers.
class VecRamp
{
public:
    VecRamp(float s_val, float e_val, float q)
    {
        // Gain change over one group of four samples: (e_val - s_val) * 4 / n.
        const float grp_step = (e_val - s_val) * q;
        // _mm_set_ps takes the highest lane first, so lane 0 gets s_val and lane 3 gets s_val plus
        // three quarters of a group step. Example: s_val 0, e_val 1, n 8 gives q 0.5, grp_step 0.5
        // and lanes 0, 0.125, 0.25, 0.375.
        _val = _mm_set_ps(s_val + grp_step * 0.75f, s_val + grp_step * 0.5f,
                          s_val + grp_step * 0.25f, s_val + grp_step * 0.0f);
        _step = _mm_set1_ps(grp_step);
    }
    __m128 get() const { return _val; }
    // Moves all four lanes one group forward; in the example the lanes then hold 0.5, 0.625, 0.75
    // and 0.875.
    void advance() { _val = _mm_add_ps(_val, _step); }
    // Lowest lane. After advance() it is the gain for the first sample of the next group that has
    // not been processed yet.
    float lane_0() const { return _mm_cvtss_f32(_val); }

private:
    __m128 _val;
    __m128 _step;
};

// Returns q for VecRamp. For counts up to INV_TABLE_LEN it reads the ToolsSimd table; for larger
// counts it computes 4 / nbr_spl.
float get_step_factor(int nbr_spl)
{
    return (nbr_spl <= fstb::ToolsSimd::INV_TABLE_LEN)
        ? fstb::ToolsSimd::_inv_table_4[nbr_spl]
        : 4.0f / float(nbr_spl);
}

// Ramped kernel body: vec_fnc(pos, gains) for the groups of four, then
// spl_fnc(pos, gain) for the remaining samples, whose ramp restarts from
// where the groups left it and heads again for e_val.
template <typename FV, typename FS>
void run_ramp(int nbr_spl, float s_val, float e_val, FV vec_fnc, FS spl_fnc)
{
    // Largest multiple of four that is not above nbr_spl, e.g. 6 gives 4. These samples take the
    // vector path.
    const int len_vec = nbr_spl & ~3;
    VecRamp gain(s_val, e_val, get_step_factor(nbr_spl));
    for (int pos = 0; pos < len_vec; pos += 4)
    {
        vec_fnc(pos, gain.get());
        gain.advance();
    }

    const int len_rem = nbr_spl - len_vec;
    if (len_rem > 0)
    {
        // Example: n 6, s_val 0, e_val 1. The group covers samples 0 to 3 with gains 0 to 0.5, and
        // lane_0 is then 2/3. The step is (1 - 2/3) / 2 = 1/6, so samples 4 and 5 get 2/3 and 5/6.
        // With fewer than four samples no group ran, so the tail starts at s_val.
        float val = (len_vec == 0) ? s_val : gain.lane_0();
        // A single leftover sample keeps val. For two or more, the step spreads the remaining
        // distance over len_rem samples, so the last sample stops one step short of e_val.
        const float step = (len_rem >= 2) ? (e_val - val) / float(len_rem) : 0.0f;
        for (int pos = len_vec; pos < nbr_spl; ++pos)
        {
            spl_fnc(pos, val);
            val += step;
        }
    }
}

// Constant kernel body: groups of four, then one by one.
template <typename FV, typename FS>
void run_const(int nbr_spl, FV vec_fnc, FS spl_fnc)
{
    // Samples below len_vec go four at a time; the second loop handles the last 0 to 3.
    const int len_vec = nbr_spl & ~3;
    for (int pos = 0; pos < len_vec; pos += 4)
    {
        vec_fnc(pos);
    }
    for (int pos = len_vec; pos < nbr_spl; ++pos)
    {
        spl_fnc(pos);
    }
}

// Bulk zeroing (the C library writes whole cache lines at once).
void clear_bulk(float* data, int nbr_spl)
{
    // Skipping counts of zero or below keeps a negative nbr_spl from becoming a huge size_t
    // length.
    if (nbr_spl > 0)
    {
        std::memset(data, 0, size_t(nbr_spl) * sizeof(*data));
    }
}

}  // namespace

// Scale ----------------------------------------------------------------------

template <class VD, class VS>
void Simd<VD, VS>::scale_1_v(float* data, int nbr_spl, float vol)
{
    // A volume of exactly zero writes zeros instead of multiplying, so NaN or infinite samples
    // also end up 0. A volume of exactly 1 leaves the buffer untouched.
    if (vol == 0)
    {
        clear_bulk(data, nbr_spl);
    }
    else if (vol != 1)
    {
        const __m128 g = _mm_set1_ps(vol);
        run_const(nbr_spl,
            [=](int pos) { VD::store_f32(data + pos, _mm_mul_ps(VD::load_f32(data + pos), g)); },
            [=](int pos) { data[pos] *= vol; });
    }
}

template <class VD, class VS>
void Simd<VD, VS>::scale_1_vlr(float* data, int nbr_spl, float s_vol, float e_vol)
{
    // This kernel has no 0 or 1 shortcut: every sample is multiplied, even when both volumes are
    // equal. scale_1_vlrauto is the kernel that sends the equal case to scale_1_v.
    run_ramp(nbr_spl, s_vol, e_vol,
        [=](int pos, __m128 g) { VD::store_f32(data + pos, _mm_mul_ps(VD::load_f32(data + pos), g)); },
        [=](int pos, float g) { data[pos] *= g; });
}

template <class VD, class VS>
void Simd<VD, VS>::scale_1_vlrauto(float* data, int nbr_spl, float s_vol, float e_vol)
{
    // Equal ends mean a flat gain, which gets the 0 and 1 shortcuts of scale_1_v.
    if (e_vol == s_vol)
    {
        scale_1_v(data, nbr_spl, s_vol);
    }
    else
    {
        scale_1_vlr(data, nbr_spl, s_vol, e_vol);
    }
}

template <class VD, class VS>
void Simd<VD, VS>::scale_2_v(float* data_1, float* data_2, int nbr_spl, float vol)
{
    // Each channel gets its own pass, with its own 0 and 1 shortcuts.
    scale_1_v(data_1, nbr_spl, vol);
    scale_1_v(data_2, nbr_spl, vol);
}

template <class VD, class VS>
void Simd<VD, VS>::scale_2_vlr(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol)
{
    // One ramp drives both channels, so sample pos of each channel gets the same gain.
    run_ramp(nbr_spl, s_vol, e_vol,
        [=](int pos, __m128 g) {
            VD::store_f32(data_1 + pos, _mm_mul_ps(VD::load_f32(data_1 + pos), g));
            VD::store_f32(data_2 + pos, _mm_mul_ps(VD::load_f32(data_2 + pos), g));
        },
        [=](int pos, float g) {
            data_1[pos] *= g;
            data_2[pos] *= g;
        });
}

// Copy -----------------------------------------------------------------------

template <class VD, class VS>
void Simd<VD, VS>::copy_1_1(float* out, const float* in, int nbr_spl)
{
    Fpu::copy_1_1(out, in, nbr_spl);
}

template <class VD, class VS>
void Simd<VD, VS>::copy_1_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    // A zero volume clears out without reading in. A volume of 1 copies through Fpu::copy_1_1. Any
    // other volume multiplies.
    if (vol == 0)
    {
        clear_bulk(out, nbr_spl);
    }
    else if (vol == 1)
    {
        Fpu::copy_1_1(out, in, nbr_spl);
    }
    else
    {
        const __m128 g = _mm_set1_ps(vol);
        // in is read through VS and out is written through VD, so each buffer follows its own
        // alignment policy.
        run_const(nbr_spl,
            [=](int pos) { VD::store_f32(out + pos, _mm_mul_ps(VS::load_f32(in + pos), g)); },
            [=](int pos) { out[pos] = in[pos] * vol; });
    }
}

template <class VD, class VS>
void Simd<VD, VS>::copy_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    run_ramp(nbr_spl, s_vol, e_vol,
        [=](int pos, __m128 g) { VD::store_f32(out + pos, _mm_mul_ps(VS::load_f32(in + pos), g)); },
        [=](int pos, float g) { out[pos] = in[pos] * g; });
}

template <class VD, class VS>
void Simd<VD, VS>::copy_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    // A flat gain goes to copy_1_1_v and its 0 and 1 shortcuts. A real ramp always multiplies.
    if (e_vol == s_vol)
    {
        copy_1_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        copy_1_1_vlr(out, in, nbr_spl, s_vol, e_vol);
    }
}

template <class VD, class VS>
void Simd<VD, VS>::copy_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    // Sums the two inputs sample by sample with no scaling, e.g. 0.25 and 0.5 give 0.75.
    run_const(nbr_spl,
        [=](int pos) {
            VD::store_f32(out + pos, _mm_add_ps(VS::load_f32(in_1 + pos), VS::load_f32(in_2 + pos)));
        },
        [=](int pos) { out[pos] = in_1[pos] + in_2[pos]; });
}

template <class VD, class VS>
void Simd<VD, VS>::copy_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol)
{
    // The ramp branch is tested first, so the 0 and 1 shortcuts below only ever see a flat gain.
    if (e_vol != s_vol)
    {
        run_ramp(nbr_spl, s_vol, e_vol,
            [=](int pos, __m128 g) {
                // Both inputs are loaded before either output is stored. Within this lambda, an
                // output may therefore be the same buffer as either input.
                const __m128 x_1 = VS::load_f32(in_1 + pos);
                const __m128 x_2 = VS::load_f32(in_2 + pos);
                VD::store_f32(out_1 + pos, _mm_mul_ps(x_1, g));
                VD::store_f32(out_2 + pos, _mm_mul_ps(x_2, g));
            },
            [=](int pos, float g) {
                // Same read-before-write order as the vector lambda.
                const float x_1 = in_1[pos];
                const float x_2 = in_2[pos];
                out_1[pos] = x_1 * g;
                out_2[pos] = x_2 * g;
            });
    }
    else if (s_vol == 0)
    {
        // A zero gain clears both outputs without reading the inputs.
        clear_bulk(out_1, nbr_spl);
        clear_bulk(out_2, nbr_spl);
    }
    else if (s_vol == 1)
    {
        Fpu::copy_2_2(out_1, out_2, in_1, in_2, nbr_spl);
    }
    else
    {
        // Loop over whole groups. The 0 to 3 leftover samples go to Fpu::copy_2_2_v, with every
        // pointer moved past the part already done.
        const int len_vec = nbr_spl & ~3;
        const __m128 g = _mm_set1_ps(s_vol);
        for (int pos = 0; pos < len_vec; pos += 4)
        {
            const __m128 x_1 = VS::load_f32(in_1 + pos);
            const __m128 x_2 = VS::load_f32(in_2 + pos);
            VD::store_f32(out_1 + pos, _mm_mul_ps(x_1, g));
            VD::store_f32(out_2 + pos, _mm_mul_ps(x_2, g));
        }
        Fpu::copy_2_2_v(out_1 + len_vec, out_2 + len_vec, in_1 + len_vec, in_2 + len_vec,
                        nbr_spl - len_vec, s_vol);
    }
}

template <class VD, class VS>
void Simd<VD, VS>::copy_xfade_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf)
{
    // Linear crossfade y = x_1 + (x_2 - x_1) * xf: xf 0 gives in_1 and xf 1 gives in_2. Example:
    // x_1 2, x_2 6, xf 0.25 gives 3.
    const auto xfade_vec = [=](int pos, __m128 xf) {
        const __m128 x_1 = VS::load_f32(in_1 + pos);
        const __m128 x_2 = VS::load_f32(in_2 + pos);
        VD::store_f32(out + pos, _mm_add_ps(x_1, _mm_mul_ps(_mm_sub_ps(x_2, x_1), xf)));
    };
    const auto xfade_spl = [=](int pos, float xf) {
        const float x_1 = in_1[pos];
        out[pos] = x_1 + (in_2[pos] - x_1) * xf;
    };

    // A flat crossfade reuses both lambdas with the fixed value. There are no 0 or 1 shortcuts, so
    // both inputs are always read.
    if (e_xf == s_xf)
    {
        const __m128 xf = _mm_set1_ps(s_xf);
        run_const(nbr_spl,
            [=](int pos) { xfade_vec(pos, xf); },
            [=](int pos) { xfade_spl(pos, s_xf); });
    }
    else
    {
        // run_ramp calls xfade_vec with four per-sample fractions and xfade_spl with a scalar
        // fraction.
        run_ramp(nbr_spl, s_xf, e_xf, xfade_vec, xfade_spl);
    }
}

template <class VD, class VS>
void Simd<VD, VS>::copy_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat)
{
    const int len_vec = nbr_spl & ~3;
    // Matrix mix: out_1 = in_1 * l2l + in_2 * r2l and out_2 = in_1 * l2r + in_2 * r2r. With l2l
    // and r2r at 1 and the others at 0 it is a plain copy; with l2r and r2l at 1 and the others at
    // 0 it swaps the channels.
    const auto mat_vec = [=](int pos, __m128 l2l, __m128 l2r, __m128 r2l, __m128 r2r) {
        const __m128 x_1 = VS::load_f32(in_1 + pos);
        const __m128 x_2 = VS::load_f32(in_2 + pos);
        VD::store_f32(out_1 + pos, _mm_add_ps(_mm_mul_ps(x_1, l2l), _mm_mul_ps(x_2, r2l)));
        VD::store_f32(out_2 + pos, _mm_add_ps(_mm_mul_ps(x_1, l2r), _mm_mul_ps(x_2, r2r)));
    };
    const auto mat_spl = [=](int pos, const StereoLevel& mat) {
        const float x_1 = in_1[pos];
        const float x_2 = in_2[pos];
        out_1[pos] = x_1 * mat._l2l + x_2 * mat._r2l;
        out_2[pos] = x_1 * mat._l2r + x_2 * mat._r2r;
    };

    // The ramped path runs only when at least one of the four coefficients differs between s_mat
    // and e_mat.
    const bool same_flag =
           e_mat._l2l == s_mat._l2l && e_mat._l2r == s_mat._l2r
        && e_mat._r2l == s_mat._r2l && e_mat._r2r == s_mat._r2r;
    if (same_flag)
    {
        const __m128 l2l = _mm_set1_ps(s_mat._l2l);
        const __m128 l2r = _mm_set1_ps(s_mat._l2r);
        const __m128 r2l = _mm_set1_ps(s_mat._r2l);
        const __m128 r2r = _mm_set1_ps(s_mat._r2r);
        for (int pos = 0; pos < len_vec; pos += 4)
        {
            mat_vec(pos, l2l, l2r, r2l, r2r);
        }
        for (int pos = len_vec; pos < nbr_spl; ++pos)
        {
            mat_spl(pos, s_mat);
        }
        return;
    }

    // Four separate ramps, one per coefficient, all built with the same q = 4 / n and advanced
    // once per group.
    const float q = 4.0f / float(nbr_spl);
    VecRamp l2l(s_mat._l2l, e_mat._l2l, q);
    VecRamp l2r(s_mat._l2r, e_mat._l2r, q);
    VecRamp r2l(s_mat._r2l, e_mat._r2l, q);
    VecRamp r2r(s_mat._r2r, e_mat._r2r, q);
    for (int pos = 0; pos < len_vec; pos += 4)
    {
        mat_vec(pos, l2l.get(), l2r.get(), r2l.get(), r2r.get());
        l2l.advance();
        l2r.advance();
        r2l.advance();
        r2r.advance();
    }

    const int len_rem = nbr_spl - len_vec;
    if (len_rem > 0)
    {
        // The tail starts from s_mat when no group ran, and otherwise from each ramp's lane 0,
        // which holds the coefficients for sample len_vec. As in run_ramp, each coefficient then
        // moves towards e_mat over len_rem samples.
        StereoLevel mat = s_mat;
        if (len_vec > 0)
        {
            mat = StereoLevel{ l2l.lane_0(), l2r.lane_0(), r2l.lane_0(), r2r.lane_0() };
        }
        const float inv_rem = 1.0f / float(len_rem);
        const StereoLevel step{
            (e_mat._l2l - mat._l2l) * inv_rem,
            (e_mat._l2r - mat._l2r) * inv_rem,
            (e_mat._r2l - mat._r2l) * inv_rem,
            (e_mat._r2r - mat._r2r) * inv_rem
        };
        for (int pos = len_vec; pos < nbr_spl; ++pos)
        {
            mat_spl(pos, mat);
            mat._l2l += step._l2l;
            mat._l2r += step._l2r;
            mat._r2l += step._r2l;
            mat._r2r += step._r2r;
        }
    }
}

template <class VD, class VS>
void Simd<VD, VS>::copy_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    const int len_vec = nbr_spl & ~3;
    for (int pos = 0; pos < len_vec; pos += 4)
    {
        const __m128 x_1 = VS::load_f32(in_1 + pos);
        const __m128 x_2 = VS::load_f32(in_2 + pos);
        // unpacklo gives in_1[0], in_2[0], in_1[1], in_2[1], and unpackhi gives the same pattern
        // for lanes 2 and 3. Four frames thus fill eight output floats starting at out + 2 * pos.
        VD::store_f32(out + pos * 2,     _mm_unpacklo_ps(x_1, x_2));
        VD::store_f32(out + pos * 2 + 4, _mm_unpackhi_ps(x_1, x_2));
    }
    // The interleaved output pointer moves twice as far as the input pointers.
    Fpu::copy_2_2i(out + len_vec * 2, in_1 + len_vec, in_2 + len_vec, nbr_spl - len_vec);
}

template <class VD, class VS>
void Simd<VD, VS>::copy_2i_1(float* out, const float* in, int nbr_spl)
{
    run_const(nbr_spl,
        [=](int pos) {
            // a holds L0 R0 L1 R1 and b holds L2 R2 L3 R3. Shuffle (2,0,2,0) picks the even lanes,
            // which are the left samples; shuffle (3,1,3,1) picks the odd lanes, the right
            // samples.
            const __m128 a = VS::load_f32(in + pos * 2);
            const __m128 b = VS::load_f32(in + pos * 2 + 4);
            const __m128 l = _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 r = _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
            // Left and right are summed without halving, e.g. 0.5 and 0.25 give 0.75.
            VD::store_f32(out + pos, _mm_add_ps(l, r));
        },
        [=](int pos) { out[pos] = in[pos * 2] + in[pos * 2 + 1]; });
}

template <class VD, class VS>
void Simd<VD, VS>::copy_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl)
{
    const int len_vec = nbr_spl & ~3;
    for (int pos = 0; pos < len_vec; pos += 4)
    {
        const __m128 a = VS::load_f32(in + pos * 2);
        const __m128 b = VS::load_f32(in + pos * 2 + 4);
        // Same even/odd split as copy_2i_1, but the two channels are stored separately instead of
        // summed.
        VD::store_f32(out_1 + pos, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        VD::store_f32(out_2 + pos, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    Fpu::copy_2i_2(out_1 + len_vec, out_2 + len_vec, in + len_vec * 2, nbr_spl - len_vec);
}

// Mix ------------------------------------------------------------------------

template <class VD, class VS>
void Simd<VD, VS>::mix_1_1(float* out, const float* in, int nbr_spl)
{
    // Adds in onto out; out is both read and written through VD.
    run_const(nbr_spl,
        [=](int pos) {
            VD::store_f32(out + pos, _mm_add_ps(VD::load_f32(out + pos), VS::load_f32(in + pos)));
        },
        [=](int pos) { out[pos] += in[pos]; });
}

template <class VD, class VS>
void Simd<VD, VS>::mix_1_1_v(float* out, const float* in, int nbr_spl, float vol)
{
    // A volume of 1 is plain mix_1_1. A volume of 0 leaves out unchanged and does not read in.
    if (vol == 1)
    {
        mix_1_1(out, in, nbr_spl);
    }
    else if (vol != 0)
    {
        const int len_vec = nbr_spl & ~3;
        const __m128 g = _mm_set1_ps(vol);
        for (int pos = 0; pos < len_vec; pos += 4)
        {
            const __m128 x = _mm_mul_ps(VS::load_f32(in + pos), g);
            VD::store_f32(out + pos, _mm_add_ps(VD::load_f32(out + pos), x));
        }
        // Tail of 0 to 3 samples, with the pointers moved past the vector part.
        Fpu::mix_1_1_v(out + len_vec, in + len_vec, nbr_spl - len_vec, vol);
    }
}

template <class VD, class VS>
void Simd<VD, VS>::mix_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol)
{
    if (e_vol == s_vol)
    {
        mix_1_1_v(out, in, nbr_spl, s_vol);
    }
    else
    {
        run_ramp(nbr_spl, s_vol, e_vol,
            [=](int pos, __m128 g) {
                const __m128 x = _mm_mul_ps(VS::load_f32(in + pos), g);
                VD::store_f32(out + pos, _mm_add_ps(VD::load_f32(out + pos), x));
            },
            [=](int pos, float g) { out[pos] += in[pos] * g; });
    }
}

template <class VD, class VS>
void Simd<VD, VS>::mix_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl)
{
    // Adds both inputs onto out: out[pos] becomes out[pos] + in_1[pos] + in_2[pos].
    run_const(nbr_spl,
        [=](int pos) {
            const __m128 y = _mm_add_ps(VD::load_f32(out + pos), VS::load_f32(in_1 + pos));
            VD::store_f32(out + pos, _mm_add_ps(y, VS::load_f32(in_2 + pos)));
        },
        [=](int pos) { out[pos] += in_1[pos] + in_2[pos]; });
}

template <class VD, class VS>
void Simd<VD, VS>::mix_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat)
{
    // Same matrix as copy_mat_2_2_vlrauto, but the result is added onto the outputs and the
    // coefficients stay fixed. A zero matrix still reads and writes every sample.
    const __m128 l2l = _mm_set1_ps(mat._l2l);
    const __m128 l2r = _mm_set1_ps(mat._l2r);
    const __m128 r2l = _mm_set1_ps(mat._r2l);
    const __m128 r2r = _mm_set1_ps(mat._r2r);
    run_const(nbr_spl,
        [=](int pos) {
            const __m128 x_1 = VS::load_f32(in_1 + pos);
            const __m128 x_2 = VS::load_f32(in_2 + pos);
            const __m128 y_1 = _mm_add_ps(_mm_mul_ps(x_1, l2l), _mm_mul_ps(x_2, r2l));
            const __m128 y_2 = _mm_add_ps(_mm_mul_ps(x_1, l2r), _mm_mul_ps(x_2, r2r));
            VD::store_f32(out_1 + pos, _mm_add_ps(VD::load_f32(out_1 + pos), y_1));
            VD::store_f32(out_2 + pos, _mm_add_ps(VD::load_f32(out_2 + pos), y_2));
        },
        [=](int pos) {
            const float x_1 = in_1[pos];
            const float x_2 = in_2[pos];
            out_1[pos] += x_1 * mat._l2l + x_2 * mat._r2l;
            out_2[pos] += x_1 * mat._l2r + x_2 * mat._r2r;
        });
}

// Misc -----------------------------------------------------------------------

template <class VD, class VS>
void Simd<VD, VS>::clear(float* data, int nbr_spl)
{
    // Uses the bulk memset, which does nothing when nbr_spl is zero or below.
    clear_bulk(data, nbr_spl);
}

template <class VD, class VS>
void Simd<VD, VS>::add_sub_ip_2_2(float* data_1, float* data_2, int nbr_spl)
{
    run_const(nbr_spl,
        [=](int pos) {
            // Both values are read before either store, because the results overwrite their own
            // inputs. Example: 3 and 1 become 4 and 2; a second pass gives 6 and 2, twice the
            // originals.
            const __m128 a = VD::load_f32(data_1 + pos);
            const __m128 b = VD::load_f32(data_2 + pos);
            VD::store_f32(data_1 + pos, _mm_add_ps(a, b));
            VD::store_f32(data_2 + pos, _mm_sub_ps(a, b));
        },
        [=](int pos) {
            const float a = data_1[pos];
            const float b = data_2[pos];
            data_1[pos] = a + b;
            data_2[pos] = a - b;
        });
}

namespace
{

// Sum of init and the squares of the channels, eight samples at a time, with
// the common one- and two-channel cases unrolled. Returns the samples done.
template <class VD, class VS>
int sum_square_vec(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val, __m128 vol, bool vol_flag)
{
    // Eight samples per pass, using two accumulators. Example: nbr_spl 21 gives 16 here and leaves
    // 5 for the caller's scalar tail.
    const int len_vec = nbr_spl & ~7;
    const __m128 init = _mm_set1_ps(init_val);
    for (int pos = 0; pos < len_vec; pos += 8)
    {
        // Every output starts at init_val, so init is added once per sample, not once per channel.
        __m128 sum_0 = init;
        __m128 sum_1 = init;
        const auto add_chn = [&](const float* src) {
            const __m128 x_0 = VS::load_f32(src + pos);
            const __m128 x_1 = VS::load_f32(src + pos + 4);
            sum_0 = _mm_add_ps(sum_0, _mm_mul_ps(x_0, x_0));
            sum_1 = _mm_add_ps(sum_1, _mm_mul_ps(x_1, x_1));
        };
        if (nbr_chn == 1)
        {
            add_chn(src_ptr_arr[0]);
        }
        else if (nbr_chn == 2)
        {
            add_chn(src_ptr_arr[0]);
            add_chn(src_ptr_arr[1]);
        }
        else
        {
            for (int chn = 0; chn < nbr_chn; ++chn)
            {
                add_chn(src_ptr_arr[chn]);
            }
        }
        // The volume scales the whole sum, init_val included. Example: init 1, channel samples 2
        // and 3 and vol 0.5 give (1 + 4 + 9) * 0.5 = 7.
        if (vol_flag)
        {
            sum_0 = _mm_mul_ps(sum_0, vol);
            sum_1 = _mm_mul_ps(sum_1, vol);
        }
        VD::store_f32(out + pos,     sum_0);
        VD::store_f32(out + pos + 4, sum_1);
    }
    return len_vec;
}

}  // namespace

template <class VD, class VS>
void Simd<VD, VS>::sum_square_n_1(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val)
{
    // rem_arr below is a fixed array of MAX_NBR_CHN pointers, and that size is what limits
    // nbr_chn.
    assert(nbr_chn >= 1 && nbr_chn <= MAX_NBR_CHN);
    const int done = sum_square_vec<VD, VS>(out, src_ptr_arr, nbr_spl, nbr_chn, init_val, _mm_setzero_ps(), false);
    const float* rem_arr[MAX_NBR_CHN];
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        // Each channel pointer moves past the samples the vector part has already written.
        rem_arr[chn] = src_ptr_arr[chn] + done;
    }
    Fpu::sum_square_n_1(out + done, rem_arr, nbr_spl - done, nbr_chn, init_val);
}

template <class VD, class VS>
void Simd<VD, VS>::sum_square_n_1_v(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val, float vol)
{
    assert(nbr_chn >= 1 && nbr_chn <= MAX_NBR_CHN);
    // Same split as sum_square_n_1. vol is passed as a register for the vector part and as a float
    // for the Fpu tail.
    const int done = sum_square_vec<VD, VS>(out, src_ptr_arr, nbr_spl, nbr_chn, init_val, _mm_set1_ps(vol), true);
    const float* rem_arr[MAX_NBR_CHN];
    for (int chn = 0; chn < nbr_chn; ++chn)
    {
        rem_arr[chn] = src_ptr_arr[chn] + done;
    }
    Fpu::sum_square_n_1_v(out + done, rem_arr, nbr_spl - done, nbr_chn, init_val, vol);
}

// The member templates are defined only in this file, so only this policy pair, aligned
// destinations with aligned sources, gets compiled code. Any other VD and VS pair would need its
// own explicit instantiation here.
template class Simd<fstb::DataAlign<true>, fstb::DataAlign<true>>;

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
