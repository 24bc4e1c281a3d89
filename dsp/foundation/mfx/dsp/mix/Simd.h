/*
 * Declares stateless static SSE kernels that scale buffers in place, copy or sum into outputs, add
 * onto outputs, clear, form sum and difference, and sum squares. Names ending in v take one fixed
 * gain or matrix. Names ending in vlr ramp from the s_ value to the e_ value across the block.
 * Names ending in vlrauto take the flat path when both ends match. An i in a name such as 2i marks
 * an interleaved stereo buffer.
 */
#pragma once

#include "mfx/dsp/StereoLevel.h"

namespace mfx
{
namespace dsp
{
namespace mix
{

// SSE versions of 25 kernels of Fpu, same names and results. VD and VS are
// the alignment policies (fstb::DataAlign) of destinations and sources.
// Groups of four samples run in vector lanes, the rest one by one.
template <class VD, class VS>
class Simd
{
public:
    static void scale_1_v(float* data, int nbr_spl, float vol);
    static void scale_1_vlr(float* data, int nbr_spl, float s_vol, float e_vol);
    static void scale_1_vlrauto(float* data, int nbr_spl, float s_vol, float e_vol);
    static void scale_2_v(float* data_1, float* data_2, int nbr_spl, float vol);
    static void scale_2_vlr(float* data_1, float* data_2, int nbr_spl, float s_vol, float e_vol);

    static void copy_1_1(float* out, const float* in, int nbr_spl);
    static void copy_1_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void copy_1_1_vlr(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void copy_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void copy_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, float s_vol, float e_vol);
    static void copy_xfade_2_1_vlrauto(float* out, const float* in_1, const float* in_2, int nbr_spl, float s_xf, float e_xf);
    // s_mat applies at sample 0, and each of its four coefficients ramps separately towards e_mat.
    static void copy_mat_2_2_vlrauto(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& s_mat, const StereoLevel& e_mat);
    static void copy_2_2i(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void copy_2i_1(float* out, const float* in, int nbr_spl);
    static void copy_2i_2(float* out_1, float* out_2, const float* in, int nbr_spl);

    static void mix_1_1(float* out, const float* in, int nbr_spl);
    static void mix_1_1_v(float* out, const float* in, int nbr_spl, float vol);
    static void mix_1_1_vlrauto(float* out, const float* in, int nbr_spl, float s_vol, float e_vol);
    static void mix_2_1(float* out, const float* in_1, const float* in_2, int nbr_spl);
    static void mix_mat_2_2_v(float* out_1, float* out_2, const float* in_1, const float* in_2, int nbr_spl, const StereoLevel& mat);

    static void clear(float* data, int nbr_spl);
    // Works in place: data_1 becomes the sum of the two buffers and data_2 their difference.
    static void add_sub_ip_2_2(float* data_1, float* data_2, int nbr_spl);

    // At most MAX_NBR_CHN channels.
    static void sum_square_n_1(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val);
    // vol multiplies init_val together with the sum of the squares.
    static void sum_square_n_1_v(float* out, const float* const* src_ptr_arr, int nbr_spl, int nbr_chn, float init_val, float vol);

    // Length of the per-call pointer array used by both sum of squares kernels.
    static constexpr int MAX_NBR_CHN = 64;
};

}  // namespace mix
}  // namespace dsp
}  // namespace mfx
