#pragma once

namespace mfx
{
namespace dsp
{
namespace dly
{

// Read side of a delay line, as seen by DelayLineReader. Times in seconds.
class DelayLineReadInterface
{
public:
    DelayLineReadInterface() = default;
    DelayLineReadInterface(const DelayLineReadInterface&) = default;
    DelayLineReadInterface(DelayLineReadInterface&&) = default;
    virtual ~DelayLineReadInterface() = default;
    DelayLineReadInterface& operator=(const DelayLineReadInterface&) = default;
    DelayLineReadInterface& operator=(DelayLineReadInterface&&) = default;

    double get_sample_freq() const { return do_get_sample_freq(); }
    int get_ovrspl_l2() const { return do_get_ovrspl_l2(); }
    double get_min_delay_time() const { return do_get_min_delay_time(); }
    double get_max_delay_time() const { return do_get_max_delay_time(); }
    // Samples that can be read in one call while the delay stays at least
    // min_dly_time, without reading samples not pushed yet.
    int estimate_max_one_shot_proc_w_feedback(double min_dly_time) const
    {
        return do_estimate_max_one_shot_proc_w_feedback(min_dly_time);
    }
    // Reads nbr_spl samples with the delay moving linearly from dly_beg to
    // dly_end; pos_in_block counts from the current write position.
    void read_block(float* dst, int nbr_spl, double dly_beg, double dly_end, int pos_in_block) const
    {
        do_read_block(dst, nbr_spl, dly_beg, dly_end, pos_in_block);
    }
    float read_sample(float dly) const { return do_read_sample(dly); }

protected:
    virtual double do_get_sample_freq() const = 0;
    virtual int do_get_ovrspl_l2() const = 0;
    virtual double do_get_min_delay_time() const = 0;
    virtual double do_get_max_delay_time() const = 0;
    virtual int do_estimate_max_one_shot_proc_w_feedback(double min_dly_time) const = 0;
    virtual void do_read_block(float* dst, int nbr_spl, double dly_beg, double dly_end, int pos_in_block) const = 0;
    virtual float do_read_sample(float dly) const = 0;
};

} // namespace dly
} // namespace dsp
} // namespace mfx
