/*
 * Computes the block RMS follower. analyse_block takes the block's mean square and applies the
 * chosen one-pole coefficient nbr_spl times at once through (1 - coef)^n. The coefficients are
 * recomputed whenever the rate or the times change.
 */
#include "mfx/dsp/dyn/EnvFollowerRmsBlock.h"

#include <algorithm>

namespace mfx
{
namespace dsp
{
namespace dyn
{

EnvFollowerRmsBlock::EnvFollowerRmsBlock()
{
    update_coefs();
}

void EnvFollowerRmsBlock::set_sample_freq(double sample_freq)
{
    _sample_freq = float(sample_freq);
    update_coefs();
}

void EnvFollowerRmsBlock::set_times(float attack, float release)
{
    _time_atk = attack;
    _time_rls = release;
    update_coefs();
}

void EnvFollowerRmsBlock::clear_buffers()
{
    _env = 0;
    _ms = 0;
}

void EnvFollowerRmsBlock::analyse_block(float& env_beg, float& env_end, const float* data, int nbr_spl)
{
    float sum = 0;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        sum += data[pos] * data[pos];
    }
    // nbr_spl must be positive, because the mean divides by it.
    _ms = sum / float(nbr_spl);

    const float coef = (_ms >= _env) ? _coef_atk : _coef_rls;
    env_beg = _env;
    // n steps of env += c * (ms - env) leave (1 - c)^n of the gap. For example, with c = 0.5 and n
    // = 2, an envelope of 0 moves to 0.75 ms.
    _env += (_ms - _env) * (1 - pow_int(1 - coef, nbr_spl));
    env_end = _env;
}

void EnvFollowerRmsBlock::update_coefs()
{
    _coef_atk = compute_coef(_time_atk, _sample_freq);
    _coef_rls = compute_coef(_time_rls, _sample_freq);
}

// A rational approximation of 1 - exp(-1 / (time * sample_freq)).
float EnvFollowerRmsBlock::compute_coef(double time, double sample_freq)
{
    // For a zero or tiny time the clamp at 0 gives a coefficient of 1, an immediate jump.
    const double g = std::max(0.0, 1 - 1.90625 / (5.71875 * time * sample_freq + 1));
    return float(1 - g * g * g);
}

float EnvFollowerRmsBlock::pow_int(float x, int n)
{
    // Square-and-multiply finds x^n in about log2(n) steps, and n of 0 gives 1.
    float result = 1;
    while (n > 0)
    {
        if ((n & 1) != 0)
        {
            result *= x;
        }
        x *= x;
        n >>= 1;
    }
    return result;
}

} // namespace dyn
} // namespace dsp
} // namespace mfx
