/*
 * Declares the 4-point Hermite interpolator. It reads four source samples per output and reports
 * one sample of group delay. It ignores the oversampling setting and keeps only the channel count
 * from start, which the block loop uses.
 */
#pragma once

#include "mfx/dsp/rspl/InterpolatorInterface.h"

namespace mfx
{
namespace dsp
{
namespace rspl
{

// 4-point, 3rd-order Hermite interpolation between x[i+1] and x[i+2] for
// the position i + f: group delay 1 sample.
class InterpolatorHermite43 : public InterpolatorInterface
{
public:
    static constexpr int IMPULSE_LEN = 4;

    static inline float interpolate(const float* x, float frac);

protected:
    void do_set_ovrspl_l2(int) override {}
    int do_get_impulse_len() const override { return IMPULSE_LEN; }
    fstb::FixedPoint do_get_group_delay() const override { return fstb::FixedPoint(1); }
    void do_start(int nbr_chn) override { _nbr_chn = nbr_chn; }
    int do_process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                         fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                         fstb::FixedPoint rate, fstb::FixedPoint rate_step) override;
    float do_process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint rate) override;

private:
    // One channel until start sets the count.
    int _nbr_chn = 1;
};

float InterpolatorHermite43::interpolate(const float* x, float frac)
{
    const float c1 = 0.5f * (x[2] - x[0]);
    const float c3 = 0.5f * (x[3] - x[0]) + 1.5f * (x[1] - x[2]);
    const float c2 = x[0] - x[1] + c1 - c3;
    // Horner form of c3 f^3 + c2 f^2 + c1 f + x[1]. At f = 0 it gives x[1], and at f = 1 it gives
    // x[0] + 2 c1 = x[2], so neighbouring segments join. For x = {0, 1, 2, 3}, c1 = 1 and c3 = c2
    // = 0, which gives 1 + f.
    return ((c3 * frac + c2) * frac + c1) * frac + x[1];
}

} // namespace rspl
} // namespace dsp
} // namespace mfx
