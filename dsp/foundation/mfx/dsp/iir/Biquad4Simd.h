#pragma once

#include "mfx/dsp/iir/Biquad4SimdData.h"
#include "mfx/dsp/iir/Biquad4Simd_LoaderMulti.h"
#include "mfx/dsp/iir/Biquad4Simd_Proc.h"
#include "mfx/dsp/iir/Biquad4Simd_StepOff.h"

namespace mfx
{
namespace dsp
{
namespace iir
{

// Four second-order sections computed together in the lanes of one SSE
// vector, as a cascade of four or as two cascades of two for a stereo pair.
// Must live on a 16-byte boundary (allocate through fstb::SingleObj). A new
// object passes its input through.
template <class VD, class VS, class VP>
class Biquad4Simd
{
public:
    using Proc = Biquad4Simd_Proc<VD, VS, VP, Biquad4Simd_StepOff, Biquad4Simd_LoaderMulti<VP>>;

    Biquad4Simd();

    // b and a hold three coefficients each; a[0] is not read.
    void set_z_eq_one(int lane, const float b[3], const float a[3]);
    void clear_buffers();

    // Lane 0 first, lane 3 last, without latency. dst may equal src.
    void process_block_serial_immediate(float* dst, const float* src, int nbr_spl);
    // Consumes the first 4 samples of a block so that the latency form can
    // continue from the immediate state; writes nothing.
    void process_block_serial_immediate_pre(const float* src);
    // Output lags the input by 4 samples.
    void process_block_serial_latency(float* dst, const float* src, int nbr_spl);
    // Interleaved stereo pairs; output lags by 1 sample.
    void process_block_2x2_latency(float* dst, const float* src, int nbr_spl);
    // Interleaved pairs (a, b): a through lanes 0 then 2, b through lanes 1
    // then 3, without latency. dst may equal src.
    void process_block_2x2_immediate(float* dst, const float* src, int nbr_spl);

    Biquad4SimdData _data;
};

template <class VD, class VS, class VP>
Biquad4Simd<VD, VS, VP>::Biquad4Simd()
{
    const float b[3] = { 1, 0, 0 };
    const float a[3] = { 1, 0, 0 };
    for (int lane = 0; lane < 4; ++lane)
    {
        set_z_eq_one(lane, b, a);
        _data._z_eq_a[0][lane] = 1;
    }
    clear_buffers();
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::set_z_eq_one(int lane, const float b[3], const float a[3])
{
    for (int i = 0; i < 3; ++i)
    {
        _data._z_eq_b[i][lane] = b[i];
    }
    _data._z_eq_a[1][lane] = a[1];
    _data._z_eq_a[2][lane] = a[2];
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::clear_buffers()
{
    for (int slot = 0; slot < 2; ++slot)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            _data._mem_x[slot][lane] = 0;
            _data._mem_y[slot][lane] = 0;
        }
    }
    _data._mem_pos = 0;
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::process_block_serial_immediate(float* dst, const float* src, int nbr_spl)
{
    if (nbr_spl <= 4)
    {
        typename Proc::LaneMem lane_arr[4];
        Proc::read_lanes(_data, lane_arr);
        for (int pos = 0; pos < nbr_spl; ++pos)
        {
            float x = src[pos];
            for (int lane = 0; lane < 4; ++lane)
            {
                x = Proc::step_lane(_data, lane, lane_arr[lane], x);
            }
            dst[pos] = x;
        }
        Proc::write_lanes(_data, lane_arr);
        return;
    }

    // The first 4 inputs are read before any output is stored, so the
    // block may be processed in place.
    process_block_serial_immediate_pre(src);
    Proc::process_block_serial_latency(_data, dst, src + 4, nbr_spl - 4, nullptr, nullptr);
    Proc::process_block_serial_immediate_post(_data, dst + nbr_spl - 4, nullptr, nullptr);
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::process_block_serial_immediate_pre(const float* src)
{
    typename Proc::LaneMem lane_arr[4];
    Proc::read_lanes(_data, lane_arr);
    // Sample i runs through lanes 0 to 3 - i, leaving lane k up to date
    // with sample 3 - k, as the pipeline expects.
    for (int pos = 0; pos < 4; ++pos)
    {
        float x = src[pos];
        for (int lane = 0; lane < 4 - pos; ++lane)
        {
            x = Proc::step_lane(_data, lane, lane_arr[lane], x);
        }
    }
    Proc::write_lanes(_data, lane_arr);
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::process_block_serial_latency(float* dst, const float* src, int nbr_spl)
{
    Proc::process_block_serial_latency(_data, dst, src, nbr_spl, nullptr, nullptr);
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::process_block_2x2_latency(float* dst, const float* src, int nbr_spl)
{
    Proc::process_block_2x2_latency(_data, dst, src, nbr_spl, nullptr, nullptr);
}

template <class VD, class VS, class VP>
void Biquad4Simd<VD, VS, VP>::process_block_2x2_immediate(float* dst, const float* src, int nbr_spl)
{
    if (nbr_spl <= 0)
    {
        return;
    }

    // The first sections take the first pair alone, so that the second
    // sections are one pair behind, as the latency form expects; the
    // second sections then catch up with the last pair.
    typename Proc::LaneMem lane_arr[4];
    Proc::read_lanes(_data, lane_arr);
    Proc::step_lane(_data, 0, lane_arr[0], src[0]);
    Proc::step_lane(_data, 1, lane_arr[1], src[1]);
    Proc::write_lanes(_data, lane_arr);

    Proc::process_block_2x2_latency(_data, dst, src + 2, nbr_spl - 1, nullptr, nullptr);

    Proc::read_lanes(_data, lane_arr);
    float* last = dst + (nbr_spl - 1) * 2;
    last[0] = Proc::step_lane(_data, 2, lane_arr[2], lane_arr[0]._y1);
    last[1] = Proc::step_lane(_data, 3, lane_arr[3], lane_arr[1]._y1);
    Proc::write_lanes(_data, lane_arr);
}

} // namespace iir
} // namespace dsp
} // namespace mfx
