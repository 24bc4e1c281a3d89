#pragma once

#include "fstb/FixedPoint.h"
#include "mfx/dsp/dly/DelayLineData.h"
#include "mfx/dsp/dly/DelayLineReadInterface.h"
#include "mfx/dsp/rspl/InterpolatorInterface.h"

namespace mfx
{
namespace dsp
{
namespace dly
{

// Interpolated delay line of floats. Per block: read first (positions
// count from the current write position), then push the block's input.
// Nothing exists until the interpolator, the rate and the maximum delay
// are set.
class DelayLine : public DelayLineReadInterface
{
public:
    // Not owned; must outlive the line.
    void set_interpolator(rspl::InterpolatorInterface& interp);
    void set_sample_freq(double sample_freq, int ovrspl_l2);
    void set_max_delay_time(double max_time);
    void push_block(const float* src, int nbr_spl);
    void clear_buffers();

    int get_ring_len() const { return _data.get_len(); }
    int get_total_len() const { return _data.get_total_len(); }

protected:
    double do_get_sample_freq() const override { return _sample_freq; }
    int do_get_ovrspl_l2() const override { return _ovrspl_l2; }
    double do_get_min_delay_time() const override { return _min_time; }
    double do_get_max_delay_time() const override { return _max_time; }
    int do_estimate_max_one_shot_proc_w_feedback(double min_dly_time) const override;
    void do_read_block(float* dst, int nbr_spl, double dly_beg, double dly_end, int pos_in_block) const override;
    float do_read_sample(float dly) const override;

private:
    bool is_ready() const;
    void update_min_delay();

    rspl::InterpolatorInterface* _interp = nullptr;
    int _imp_len = 1;
    fstb::FixedPoint _group_dly;
    DelayLineData<float> _data;
    int _write_pos = 0;
    int _ovrspl_l2 = 0;
    double _sample_freq = 44100;
    double _min_time = 0;
    double _max_time = 0;
};

} // namespace dly
} // namespace dsp
} // namespace mfx
