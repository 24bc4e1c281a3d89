/*
 * Produces resampled output with the 4-point Hermite interpolator, for a block or for one sample.
 * The block loop reads each output position once and writes every channel there. It then moves the
 * source position by the rate, and after the stop checks it moves the rate by rate_step, so the
 * speed can glide across the block.
 */
#include "mfx/dsp/rspl/InterpolatorHermite43.h"

namespace mfx
{
namespace dsp
{
namespace rspl
{

int InterpolatorHermite43::do_process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                                            fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                                            fstb::FixedPoint rate, fstb::FixedPoint rate_step)
{
    // Positions from last_src on would read x[3] at or past end_src. With end_src = 100, last_src
    // is 97, so the last block read starts at 96 and ends at 99.
    const int last_src = end_src - (IMPULSE_LEN - 1);
    int count = 0;
    for (;;)
    {
        const int pos_int = pos_src.get_int_val();
        const float frac = pos_src.get_frac_val_flt();
        for (int chn = 0; chn < _nbr_chn; ++chn)
        {
            dest_arr[chn][pos_dest] = interpolate(src_arr[chn] + pos_int, frac);
        }
        ++count;
        ++pos_dest;
        pos_src += rate;
        const int next_int = pos_src.get_int_val();
        if (next_int < beg_src || pos_dest >= end_dest || next_int >= last_src)
        {
            return count;
        }
        rate += rate_step;
    }
}

float InterpolatorHermite43::do_process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint)
{
    // The caller supplies four readable samples from the integer part of pos on; the rate argument
    // is not used.
    return interpolate(src + pos.get_int_val(), pos.get_frac_val_flt());
}

} // namespace rspl
} // namespace dsp
} // namespace mfx
