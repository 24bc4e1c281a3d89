/*
 * Runs the same number of biquad stages on each of several channels, packed four biquads to a SIMD
 * unit. set_config picks a layout from the stage and channel counts, and locate maps each (stage,
 * channel) pair to a unit and lane under it. save_biquads and restore_biquads carry coefficients
 * and memories across a change of layout. process_block then runs serial chains of units per
 * channel in place, interleaved groups of up to four channels in 256-frame chunks, or two
 * interleaved channels in a single unit.
 */
#include "dsp/effects/spkem/BiquadPackSimd.h"

#include <algorithm>

#include <xmmintrin.h>

namespace mfx
{
namespace dsp
{
namespace iir
{

namespace
{

// Rounds up for non-negative num and positive den: div_ceil(5, 4) and div_ceil(8, 4) are both 2.
int div_ceil(int num, int den)
{
    return (num + den - 1) / den;
}

// Four independent biquads, one per lane, on interleaved frames of four
// channels, in place.
void process_lanes_parallel(Biquad4SimdData& data, float* buf, int nbr_frames)
{
    // All loads and stores are aligned, so the unit's arrays and buf must be 16-byte aligned; each
    // frame is four floats, which keeps every frame aligned. a[0] is never read, so the
    // coefficients must already be normalised.
    const __m128 b0 = _mm_load_ps(data._z_eq_b[0]);
    const __m128 b1 = _mm_load_ps(data._z_eq_b[1]);
    const __m128 b2 = _mm_load_ps(data._z_eq_b[2]);
    const __m128 a1 = _mm_load_ps(data._z_eq_a[1]);
    const __m128 a2 = _mm_load_ps(data._z_eq_a[2]);
    // _mem_pos gives the slot of the two-slot memories that holds the newest sample; the other
    // slot holds the one before.
    const int p = data._mem_pos;
    __m128 x1 = _mm_load_ps(data._mem_x[p]);
    __m128 x2 = _mm_load_ps(data._mem_x[1 - p]);
    __m128 y1 = _mm_load_ps(data._mem_y[p]);
    __m128 y2 = _mm_load_ps(data._mem_y[1 - p]);
    for (int pos = 0; pos < nbr_frames; ++pos)
    {
        const __m128 x = _mm_load_ps(buf + pos * 4);
        const __m128 fwd = _mm_add_ps(_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)), _mm_mul_ps(b2, x2));
        const __m128 y = _mm_sub_ps(fwd, _mm_add_ps(_mm_mul_ps(a1, y1), _mm_mul_ps(a2, y2)));
        _mm_store_ps(buf + pos * 4, y);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    // The newest sample is written back to slot 0 and _mem_pos set to 0, so a later reader that
    // honours _mem_pos sees the same order.
    _mm_store_ps(data._mem_x[0], x1);
    _mm_store_ps(data._mem_x[1], x2);
    _mm_store_ps(data._mem_y[0], y1);
    _mm_store_ps(data._mem_y[1], y2);
    data._mem_pos = 0;
}

} // namespace

void BiquadPackSimd::reserve(int nbr_stages, int nbr_chn)
{
    const size_t nbr_biquads = size_t(nbr_stages) * size_t(nbr_chn);
    if (_saved_arr.size() < nbr_biquads)
    {
        _saved_arr.resize(nbr_biquads);
    }
    // Enough units for either layout set_config may pick: 16 stages on 2 channels need 2 x 4 = 8
    // serial units or 16 x 1 = 16 parallel ones, so 16 are kept.
    const size_t nbr_units = size_t(std::max(nbr_chn * div_ceil(nbr_stages, 4), nbr_stages * div_ceil(nbr_chn, 4)));
    if (_unit_arr.size() < nbr_units)
    {
        _unit_arr.resize(nbr_units);
    }
}

void BiquadPackSimd::set_config(int nbr_stages, int nbr_chn)
{
    const int old_nbr_stages = _nbr_stages;
    const int old_nbr_chn = _nbr_chn;
    // Saving has to happen before the counts change, because locate still needs the old layout to
    // find each biquad.
    save_biquads();
    reserve(nbr_stages, nbr_chn);

    _nbr_stages = nbr_stages;
    _nbr_chn = nbr_chn;
    choose_layout();
    // Every unit in use is reset to a default-constructed one, so lanes from the old layout carry
    // nothing into the new one.
    std::fill(_unit_arr.begin(), _unit_arr.begin() + _nbr_units, Unit());
    restore_biquads(old_nbr_stages, old_nbr_chn);
}

void BiquadPackSimd::set_biquad(int stage, int chn, const float b[3], const float a[3])
{
    int unit_index = 0;
    int lane = 0;
    locate(stage, chn, unit_index, lane);
    _unit_arr[unit_index].set_z_eq_one(lane, b, a);
}

void BiquadPackSimd::process_block(float* const* dst_arr, const float* const* src_arr, int nbr_spl)
{
    if (_nbr_stages <= 0 || nbr_spl <= 0)
    {
        return;
    }
    switch (_layout)
    {
    case Layout_SERIAL:
        process_serial(dst_arr, src_arr, nbr_spl);
        break;
    case Layout_2X2:
        process_2x2(dst_arr, src_arr, nbr_spl);
        break;
    default:
        process_parallel(dst_arr, src_arr, nbr_spl);
        break;
    }
}

void BiquadPackSimd::clear_buffers()
{
    for (int unit_index = 0; unit_index < _nbr_units; ++unit_index)
    {
        _unit_arr[unit_index].clear_buffers();
    }
}

void BiquadPackSimd::locate(int stage, int chn, int& unit_index, int& lane) const
{
    switch (_layout)
    {
    case Layout_SERIAL:
        // Four consecutive stages per unit, ceil(stages / 4) units per channel: with 12 stages on
        // one channel, stage 9 is unit 2, lane 1.
        unit_index = stage / 4 + _stride * chn;
        lane = stage % 4;
        break;
    case Layout_2X2:
        unit_index = 0;
        // Stage-major within the single unit: stage 1 of channel 0 is lane 2.
        lane = 2 * stage + chn;
        break;
    default:
        // One unit per stage for each group of four channels: with 8 stages, channel 5 at stage 2
        // is unit 2 + 8 = 10, lane 1.
        unit_index = stage + _stride * (chn / 4);
        lane = chn % 4;
        break;
    }
}

void BiquadPackSimd::save_biquads()
{
    for (int stage = 0; stage < _nbr_stages; ++stage)
    {
        for (int chn = 0; chn < _nbr_chn; ++chn)
        {
            int unit_index = 0;
            int lane = 0;
            locate(stage, chn, unit_index, lane);
            const Biquad4SimdData& data = _unit_arr[unit_index]._data;
            LaneMem lane_arr[4];
            // read_lanes unpacks all four lanes' memories; only this biquad's lane is kept, at
            // index stage * channel count + channel.
            Unit::Proc::read_lanes(data, lane_arr);
            SavedBiquad& saved = _saved_arr[stage * _nbr_chn + chn];
            for (int i = 0; i < 3; ++i)
            {
                saved._b[i] = data._z_eq_b[i][lane];
                saved._a[i] = data._z_eq_a[i][lane];
            }
            saved._mem = lane_arr[lane];
        }
    }
}

void BiquadPackSimd::restore_biquads(int old_nbr_stages, int old_nbr_chn)
{
    const int nbr_stages = std::min(old_nbr_stages, _nbr_stages);
    const int nbr_chn = std::min(old_nbr_chn, _nbr_chn);
    for (int stage = 0; stage < nbr_stages; ++stage)
    {
        for (int chn = 0; chn < nbr_chn; ++chn)
        {
            int unit_index = 0;
            int lane = 0;
            locate(stage, chn, unit_index, lane);
            Biquad4SimdData& data = _unit_arr[unit_index]._data;
            const SavedBiquad& saved = _saved_arr[stage * old_nbr_chn + chn];
            _unit_arr[unit_index].set_z_eq_one(lane, saved._b, saved._a);
            LaneMem lane_arr[4];
            // Read-modify-write of all four lanes, so lanes of this unit restored earlier keep
            // their memories.
            Unit::Proc::read_lanes(data, lane_arr);
            lane_arr[lane] = saved._mem;
            Unit::Proc::write_lanes(data, lane_arr);
        }
    }
}

void BiquadPackSimd::choose_layout()
{
    const int n = _nbr_stages;
    const int c = _nbr_chn;
    // 2 stages x 2 channels fill one unit exactly; 3 stages x 2 channels go serial, two units with
    // three busy lanes each instead of three units with two.
    if (n == 2 && c == 2)
    {
        _layout = Layout_2X2;
    }
    else if (n == 3 && c == 2)
    {
        _layout = Layout_SERIAL;
    }
    else if (n == 1 || c % 4 == 0)
    {
        // One stage, or a channel count divisible by four, leaves no idle lane in parallel.
        _layout = Layout_PARALLEL;
    }
    else if (c == 1)
    {
        _layout = Layout_SERIAL;
    }
    else
    {
        // Otherwise serial when the stages fill whole units: 8 stages on 3 channels take 6 serial
        // units against 8 parallel ones.
        _layout = (n % 4 == 0) ? Layout_SERIAL : Layout_PARALLEL;
    }

    switch (_layout)
    {
    case Layout_SERIAL:
        _stride = div_ceil(n, 4);
        _nbr_units = c * _stride;
        break;
    case Layout_2X2:
        _stride = 1;
        _nbr_units = 1;
        break;
    default:
        _stride = n;
        _nbr_units = n * div_ceil(c, 4);
        break;
    }
}

void BiquadPackSimd::process_serial(float* const* dst_arr, const float* const* src_arr, int nbr_spl)
{
    for (int chn = 0; chn < _nbr_chn; ++chn)
    {
        // The first unit reads the source; the later ones work on dst in place, passing the signal
        // on four stages at a time.
        Unit* unit_ptr = &_unit_arr[_stride * chn];
        unit_ptr[0].process_block_serial_immediate(dst_arr[chn], src_arr[chn], nbr_spl);
        for (int unit_index = 1; unit_index < _stride; ++unit_index)
        {
            unit_ptr[unit_index].process_block_serial_immediate(dst_arr[chn], dst_arr[chn], nbr_spl);
        }
    }
}

void BiquadPackSimd::process_parallel(float* const* dst_arr, const float* const* src_arr, int nbr_spl)
{
    float* buf = _buf.data();
    for (int chn_base = 0; chn_base < _nbr_chn; chn_base += 4)
    {
        const int nbr_lanes = std::min(_nbr_chn - chn_base, 4);
        Unit* unit_ptr = &_unit_arr[_stride * (chn_base / 4)];
        for (int pos = 0; pos < nbr_spl; pos += kChunkLen)
        {
            const int len = std::min(nbr_spl - pos, kChunkLen);
            // Zeroing the chunk gives idle lanes zero input, as in the last group of 6 channels
            // (4, then 2).
            std::fill(buf, buf + len * 4, 0.f);
            for (int lane = 0; lane < nbr_lanes; ++lane)
            {
                const float* src = src_arr[chn_base + lane] + pos;
                for (int i = 0; i < len; ++i)
                {
                    buf[i * 4 + lane] = src[i];
                }
            }
            // The whole stage chain runs over the chunk before write-back, and src is read before
            // dst is written, so in-place calls work.
            for (int stage = 0; stage < _nbr_stages; ++stage)
            {
                process_lanes_parallel(unit_ptr[stage]._data, buf, len);
            }
            for (int lane = 0; lane < nbr_lanes; ++lane)
            {
                float* dst = dst_arr[chn_base + lane] + pos;
                for (int i = 0; i < len; ++i)
                {
                    dst[i] = buf[i * 4 + lane];
                }
            }
        }
    }
}

void BiquadPackSimd::process_2x2(float* const* dst_arr, const float* const* src_arr, int nbr_spl)
{
    float* buf = _buf.data();
    for (int pos = 0; pos < nbr_spl; pos += kChunkLen)
    {
        const int len = std::min(nbr_spl - pos, kChunkLen);
        for (int i = 0; i < len; ++i)
        {
            buf[i * 2] = src_arr[0][pos + i];
            buf[i * 2 + 1] = src_arr[1][pos + i];
        }
        _unit_arr[0].process_block_2x2_immediate(buf, buf, len);
        for (int i = 0; i < len; ++i)
        {
            dst_arr[0][pos + i] = buf[i * 2];
            dst_arr[1][pos + i] = buf[i * 2 + 1];
        }
    }
}

} // namespace iir
} // namespace dsp
} // namespace mfx
