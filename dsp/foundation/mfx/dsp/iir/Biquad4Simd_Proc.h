#pragma once

#include "mfx/dsp/iir/Biquad4SimdData.h"

#include <emmintrin.h>
#include <xmmintrin.h>

namespace mfx
{
namespace dsp
{
namespace iir
{

// Processing kernels of four biquads held in one Biquad4SimdData. VD, VS
// and VP are the alignment policies of destination, source and data; ST
// steps the coefficients, LD loads them.
template <class VD, class VS, class VP, class ST, class LD>
class Biquad4Simd_Proc
{
public:
    // The four sections in cascade, computed in parallel lanes: lane k
    // works on the sample k steps older than lane 0, so each output lags
    // its input by 4 samples.
    static void process_block_serial_latency(Biquad4SimdData& data, float* dst, const float* src, int nbr_spl, const __m128* inc_b, const __m128* inc_a);

    // Writes the 4 outputs still owed after the latency form, leaving every
    // lane up to date, as the immediate form needs.
    static void process_block_serial_immediate_post(Biquad4SimdData& data, float* dst, const __m128* inc_b, const __m128* inc_a);

    // Two channels through two sections each. src and dst hold interleaved
    // pairs, nbr_spl counts pairs. Lanes 0-1 are the first sections, lanes
    // 2-3 the second ones, one sample later.
    static void process_block_2x2_latency(Biquad4SimdData& data, float* dst, const float* src, int nbr_spl, const __m128* inc_b, const __m128* inc_a);

    // Scalar access to the lanes, for the block edges of the immediate form.
    class LaneMem
    {
    public:
        float _x1;
        float _x2;
        float _y1;
        float _y2;
    };
    static void read_lanes(const Biquad4SimdData& data, LaneMem lane_arr[4]);
    static void write_lanes(Biquad4SimdData& data, const LaneMem lane_arr[4]);
    static float step_lane(const Biquad4SimdData& data, int lane, LaneMem& mem, float x);

private:
    static __m128 compute(__m128 x, __m128 x1, __m128 x2, __m128 y1, __m128 y2,
                          __m128 b0, __m128 b1, __m128 b2, __m128 a1, __m128 a2)
    {
        const __m128 fwd = _mm_add_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)), _mm_mul_ps(b2, x2));
        const __m128 fdb = _mm_add_ps(_mm_mul_ps(a1, y1), _mm_mul_ps(a2, y2));
        return _mm_sub_ps(fwd, fdb);
    }
};

template <class VD, class VS, class VP, class ST, class LD>
void Biquad4Simd_Proc<VD, VS, VP, ST, LD>::process_block_serial_latency(Biquad4SimdData& data, float* dst, const float* src, int nbr_spl, const __m128* inc_b, const __m128* inc_a)
{
    __m128 b0, b1, b2, a1, a2;
    LD::load_z_eq(data, b0, b1, b2, a1, a2);
    const int p = data._mem_pos;
    __m128 x1 = VP::load_f32(data._mem_x[p]);
    __m128 x2 = VP::load_f32(data._mem_x[1 - p]);
    __m128 y1 = VP::load_f32(data._mem_y[p]);
    __m128 y2 = VP::load_f32(data._mem_y[1 - p]);

    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // (new sample, previous outputs of lanes 0 to 2)
        const __m128 shifted = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(y1), 4));
        const __m128 x = _mm_move_ss(shifted, _mm_set_ss(src[pos]));
        dst[pos] = _mm_cvtss_f32(_mm_shuffle_ps(y1, y1, _MM_SHUFFLE(3, 3, 3, 3)));
        const __m128 y = compute(x, x1, x2, y1, y2, b0, b1, b2, a1, a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }

    VP::store_f32(data._mem_x[0], x1);
    VP::store_f32(data._mem_x[1], x2);
    VP::store_f32(data._mem_y[0], y1);
    VP::store_f32(data._mem_y[1], y2);
    data._mem_pos = 0;
    ST::step_z_eq(data, inc_b, inc_a);
}

template <class VD, class VS, class VP, class ST, class LD>
void Biquad4Simd_Proc<VD, VS, VP, ST, LD>::process_block_serial_immediate_post(Biquad4SimdData& data, float* dst, const __m128* inc_b, const __m128* inc_a)
{
    LaneMem lane_arr[4];
    read_lanes(data, lane_arr);
    dst[0] = lane_arr[3]._y1;
    for (int out_pos = 1; out_pos < 4; ++out_pos)
    {
        // Downwards, so that each lane takes its predecessor's output from
        // before this round.
        for (int lane = 3; lane >= out_pos; --lane)
        {
            step_lane(data, lane, lane_arr[lane], lane_arr[lane - 1]._y1);
        }
        dst[out_pos] = lane_arr[3]._y1;
    }
    write_lanes(data, lane_arr);
    ST::step_z_eq(data, inc_b, inc_a);
}

template <class VD, class VS, class VP, class ST, class LD>
void Biquad4Simd_Proc<VD, VS, VP, ST, LD>::process_block_2x2_latency(Biquad4SimdData& data, float* dst, const float* src, int nbr_spl, const __m128* inc_b, const __m128* inc_a)
{
    __m128 b0, b1, b2, a1, a2;
    LD::load_z_eq(data, b0, b1, b2, a1, a2);
    const int p = data._mem_pos;
    __m128 x1 = VP::load_f32(data._mem_x[p]);
    __m128 x2 = VP::load_f32(data._mem_x[1 - p]);
    __m128 y1 = VP::load_f32(data._mem_y[p]);
    __m128 y2 = VP::load_f32(data._mem_y[1 - p]);

    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // (channel 0, channel 1, previous outputs of lanes 0 and 1)
        const __m128 in_pair = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(src + pos * 2)));
        const __m128 x = _mm_movelh_ps(in_pair, y1);
        const __m128 y = compute(x, x1, x2, y1, y2, b0, b1, b2, a1, a2);
        _mm_storeh_pi(reinterpret_cast<__m64*>(dst + pos * 2), y);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }

    VP::store_f32(data._mem_x[0], x1);
    VP::store_f32(data._mem_x[1], x2);
    VP::store_f32(data._mem_y[0], y1);
    VP::store_f32(data._mem_y[1], y2);
    data._mem_pos = 0;
    ST::step_z_eq(data, inc_b, inc_a);
}

template <class VD, class VS, class VP, class ST, class LD>
void Biquad4Simd_Proc<VD, VS, VP, ST, LD>::read_lanes(const Biquad4SimdData& data, LaneMem lane_arr[4])
{
    const int p = data._mem_pos;
    for (int lane = 0; lane < 4; ++lane)
    {
        lane_arr[lane] = LaneMem{ data._mem_x[p][lane], data._mem_x[1 - p][lane],
                                  data._mem_y[p][lane], data._mem_y[1 - p][lane] };
    }
}

template <class VD, class VS, class VP, class ST, class LD>
void Biquad4Simd_Proc<VD, VS, VP, ST, LD>::write_lanes(Biquad4SimdData& data, const LaneMem lane_arr[4])
{
    for (int lane = 0; lane < 4; ++lane)
    {
        data._mem_x[0][lane] = lane_arr[lane]._x1;
        data._mem_x[1][lane] = lane_arr[lane]._x2;
        data._mem_y[0][lane] = lane_arr[lane]._y1;
        data._mem_y[1][lane] = lane_arr[lane]._y2;
    }
    data._mem_pos = 0;
}

template <class VD, class VS, class VP, class ST, class LD>
float Biquad4Simd_Proc<VD, VS, VP, ST, LD>::step_lane(const Biquad4SimdData& data, int lane, LaneMem& mem, float x)
{
    const float y = data._z_eq_b[0][lane] * x + data._z_eq_b[1][lane] * mem._x1 + data._z_eq_b[2][lane] * mem._x2
                  - (data._z_eq_a[1][lane] * mem._y1 + data._z_eq_a[2][lane] * mem._y2);
    mem._x2 = mem._x1;
    mem._x1 = x;
    mem._y2 = mem._y1;
    mem._y1 = y;
    return y;
}

} // namespace iir
} // namespace dsp
} // namespace mfx
