// The memory of the stateful waveshaper curves (ShaperCurves): the
// mean-square normaliser with its per-chunk scratch, the attractor, the
// random walk and the bouncing follower. Each curve keeps its state while
// another curve is selected.
#pragma once

#include "mfx/dsp/shape/DistAttract.h"
#include "mfx/dsp/shape/DistRandWalk.h"

namespace mfx
{
namespace pi
{
namespace common
{

class alignas(16) ShaperState
{
public:
    static constexpr int SCRATCH_LEN = 256;

    ShaperState();

    // The rate of the shaped signal.
    void set_sample_freq(float sample_freq);
    void clear_buffers();

    // Mean-square normaliser ("Porridge")
    float _ms_coef = 0;
    float _ms_state = 0;
    float _ms_level = 1;      // output RMS above the threshold
    float _ms_threshold = 1;  // mean square above which it normalises
    alignas(16) float _ms_scratch[SCRATCH_LEN] = {};

    dsp::shape::DistAttract _attract;
    dsp::shape::DistRandWalk _rand_walk;

    // Bouncing follower: a ball the signal throws up and gravity pulls down
    float _bounce_pos = 0;
    float _bounce_speed = 0;
    float _bounce_gravity = 0;      // per sample^2
    float _bounce_blend = 0.5f;     // weight of the slope change when pushed
    float _bounce_prev_x = 0;
    float _bounce_rise_limit = 0;   // per sample
    float _bounce_headroom = 20;    // largest distance above the signal
};

} // namespace common
} // namespace pi
} // namespace mfx
