// Linear glide of a gain towards its target over a fixed time. A new
// target that would slow down a glide already heading the same way keeps
// the running step, so quick successive changes never drag.
#pragma once

namespace mfx
{
namespace pi
{
namespace dly1
{

class Glide
{
public:
    void set_time(double time);
    // Keeps a glide under way at the same speed in seconds.
    void set_sample_freq(double sample_freq);
    void set_target(double val);
    void advance(int nbr_spl);
    void snap();

    double get_val() const { return _cur; }

private:
    void update_inv_len();

    double _time = 0;  // s
    double _sample_freq = 44100;
    double _inv_len = 0;  // 1 / (time x rate)
    double _start = 0;
    double _target = 0;
    double _cur = 0;
    double _step = 0;  // Per sample
};

} // namespace dly1
} // namespace pi
} // namespace mfx
