// RMS envelope follower updated once per block: the block's mean square
// moves the envelope as many one-pole steps as the block has samples, with
// the attack coefficient when the level rises and the release one otherwise.
#pragma once

namespace mfx
{
namespace dsp
{
namespace dyn
{

class EnvFollowerRmsBlock
{
public:
    EnvFollowerRmsBlock();

    void set_sample_freq(double sample_freq);
    void set_times(float attack, float release);  // s
    void clear_buffers();

    // Moves the envelope (a mean square) by the block; returns its values
    // before and after.
    void analyse_block(float& env_beg, float& env_end, const float* data, int nbr_spl);

    float get_env() const { return _env; }
    float get_atk_coef() const { return _coef_atk; }
    float get_rls_coef() const { return _coef_rls; }

private:
    void update_coefs();
    static float compute_coef(double time, double sample_freq);
    static float pow_int(float x, int n);

    float _sample_freq = 44100;
    float _time_atk = 0.001f;
    float _time_rls = 0.1f;
    float _env = 0;
    float _ms = 0;
    float _coef_atk = 0;
    float _coef_rls = 0;
};

} // namespace dyn
} // namespace dsp
} // namespace mfx
