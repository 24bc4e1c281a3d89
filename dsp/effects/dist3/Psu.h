// Power-supply sag: the shaped signal is limited, with a soft knee, to a
// supply voltage of its own polarity. Each supply charges from a rectified
// mains ripple and discharges by the signal it lets through, so loud
// passages sag and the ripple's hum shows in them.
#pragma once

#include <cstdint>

namespace mfx
{
namespace pi
{
namespace dist3
{

class Psu
{
public:
    // Two-pole voltage that falls at once and rises smoothly
    class Smoother
    {
    public:
        void process(float x);
        void clear_buffers();

        float _last_input = 0;
        float _stage_1 = 0;
        float _output = 0;
        float _coef = 1;
    };

    void set_sample_freq(float sample_freq);
    void set_ripple_freq(float freq);
    // Peak of the rectified supply voltage
    void set_ripple_level(float level) { _ripple_level = level; }
    void clear_buffers();

    float process_sample(float x);

    static float knee(float s, float v);

private:
    void update_ripple_constants();
    void process_polarity(Smoother& voltage, float& charge, float& s, float target) const;

    float _sample_freq = 0;
    float _half_cycle_ratio = 0.5f;  // voltage left after half a ripple cycle of discharge
    float _ripple_freq = 50;         // Hz, mains; the rectified ripple runs twice as fast
    float _ripple_level = 10;
    float _charge_factor = 1;        // voltage to charge
    float _discharge_factor = 1;     // charge to voltage
    Smoother _volt_pos;
    Smoother _volt_neg;
    float _charge_pos = 0;
    float _charge_neg = 0;
    uint32_t _phase = 0;             // a full turn is 2^32
    uint32_t _phase_step = 0;
};

} // namespace dist3
} // namespace pi
} // namespace mfx
