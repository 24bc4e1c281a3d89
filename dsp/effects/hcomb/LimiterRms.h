// Scales a signal down to a fixed RMS level once its smoothed mean square
// passes the level's square.
#pragma once

namespace mfx
{
namespace dsp
{
namespace dyn
{

class LimiterRms
{
public:
    void set_sample_freq(double sample_freq);
    void clear_buffers() { _mean_sq = 0; }

    float process_sample(float x);

private:
    static constexpr float LEVEL = 0.125f;
    static constexpr float THRESHOLD = LEVEL * LEVEL;

    float _coef = 1;
    float _mean_sq = 0;
};

} // namespace dyn
} // namespace dsp
} // namespace mfx
