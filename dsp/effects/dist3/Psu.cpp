/*
 * Simulates power-supply sag, one sample at a time. A phase accumulator makes a ripple, and fabs
 * rectifies it. Each polarity has a Smoother voltage, which follows the ripple while it charges
 * and follows a charge reservoir while the signal drains it. knee then soft-limits the signal to
 * that voltage. The positive half works on s, the negative half on -s, and the sign is restored at
 * the end. Nothing ripples until set_sample_freq sets a positive rate, because
 * update_ripple_constants returns early before then.
 */
#include "dsp/effects/dist3/Psu.h"

#include "dsp/effects/common/FilterDesign.h"
#include "fstb/Approx.h"

#include <cmath>

namespace mfx
{
namespace pi
{
namespace dist3
{

namespace
{

constexpr double kSmootherTime = 60e-6;  // s
constexpr double kPhaseScale = 4294967296.0;  // 2^32

} // namespace

void Psu::Smoother::process(float x)
{
    _last_input = x;
    // A lower input is taken at once. A higher input rises through two cascaded one-pole stages
    // that share one coefficient.
    if (x < _output)
    {
        _stage_1 = x;
        _output = x;
    }
    else
    {
        _stage_1 += (x - _stage_1) * _coef;
        _output += (_stage_1 - _output) * _coef;
    }
}

void Psu::Smoother::clear_buffers()
{
    _last_input = 0;
    _stage_1 = 0;
    _output = 0;
}

void Psu::set_sample_freq(float sample_freq)
{
    _sample_freq = sample_freq;
    const float coef = common::FilterDesign::one_pole_coef(sample_freq, kSmootherTime);
    _volt_pos._coef = coef;
    _volt_neg._coef = coef;
    update_ripple_constants();
}

void Psu::set_ripple_freq(float freq)
{
    _ripple_freq = freq;
    update_ripple_constants();
}

void Psu::clear_buffers()
{
    _volt_pos.clear_buffers();
    _volt_neg.clear_buffers();
    _charge_pos = 0;
    _charge_neg = 0;
    _phase = 0;
}

float Psu::process_sample(float x)
{
    // Read as a signed integer, the phase gives w from -0.5 up to just under 0.5 of a turn. Taking
    // fabs of the sine doubles the ripple rate.
    const float w = float(int32_t(_phase)) * float(1.0 / kPhaseScale);
    const float target = std::fabs(fstb::Approx::sin_parabolic(w) * _ripple_level);
    _phase += _phase_step;

    float s = x;
    process_polarity(_volt_pos, _charge_pos, s, target);
    s = -s;
    process_polarity(_volt_neg, _charge_neg, s, target);
    return -s;
}

// s below 0.75 v passes, s above 1.25 v gives v, and a parabola joins the
// two with slopes 1 and 0.
float Psu::knee(float s, float v)
{
    if (s <= 0.75f * v)
    {
        return s;
    }
    if (s >= 1.25f * v)
    {
        return v;
    }
    // Across the knee, t goes from 0 to 2 and q from 1 to 0. For s = v, t = 1 and q = 0.5, so the
    // result is 0.9375 v.
    const float t = (s - 0.75f * v) / (0.25f * v);
    const float q = 1 - t * 0.5f;
    return 0.75f * v + 0.25f * v * (1 - q * q);
}

void Psu::update_ripple_constants()
{
    if (!(_sample_freq > 0 && _half_cycle_ratio > 0 && _ripple_freq > 0))
    {
        return;
    }
    // u is the per-sample decay whose power over half a ripple cycle equals _half_cycle_ratio. At
    // 44100 Hz and 50 Hz, that is 441 samples, so u = 0.5^(1/441), about 0.99843. The discharge
    // factor is then about 0.00157 and the charge factor about 637, which are reciprocals.
    const float u = std::exp(std::log(_half_cycle_ratio) / (0.5f * _sample_freq / _ripple_freq));
    _discharge_factor = 1 - u;
    _charge_factor = 1 / (1 - u);
    // The step is ripple_freq / sample_freq of a full 2^32 turn, about 4869577 at 50 Hz and 44100
    // Hz.
    _phase_step = uint32_t(int32_t(std::lrint(double(_ripple_freq) * kPhaseScale / double(_sample_freq))));
}

// While the ripple is above the voltage the rectifier conducts and charges
// the supply; otherwise the signal it lets through drains the charge.
void Psu::process_polarity(Smoother& voltage, float& charge, float& s, float target) const
{
    if (target > voltage._output)
    {
        voltage.process(target);
        charge = voltage._output * _charge_factor;
        s = knee(s, voltage._output);
    }
    else
    {
        s = knee(s, voltage._output);
        if (s > 0)
        {
            // Only positive signal on this polarity drains the charge, and the voltage then
            // follows the remaining charge.
            charge -= s;
            voltage.process(charge * _discharge_factor);
        }
    }
}

} // namespace dist3
} // namespace pi
} // namespace mfx
