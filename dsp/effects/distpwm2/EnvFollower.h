// One-pole follower of a mean-square signal, faster up than down.
#pragma once

namespace mfx
{
namespace pi
{
namespace distpwm2
{

class EnvFollower
{
public:
    void set_sample_freq(double sample_freq);
    // Returns the envelope after the last sample.
    float process_block(const float* ms, int nbr_spl);
    void clear_buffers() { _state = 0; }

private:
    static constexpr double ATTACK_TIME = 0.001;  // s
    static constexpr double RELEASE_TIME = 0.1;   // s

    float _state = 0;
    float _coef_atk = 0;
    float _coef_rls = 0;
};

} // namespace distpwm2
} // namespace pi
} // namespace mfx
