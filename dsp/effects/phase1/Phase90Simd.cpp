/*
 * Runs the phase-difference network one sample at a time, alternating between two banks. Each bank
 * therefore sees every other sample, and its stored values are two samples old. In a bank's
 * vector, lanes 0 and 1 carry the previous and current input, and lanes 2 and 3 carry the last
 * stage's stored output. One pass through the stages therefore advances both paths, with the
 * outputs read from lanes 3 and 2. set_coefs spreads the coefficients into lanes for both banks,
 * and clear_buffers zeroes every memory.
 */
#include "dsp/effects/phase1/Phase90Simd.h"

#include <xmmintrin.h>

namespace mfx
{
namespace pi
{
namespace phase1
{

template <int NC>
void Phase90Simd<NC>::do_set_coefs(const double* coef_arr)
{
    // Swapping each coefficient pair puts c[4k+1] in lane 0 and c[4k] in lane 1, and likewise for
    // the upper pair, matching the lane layout of the stages.
    static constexpr int kLaneOrder[4] = { 1, 0, 3, 2 };
    for (Bank& bank : _bank_arr)
    {
        for (int k = 0; k < NBR_STAGES; ++k)
        {
            for (int lane = 0; lane < 4; ++lane)
            {
                bank._stage_arr[k]._coef[lane] = float(coef_arr[4 * k + kLaneOrder[lane]]);
            }
        }
    }
}

template <int NC>
void Phase90Simd<NC>::do_clear_buffers()
{
    const __m128 zero = _mm_setzero_ps();
    for (Bank& bank : _bank_arr)
    {
        _mm_store_ps(bank._mem_in, zero);
        for (auto& stage : bank._stage_arr)
        {
            _mm_store_ps(stage._mem, zero);
        }
    }
}

template <int NC>
void Phase90Simd<NC>::do_process_block(float* out_0, float* out_1, const float* in, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        do_process_sample(out_0[pos], out_1[pos], in[pos]);
    }
}

template <int NC>
void Phase90Simd<NC>::do_process_sample(float& out_0, float& out_1, float in)
{
    Bank& bank = _bank_arr[_bank_index];
    float* last_mem = bank._stage_arr[NBR_STAGES - 1]._mem;
    // _mm_set_ps lists lanes from highest to lowest. Lane 0 is therefore _prev_input, lane 1 is
    // in, and lanes 2 and 3 are last_mem[0] and last_mem[1].
    __m128 v = _mm_set_ps(last_mem[1], last_mem[0], in, _prev_input);

    // Each stage reads its input memory as it was before this sample.
    float* mem_in = bank._mem_in;
    __m128 mem_in_old = _mm_load_ps(mem_in);
    for (auto& stage : bank._stage_arr)
    {
        const __m128 mem_out_old = _mm_load_ps(stage._mem);
        // Each lane computes y = c·(x + y_old) - x_old, the section (c - z^-2) / (1 - c z^-2).
        // Here _old means this bank's values from two samples ago.
        const __m128 y = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(v, mem_out_old), _mm_load_ps(stage._coef)), mem_in_old);
        // The new input replaces the memory only after its old value was loaded. The stage's old
        // output then becomes the next stage's old input.
        _mm_store_ps(mem_in, v);
        mem_in = stage._mem;
        mem_in_old = mem_out_old;
        v = y;
    }
    // The last stage's output is stored in its own memory, where it supplies lanes 2 and 3 when
    // this bank runs again two samples later.
    _mm_store_ps(mem_in, v);

    alignas(16) float y_arr[4];
    _mm_store_ps(y_arr, v);
    out_0 = y_arr[3];
    out_1 = y_arr[2];
    _prev_input = in;
    // Switches to the other bank for the next sample.
    _bank_index = 1 - _bank_index;
}

template class Phase90Simd<4>;
template class Phase90Simd<8>;
template class Phase90Simd<16>;
template class Phase90Simd<32>;

} // namespace phase1
} // namespace pi
} // namespace mfx
