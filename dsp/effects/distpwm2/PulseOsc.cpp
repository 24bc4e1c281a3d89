/*
 * Renders the pulse oscillator's chosen waveform into a buffer, one sample at a time, from _pos,
 * the count of samples since the last restart. generate picks one generator by _type. Each
 * generator adds one to _pos per output sample. The rectangle, ramp and cycle shapes move _pos to
 * IDLE_POS once their shape is done, so later calls give their resting value: -A for the first two
 * and 0 for the cycle. The sine and saw shapes instead fade out through an envelope. _half and its
 * reciprocal are always set together, so generators can multiply instead of divide.
 */
#include "dsp/effects/distpwm2/PulseOsc.h"

#include "dsp/effects/distpwm2/DistoPwm2Desc.h"
#include "fstb/Approx.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace pi
{
namespace distpwm2
{

namespace
{

constexpr float kA = PulseOsc::AMPLITUDE;

// Quintic smooth step from 0 to 1
float smooth(float y)
{
    // 10y^3 - 15y^4 + 6y^5 has zero slope at both ends. Example: y = 0.5 gives 0.125 x (10 - 6) =
    // 0.5.
    return y * y * y * (10 + y * (-15 + 6 * y));
}

float frac_part(float y)
{
    // Subtracts floor_int, so the result lies in 0 .. 1 for positive and for negative y.
    return y - float(fstb::Approx::floor_int(y));
}

} // namespace

void PulseOsc::set_half_period(float half_period)
{
    _half = half_period;
    _inv_half = 1 / half_period;
}

void PulseOsc::generate(float* dst, int nbr_spl)
{
    // The default branch takes the rectangle type and any value no case names.
    switch (_type)
    {
    case PulseType_RAMP:
        gen_ramp(dst, nbr_spl);
        break;
    case PulseType_CYCLE:
        gen_cycle(dst, nbr_spl);
        break;
    case PulseType_SINE:
        gen_sine(dst, nbr_spl);
        break;
    case PulseType_SAW:
        gen_saw(dst, nbr_spl);
        break;
    default:
        gen_rect(dst, nbr_spl);
        break;
    }
}

// +A for a half period, one interpolated sample at each edge, then -A.
void PulseOsc::gen_rect(float* dst, int nbr_spl)
{
    int pos = 0;
    while (pos < nbr_spl)
    {
        const float past_half = _pos - _half;
        // The first sample after a restart lies on the rising edge. _pos is the crossing's
        // fraction, so 0 gives -A and 0.5 gives 0.
        if (_pos < 1)
        {
            float v = kA * (2 * _pos - 1);
            _pos += 1;
            // A half period of about two samples or less puts both edges in this one sample. The
            // value is blended towards -A by how far the sample lies past the half period.
            if (past_half >= 0 && past_half <= 1)
            {
                v += past_half * (-kA - v);
                _pos = IDLE_POS;
            }
            dst[pos] = v;
            ++pos;
        }
        else if (_pos < _half)
        {
            // Fills +A in one run. ceil leaves _pos at or just past the half period. Example: half
            // 3.5 and _pos 1.25 give 3 samples, and _pos ends at 4.25.
            const int len = std::min(nbr_spl - pos, int(std::ceil(_half - _pos)));
            std::fill(dst + pos, dst + pos + len, kA);
            pos += len;
            _pos += float(len);
        }
        else if (past_half <= 1)
        {
            // The falling edge is interpolated like the rising one. A past_half of 0 gives +A, 0.5
            // gives 0 and 1 gives -A. In the example above, 0.75 gives -0.5 A.
            dst[pos] = (1 - 2 * past_half) * kA;
            ++pos;
            // The idle position sends every later sample to the last branch.
            _pos = IDLE_POS;
        }
        else
        {
            std::fill(dst + pos, dst + nbr_spl, -kA);
            _pos += float(nbr_spl - pos);
            pos = nbr_spl;
        }
    }
}

// One rising ramp over two half periods
void PulseOsc::gen_ramp(float* dst, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // x counts half periods. With a half period of 50, _pos 50 gives 0 and _pos 100 gives +A.
        const float x = _pos * _inv_half;
        if (x < 2)
        {
            dst[pos] = kA * (x - 1);
        }
        else if (_pos - _half <= 1)
        {
            // Only reached with a half period of at most one sample
            dst[pos] = kA;
            _pos = IDLE_POS;
        }
        else
        {
            dst[pos] = -kA;
        }
        _pos += 1;
    }
}

// One smooth cycle per restart, then silence
void PulseOsc::gen_cycle(float* dst, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = _pos * _inv_half;
        float v = 0;
        if (x < 0.5f)
        {
            // Rises from 0 to +A over the first quarter, falls through 0 to -A by x = 1.5, then
            // returns to 0 at x = 2.
            v = kA * smooth(2 * x);
        }
        else if (x < 1.5f)
        {
            v = kA * (2 * smooth(1.5f - x) - 1);
        }
        else if (x < 2)
        {
            v = kA * (smooth(2 * x - 3) - 1);
        }
        else
        {
            _pos = IDLE_POS;
        }
        dst[pos] = v;
        _pos += 1;
    }
}

// A smooth oscillation of period 2 H fading out over 25 periods
void PulseOsc::gen_sine(float* dst, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = _pos * _inv_half;
        // The envelope falls linearly, from A at x = 0 to zero at x = 50, and stays there.
        const float env = kA * std::max(0.0f, 1 - 0.02f * x);
        float v;
        if (x < 0.5f)
        {
            v = env * smooth(2 * x);
        }
        else
        {
            // u runs 0 .. 2 once per period of two half periods. Mirroring it at 1 gives a
            // smoothed triangle that starts at +A at x = 0.5, so it joins the opening rise, and
            // reaches -A at x = 1.5.
            const float u = 2 * frac_part((x - 0.5f) * 0.5f);
            v = env * (2 * smooth(u < 1 ? 1 - u : u - 1) - 1);
        }
        dst[pos] = v;
        _pos += 1;
    }
}

// A sawtooth of period 2 H fading out over 25 periods
void PulseOsc::gen_saw(float* dst, int nbr_spl)
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        // z counts full periods. The envelope reaches zero at z = 25, and frac_part ramps each
        // period from -env to +env.
        const float z = _pos * _inv_half * 0.5f;
        const float env = kA * std::max(0.0f, 1 - 0.04f * z);
        dst[pos] = env * (2 * frac_part(z) - 1);
        _pos += 1;
    }
}

} // namespace distpwm2
} // namespace pi
} // namespace mfx
