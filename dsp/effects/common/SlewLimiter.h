// Limits how fast a signal may rise and fall: each sample moves at most one
// step from the previous output.
#pragma once

namespace mfx
{
namespace pi
{
namespace common
{

class SlewLimiter
{
public:
    void set_sample_freq(float sample_freq);
    // Largest slopes in signal units per second.
    void set_rates(float rise, float fall);
    void clear_buffers() { _state = 0; }

    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

private:
    void update_steps();

    float _sample_freq = 44100;
    float _rate_rise = 1000;
    float _rate_fall = 1000;
    float _step_rise = 1000.0f / 44100;
    float _step_fall = 1000.0f / 44100;
    float _state = 0;
};

} // namespace common
} // namespace pi
} // namespace mfx
