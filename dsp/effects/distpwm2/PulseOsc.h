// One pulse oscillator of one channel: restarted at input crossings, it
// plays one waveform from the restart on. Positions count samples since the
// restart; an idle oscillator holds its resting value.
#pragma once

namespace mfx
{
namespace pi
{
namespace distpwm2
{

class PulseOsc
{
public:
    static constexpr float AMPLITUDE = 0.125f;

    void set_type(int type) { _type = type; }
    void set_half_period(float half_period);
    // frac: the fraction of a sample since the crossing, at the next sample
    void restart(float frac) { _pos = frac; }
    void stop() { _pos = IDLE_POS; }
    void generate(float* dst, int nbr_spl);

private:
    static constexpr float IDLE_POS = 1000000;

    void gen_rect(float* dst, int nbr_spl);
    void gen_ramp(float* dst, int nbr_spl);
    void gen_cycle(float* dst, int nbr_spl);
    void gen_sine(float* dst, int nbr_spl);
    void gen_saw(float* dst, int nbr_spl);

    int _type = 0;
    float _half = 100;  // Half period, samples
    float _inv_half = 0.01f;
    float _pos = IDLE_POS;
};

} // namespace distpwm2
} // namespace pi
} // namespace mfx
