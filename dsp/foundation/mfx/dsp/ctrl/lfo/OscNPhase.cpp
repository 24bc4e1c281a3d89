/*
 * Implements the N-phase and biphase sine. A main phase sweeps the sine slowly, while a counter
 * that gains M per period picks which of the N offsets is added to that phase. update recomputes
 * M, N, the offset size and both rates whenever the period, the sample rate or a variation
 * changes.
 */
#include "mfx/dsp/ctrl/lfo/OscNPhase.h"

#include "fstb/Approx.h"
#include "fstb/fnc.h"

#include <cmath>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

OscNPhase::OscNPhase(bool biphase_flag)
: _biphase_flag(biphase_flag)
{
    const double period_spl = _period * _sample_freq;
    _phase_jump = biphase_flag ? 0.0 : 0.5;
    _step = biphase_flag ? 1 / period_spl : 1 / (2 * period_spl);
    _counter_rate = _jump_mul / period_spl;
}

void OscNPhase::do_set_sample_freq(double sample_freq)
{
    _sample_freq = sample_freq;
    update();
}

void OscNPhase::do_set_period(double period)
{
    _period = period;
    update();
}

void OscNPhase::do_set_phase(double phase)
{
    _phase = phase;
    _counter = phase * _jump_mul * _nbr_phases;
}

void OscNPhase::do_set_variation(int index, double val)
{
    // Unused indexes return before update, so nothing is recomputed.
    if (!do_is_using_variation(index))
    {
        return;
    }
    (index == 0 ? _var_0 : _var_1) = val;
    update();
}

void OscNPhase::do_tick(int nbr_spl)
{
    _phase += nbr_spl * _step;
    if (_phase >= 1)
    {
        // Removing the whole part also covers a tick longer than one cycle.
        _phase -= fstb::Approx::floor_int(float(_phase));
    }
    _counter += nbr_spl * _counter_rate;
    if (_counter >= _nbr_phases)
    {
        // fmod, not one subtraction, because a long tick can pass several wraps.
        _counter = std::fmod(_counter, double(_nbr_phases));
    }
}

double OscNPhase::do_get_val() const
{
    // Example: N = 4, counter 2.7 and phase 0.7 give 2 × 0.25 + 0.7 = 1.2, wrapped to 0.2.
    double p = fstb::Approx::floor_int(float(_counter)) * _phase_jump + _phase;
    while (p >= 1)
    {
        p -= 1;
    }
    p = _phase_dist.process(p);
    double val = fstb::Approx::sin_parabolic(float(0.5 - p));
    if (_inv_flag)
    {
        val = -val;
    }
    if (_uni_flag)
    {
        val = (val + 1) * 0.5;
    }
    return val;
}

void OscNPhase::update()
{
    // var_0 from 0 to 1 gives M from 1 to 256.
    _jump_mul = fstb::Approx::exp2(float(8 * _var_0));
    if (_biphase_flag)
    {
        _nbr_phases = 2;
        _phase_jump = _var_1;
    }
    else
    {
        // var_1 of 0, 0.5 and 1 gives N = 2, 5 and 8.
        _nbr_phases = fstb::conv_int_nearest(float(6 * _var_1 + 2));
        _phase_jump = 1.0f / float(_nbr_phases);
    }
    const double period_spl = _period * _sample_freq;
    // One sweep of the main phase lasts N periods, or one period in biphase mode after the
    // doubling.
    _step = 1 / (_nbr_phases * period_spl);
    if (_biphase_flag)
    {
        _step *= 2;
    }
    // With M = 1 the offset changes once per period.
    _counter_rate = _jump_mul / period_spl;
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
