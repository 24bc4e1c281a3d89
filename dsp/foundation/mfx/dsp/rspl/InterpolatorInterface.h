#pragma once

#include "fstb/FixedPoint.h"

namespace mfx
{
namespace dsp
{
namespace rspl
{

// Fractional interpolator reading source samples at 32.32 fixed-point
// positions.
class InterpolatorInterface
{
public:
    InterpolatorInterface() = default;
    InterpolatorInterface(const InterpolatorInterface&) = default;
    InterpolatorInterface(InterpolatorInterface&&) = default;
    virtual ~InterpolatorInterface() = default;
    InterpolatorInterface& operator=(const InterpolatorInterface&) = default;
    InterpolatorInterface& operator=(InterpolatorInterface&&) = default;

    void set_ovrspl_l2(int ovrspl_l2) { do_set_ovrspl_l2(ovrspl_l2); }
    // Number of source samples one output reads.
    int get_impulse_len() const { return do_get_impulse_len(); }
    // Offset, in source samples, between the position read and the output.
    fstb::FixedPoint get_group_delay() const { return do_get_group_delay(); }
    void start(int nbr_chn) { do_start(nbr_chn); }

    // Writes outputs from dest position pos_dest on, reading at pos_src and
    // advancing by rate (itself growing by rate_step), until end_dest is
    // reached or the source position leaves [beg_src, end_src minus the
    // impulse tail). The first output is always written. Returns the count.
    int process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                      fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                      fstb::FixedPoint rate, fstb::FixedPoint rate_step)
    {
        return do_process_block(dest_arr, src_arr, pos_dest, pos_src, end_dest, beg_src, end_src, rate, rate_step);
    }
    float process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint rate)
    {
        return do_process_sample(src, pos, rate);
    }

protected:
    virtual void do_set_ovrspl_l2(int ovrspl_l2) = 0;
    virtual int do_get_impulse_len() const = 0;
    virtual fstb::FixedPoint do_get_group_delay() const = 0;
    virtual void do_start(int nbr_chn) = 0;
    virtual int do_process_block(float* const* dest_arr, const float* const* src_arr, int pos_dest,
                                 fstb::FixedPoint pos_src, int end_dest, int beg_src, int end_src,
                                 fstb::FixedPoint rate, fstb::FixedPoint rate_step) = 0;
    virtual float do_process_sample(const float* src, fstb::FixedPoint pos, fstb::FixedPoint rate) = 0;
};

} // namespace rspl
} // namespace dsp
} // namespace mfx
