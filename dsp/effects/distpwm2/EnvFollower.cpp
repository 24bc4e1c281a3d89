/*
 * Derives attack and release coefficients from the sample rate and runs mean-square blocks through
 * them, keeping the state between blocks.
 */
#include "dsp/effects/distpwm2/EnvFollower.h"

#include "dsp/effects/common/FilterDesign.h"

namespace mfx
{
namespace pi
{
namespace distpwm2
{

void EnvFollower::set_sample_freq(double sample_freq)
{
    _coef_atk = common::FilterDesign::one_pole_coef(sample_freq, ATTACK_TIME);
    _coef_rls = common::FilterDesign::one_pole_coef(sample_freq, RELEASE_TIME);
}

float EnvFollower::process_block(const float* ms, int nbr_spl)
{
    float e = _state;
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float x = ms[pos];
        // Rising input uses the 1 ms attack coefficient, falling input the 100 ms release one.
        e += (x - e) * ((x >= e) ? _coef_atk : _coef_rls);
    }
    _state = e;
    return e;
}

} // namespace distpwm2
} // namespace pi
} // namespace mfx
