/*
 * Produces resampled output with the linear interpolator, for a block or for one sample. The block
 * writes outputs until the destination end or a source bound stops it and returns how many it
 * wrote. The first output is written before any check.
 */
#include "mfx/dsp/rspl/InterpolatorLerp.h"

namespace mfx
{
namespace dsp
{
namespace rspl
{

int InterpolatorLerp::do_process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                                       fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                                       fstb::FixedPoint rate, fstb::FixedPoint rate_step)
{
    // Channel 0 decides how many positions the block covers; the other
    // channels then follow the same positions.
    const int last_src = end_src - (IMPULSE_LEN - 1);
    // The starting position, rate and destination are kept so the other channels can replay the
    // same steps.
    const fstb::FixedPoint start_pos = pos_src;
    const fstb::FixedPoint start_rate = rate;
    const int start_dest = pos_dest;
    int count = 0;
    for (;;)
    {
        dest_arr[0][pos_dest] = interpolate(src_arr[0] + pos_src.get_int_val(), pos_src.get_frac_val_flt());
        ++count;
        ++pos_dest;
        pos_src += rate;
        const int next_int = pos_src.get_int_val();
        if (next_int < beg_src || pos_dest >= end_dest || next_int >= last_src)
        {
            break;
        }
        rate += rate_step;
    }

    for (int chn = 1; chn < _nbr_chn; ++chn)
    {
        fstb::FixedPoint pos = start_pos;
        fstb::FixedPoint r = start_rate;
        // Positions and rates add up in the same order as the channel 0 loop, so each channel
        // reads at exactly the same fixed-point positions.
        for (int k = 0; k < count; ++k)
        {
            dest_arr[chn][start_dest + k] = interpolate(src_arr[chn] + pos.get_int_val(), pos.get_frac_val_flt());
            pos += r;
            r += rate_step;
        }
    }
    return count;
}

float InterpolatorLerp::do_process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint)
{
    // Reads the sample at the integer part of pos and the one after it; the rate argument is not
    // used.
    return interpolate(src + pos.get_int_val(), pos.get_frac_val_flt());
}

} // namespace rspl
} // namespace dsp
} // namespace mfx
