#pragma once

namespace mfx
{
namespace dsp
{
namespace shape
{

// Distortion with memory: the output is pulled towards +1 or -1 by the
// input's sign, more strongly as the input grows; an input of 2 or more
// starts an "attract" mode in which the output oscillates between the two
// thresholds at a speed that follows the input level.
class DistAttract
{
public:
    DistAttract();

    void set_sample_freq(double sample_freq);
    void clear_buffers();
    // dst may equal src.
    void process_block(float* dst, const float* src, int nbr_spl);

private:
    static constexpr int MAX_PIECE_LEN = 256;

    float process_sample(float x, float lvl);
    void update_env_coef();

    float _sample_freq = 0;
    float _target_pos = 1;     // pull target for inputs >= 0
    float _target_neg = -1;    // pull target for inputs < 0
    float _threshold = 2;
    bool _attract_flag = false;
    float _direction = 1;
    float _speed = 0;
    float _speed_lim_min = 1.0f / 256;
    float _rate = 1;           // 44.1 kHz-referenced step scale
    float _y = 0;

    // Level follower (RMS)
    float _env_sample_freq = 44100;
    float _env_time = 0.001f;
    float _env_state = 0;      // mean square
    float _env_coef = 0;
};

} // namespace shape
} // namespace dsp
} // namespace mfx
