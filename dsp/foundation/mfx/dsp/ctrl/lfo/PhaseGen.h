/*
 * Accumulates the phase by 1 / (period × sample rate) per sample and wraps it to [0, 1); changing
 * the period or the sample rate recomputes the step but leaves the position.
 */
#pragma once

#include "fstb/Approx.h"

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

// Phase accumulator in cycles, wrapped to [0, 1).
class PhaseGen
{
public:
    virtual ~PhaseGen() = default;

    void set_sample_freq(double sample_freq)
    {
        _sample_freq = sample_freq;
        update_step();
    }
    void set_period(double period)
    {
        _period = period;
        update_step();
    }
    void set_phase(double phase) { _phase = phase; }
    double get_phase() const { return _phase; }
    double get_sample_freq() const { return _sample_freq; }
    double get_period() const { return _period; }

    void tick(int nbr_spl)
    {
        _phase += nbr_spl * _step;
        if (_phase >= 1)
        {
            // Removing the whole part also handles a tick longer than a cycle, for example 2.3
            // becomes 0.3.
            _phase -= fstb::Approx::floor_int(float(_phase));
        }
    }

private:
    // A period of 1 s at 44100 Hz gives 1/44100, matching the defaults.
    void update_step() { _step = 1.0 / (_period * _sample_freq); }

    double _phase = 0;
    double _step = 1.0 / 44100;
    double _sample_freq = 44100;
    double _period = 1.0;
};

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
