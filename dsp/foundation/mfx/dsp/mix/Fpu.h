/*
 * Declares a library of block kernels with no state. Every member of Fpu is a static function that
 * takes raw float buffer pointers, a sample count and, depending on the variant, a gain, a gain
 * pair, a crossfade value or StereoLevel matrices. There is no instance and no data member, so
 * calls share nothing and may come in any order from any code that owns the buffers it passes.
 * Across the families the writable buffers come first as non-const pointers, then read-only
 * sources as const pointers, then nbr_spl, then counts and gain-like arguments. StereoLevel is
 * used only by the matrix variants.
 */
#pragma once

#include "mfx/dsp/StereoLevel.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

// Scalar block kernels on float buffers. Names read operation_shape_gain:
// 1/2 planar channels, 2i/4i/ni interleaved frames, _v constant gain,
// _vlr linear ramp from g0 heading for g1(g1 itself never applied),
// _vlrauto the _v form when g1 == g0 exactly, else the _vlr form.
// A destination may be the very buffer of a source of the same layout.
class Fpu
{
public:
    // The scale_ family has no source pointer at all, only writable buffers. In the two-buffer
    // forms, data_1 and data_2 are driven by the single set of gain arguments.
    static void scale_1_v(float* data, int nbr_spl, float vol);
    // Ramp arguments are ordered start then end (s_ before e_), as in every other _vlr declaration
    // here.
    static void scale_1_vlr(float* data, int nbr_spl, float s_vol, float e_vol);
    static void scale_1_vlrauto(float* data, int nbr_spl, float s_vol, float e_vol);
    static void scale_2_v(float* data_1, float* data_2, int nbr_spl, float vol);
    static void scale_2_vlr(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol);
    static void scale_2_vlrauto(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol);

    // out is the only writable pointer and in is const, so the source is never written through
    // this call.
    static void copy_1_1(float* out, const float* in, int nbr_spl);
    static void copy_1_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void copy_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    // Each destination has its own pointer, but there is only one vol or ramp pair, so both
    // outputs get the same gain.
    static void copy_1_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void copy_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol);
    static void copy_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    // Two sources feed one destination here. Compare copy_xfade_2_1 below, which takes a crossfade
    // position instead of a gain.
    static void copy_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void copy_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void copy_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl);
    static void copy_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void copy_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);

    // Unlike copy_1_2_v, the spread forms carry one gain argument per output channel.
    static void copy_spread_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol_l, float vol_r);
    // The ramp arguments are grouped by time, not by channel: both start gains (left, right) come
    // first, then both end gains. Passing them as s_l, e_l, s_r, e_r still compiles, because all
    // four are plain floats, and silently swaps values.
    static void copy_spread_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r);
    static void copy_spread_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r);

    // xf is a single scalar. The ramped forms take s_xf and e_xf in the same start-then-end order
    // as the gains.
    static void copy_xfade_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float xf);
    static void copy_xfade_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf);
    static void copy_xfade_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf);
    // Here the crossfade is a third const buffer rather than a scalar, so it can change per
    // sample. It sits before nbr_spl and has no _v or _vlr variant.
    static void copy_xfade_3_1(float* out, const float* in_1, const float* in_2, const float* xf, int nbr_spl);

    // The matrix forms take StereoLevel by const reference, so the caller's object is only read.
    // The ramped forms need two complete matrices, a start and an end.
    static void copy_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat);
    static void copy_mat_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat);
    static void copy_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat);

    // From here on, out is a single buffer that receives both channels, while the sources stay
    // planar.
    static void copy_1_2i(float* out, const float* in, int nbr_spl);
    static void copy_1_2i_v(float* out, const float* in, int nbr_spl, float vol);
    static void copy_1_2i_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_1_2i_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void copy_2_2i_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void copy_2_2i_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_2i_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    // copy_4_4i takes four separate const sources and has no gain variants.
    static void copy_4_4i(float* out, const float* in_1, const float* in_2, const float* in_3, const float* in_4, int nbr_spl);
    // copy_2_4i2 reads two planar sources into one buffer and takes no gain.
    static void copy_2_4i2(float* out, const float* in_1, const float* in_2, int nbr_spl);
    // nbr_chn comes after nbr_spl, so the channel width is chosen at run time rather than fixed in
    // the function name.
    static void copy_1_ni1(float* out, const float* in, int nbr_spl, int nbr_chn);

    // This is the reverse direction: the single const source holds the frames and the outputs are
    // separate planar buffers.
    static void copy_2i_1(float* out, const float* in, int nbr_spl);
    static void copy_2i_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void copy_2i_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_2i_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void copy_2i_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol);
    static void copy_2i_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_2i_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    // Neither four-channel reader below takes a gain. copy_4i_1 writes one output and copy_4i_4
    // writes four.
    static void copy_4i_1(float* out, const float* in, int nbr_spl);
    static void copy_4i_4(float* out_1, float* out_2, float* out_3, float* out_4, const float* in, int nbr_spl);
    static void copy_4i2_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void copy_ni1_1(float* out, const float* in, int nbr_spl, int nbr_chn);
    // This function takes three channel counts, in the order output width, input width,
    // nbr_chn_copy. Because they are adjacent ints of the same type, a swapped argument is not
    // caught by the compiler.
    static void copy_nip_mip(float* out, const float* in, int nbr_spl, int nbr_chn_out, int nbr_chn_in, int nbr_chn_copy);

    // Each mix_ declaration has a copy_ counterpart with identical parameters, constness and gain
    // arguments, so only the name selects between them. The xfade, four-channel, 1_ni1 and nip_mip
    // forms exist only as copy_.
    static void mix_1_1(float* out, const float* in, int nbr_spl);
    static void mix_1_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void mix_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_1_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void mix_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol);
    static void mix_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void mix_2_1_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void mix_2_1_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl);
    static void mix_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void mix_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);

    // As with the copy spread forms, the ramp arguments come as start left, start right, end left,
    // end right.
    static void mix_spread_1_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol_l, float vol_r);
    static void mix_spread_1_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r);
    static void mix_spread_1_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol_l, float s_vol_r, float e_vol_l, float e_vol_r);

    // These take the same StereoLevel arguments, by const reference, as copy_mat_2_2.
    static void mix_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat);
    static void mix_mat_2_2_vlr(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat);
    static void mix_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat);

    static void mix_1_2i(float* out, const float* in, int nbr_spl);
    static void mix_1_2i_v(float* out, const float* in, int nbr_spl, float vol);
    static void mix_1_2i_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_1_2i_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void mix_2_2i_v(float* out, const float* in_1, const float* in_2, int nbr_spl, float vol);
    static void mix_2_2i_vlr(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_2i_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);

    static void mix_2i_1(float* out, const float* in, int nbr_spl);
    static void mix_2i_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void mix_2i_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2i_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void mix_2i_2_v(float* out_1, float* out_2, const float* in, int nbr_spl, float vol);
    static void mix_2i_2_vlr(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2i_2_vlrauto(float* out_1, float* out_2, const float* in, int nbr_spl, float s_vol, float e_vol);
    // Among the functions whose width is set by a runtime nbr_chn, only the ni1_1 shape has a mix_
    // form.
    static void mix_ni1_1(float* out, const float* in, int nbr_spl, int nbr_chn);

    // mult_1_1 is the only multiply with two const sources and a separate output. The ip forms
    // pass one source per writable buffer.
    static void mult_1_1(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void mult_ip_1_1(float* out, const float* in, int nbr_spl);
    static void mult_ip_1_2(float* out_1, float* out_2, const float* in, int nbr_spl);
    static void mult_ip_2_2(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl);

    // clear and fill take one writable buffer and no source. fill_lr and fill_lrauto reuse the
    // start/end convention, with s_val and e_val in place of gains.
    static void clear(float* data, int nbr_spl);
    // clear_len and skip_len follow nbr_spl as two adjacent ints, so their order must be kept by
    // callers.
    static void clear_nim(float* data, int nbr_spl, int clear_len, int skip_len);
    static void fill(float* data, int nbr_spl, float val);
    static void fill_lr(float* data, int nbr_spl, float s_val, float e_val);
    static void fill_lrauto(float* data, int nbr_spl, float s_val, float e_val);
    // add_cst_1_2 takes one val for both buffers; there is no per-channel value.
    static void add_cst_1_1(float* data, int nbr_spl, float val);
    static void add_cst_1_2(float* data_1, float* data_2, int nbr_spl, float val);
    // Both linop forms take the multiplier before the added constant. The _1_1 form writes to out
    // from a const in, while the ip form has only the writable data pointer.
    static void linop_cst_1_1(float* out, const float* in, int nbr_spl, float mul_val, float add_val);
    static void linop_cst_ip_1(float* data, int nbr_spl, float mul_val, float add_val);
    // No source, gain or other input is passed and the class holds no state, so the result can
    // depend only on the current contents of the two buffers.
    static void add_sub_ip_2_2(float* data_1, float* data_2, int nbr_spl);

    // Sources arrive as an array of pointers, with nbr_chn passed alongside. const float* const*
    // means neither the pointer entries nor the samples they point to can be changed through this
    // argument.
    static void sum_square_n_1(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val);
    // This has the same parameters as sum_square_n_1 plus a trailing vol. This function has no
    // ramped form.
    static void sum_square_n_1_v(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val, float vol);
};

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
