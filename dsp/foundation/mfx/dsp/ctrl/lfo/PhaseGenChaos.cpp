/*
 * Adds random bumps to the phase of a PhaseGen. While idle, tick counts samples. After _interval
 * samples it starts a bump whose position runs from -1 to +1 and shapes _chaos_offset, which
 * get_phase adds to the plain phase. When the bump ends the offset returns to zero and the count
 * starts again.
 */
#include "mfx/dsp/ctrl/lfo/PhaseGenChaos.h"

#include "fstb/fnc.h"

#include <algorithm>

namespace mfx
{
namespace dsp
{
namespace ctrl
{
namespace lfo
{

namespace
{

// Scales a generator output to a fraction below 1.
const float rnd_mul = 1.0f / 2147483648.0f;   // 2^-31

} // namespace

void PhaseGenChaos::set_sample_freq(double sample_freq)
{
    _phase_gen.set_sample_freq(sample_freq);
    update_interval();
}

void PhaseGenChaos::set_period(double period)
{
    _phase_gen.set_period(period);
    update_interval();
}

void PhaseGenChaos::set_chaos(double chaos)
{
    // Example: 0.5 becomes 128.
    _chaos = fstb::Approx::floor_int(float(chaos * 256));
    if (_chaos < 1)
    {
        stop_bump();
    }
}

void PhaseGenChaos::tick(int nbr_spl)
{
    _phase_gen.tick(nbr_spl);
    if (_chaos <= 0)
    {
        return;
    }
    if (nbr_spl > 0 && !_active_flag)
    {
        // Only the samples still missing before the interval count.
        const int len = std::min(_interval - _pos, nbr_spl);
        _pos += len;
        if (_pos < _interval)
        {
            return;
        }
        start_bump();
    }
    update_bump(nbr_spl);
}

double PhaseGenChaos::get_phase() const
{
    double p = _phase_gen.get_phase();
    if (_chaos > 0)
    {
        // Adding 1 keeps the sum non-negative, since the offset never goes below -1.
        p += _chaos_offset + 1;
        while (p >= 1)
        {
            p -= 1;
        }
    }
    return p;
}

void PhaseGenChaos::clear_buffers()
{
    stop_bump();
    _pos = 0;
    // Reseeding makes the bump sequence repeat after each clear.
    _rnd.seed(1);
}

void PhaseGenChaos::update_interval()
{
    // Two thirds of a period in samples; 1 s at 48 kHz gives 32000.
    const float len = float(_phase_gen.get_period()) * float(_phase_gen.get_sample_freq()) * (2.0f / 3.0f);
    _interval = fstb::conv_int_nearest(len);
    _pos = 0;
}

void PhaseGenChaos::start_bump()
{
    _pos = 0;
    _active_flag = true;

    // Length from 1/4 to 4 periods, skewed towards short bumps.
    const float u = float(_rnd.gen()) * rnd_mul;
    // u from 0 to 1 maps to 0.25 .. 4 periods.
    const float len_per = ((2.1875f * u + 1.25f) * u + 0.3125f) * u + 0.25f;
    const float len_spl = float(_phase_gen.get_period() * _phase_gen.get_sample_freq()) * len_per;
    // The position covers a distance of 2, from -1 to +1, over len_spl samples.
    _bump_step = 2.0 / len_spl;
    _bump_pos = -1;

    const uint32_t x2 = _rnd.gen();
    // A skip is drawn with odds of about _chaos in 256; at 256 every bump is a skip.
    if (int32_t(x2 % 256) < _chaos)
    {
        _bump_shape = BumpShape::SKIP;
        // A short skip always goes forwards.
        _negate = (len_per < 1) ? 0 : int32_t(_rnd.gen() % 2);
    }
    else
    {
        _bump_shape = BumpShape::BELL;
        // Squaring favours low bells.
        _amplitude = fstb::sq(double(_rnd.gen()) * double(rnd_mul));
        _negate = int32_t(_rnd.gen() % 2);
    }
}

void PhaseGenChaos::stop_bump()
{
    _active_flag = false;
    _bump_step = 0;
    _bump_pos = 0;
    _chaos_offset = 0;
}

void PhaseGenChaos::update_bump(int nbr_spl)
{
    _bump_pos += nbr_spl * _bump_step;
    // The bump is over; _pos = 0 restarts the idle count.
    if (_bump_pos > 1)
    {
        stop_bump();
        _pos = 0;
    }
    else if (_active_flag)
    {
        const float q = float(_bump_pos * _bump_pos);
        if (_bump_shape == BumpShape::SKIP)
        {
            // Smooth step from 0 to 1: one whole extra cycle.
            _chaos_offset = 0.25 * _bump_pos * (3 - q) + 0.5;
        }
        else
        {
            // Zero at both ends, _amplitude at the centre.
            _chaos_offset = fstb::sq(1 - q) * _amplitude;
        }
        if (_negate == 1)
        {
            _chaos_offset = -_chaos_offset;
        }
    }
}

} // namespace lfo
} // namespace ctrl
} // namespace dsp
} // namespace mfx
