/*
 * Declares the linear interpolator. It reads two samples per output, has zero group delay and
 * ignores the oversampling setting. It keeps the channel count from start for the two-pass block
 * loop.
 */
#pragma once

#include "mfx/dsp/rspl/InterpolatorInterface.h"

namespace mfx
{
namespace dsp
{
namespace rspl
{

// Linear interpolation x[i] + (x[i+1] - x[i]) f: no group delay.
class InterpolatorLerp : public InterpolatorInterface
{
public:
    static constexpr int IMPULSE_LEN = 2;

    // A frac of 0 gives x[0] and a frac of 0.5 gives the midpoint of x[0] and x[1].
    static float interpolate(const float* x, float frac) { return x[0] + (x[1] - x[0]) * frac; }

protected:
    void do_set_ovrspl_l2(int) override {}
    int do_get_impulse_len() const override { return IMPULSE_LEN; }
    fstb::FixedPoint do_get_group_delay() const override { return fstb::FixedPoint(0); }
    void do_start(int nbr_chn) override { _nbr_chn = nbr_chn; }
    int do_process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                         fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                         fstb::FixedPoint rate, fstb::FixedPoint rate_step) override;
    float do_process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint rate) override;

private:
    // One channel until start sets the count.
    int _nbr_chn = 1;
};

} // namespace rspl
} // namespace dsp
} // namespace mfx
