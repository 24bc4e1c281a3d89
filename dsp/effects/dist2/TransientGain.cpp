/*
 * Turns attack and sustain indicators into a per-sample gain: set_gains stores the log2 of each
 * gain and its cap, and process_block combines them with the indicators before a single exp2.
 */
#include "dsp/effects/dist2/TransientGain.h"

#include "fstb/Approx.h"

#include <algorithm>

namespace mfx
{
namespace pi
{
namespace dist2
{

namespace
{

constexpr float kCapMin = 3;  // octaves

} // namespace

void TransientGain::set_gains(float gain_atk, float gain_sus)
{
    _log2_gain_atk = fstb::Approx::log2(gain_atk);
    _log2_gain_sus = fstb::Approx::log2(gain_sus);
    // Example: gain 1/16 gives log2 -4 and cap 3, so an indicator of 2 yields 2^-8.
    _cap_atk = std::max(_log2_gain_atk, kCapMin);
    _cap_sus = std::max(_log2_gain_sus, kCapMin);
}

void TransientGain::process_block(float buf[], const float atk[], const float sus[], int nbr_spl) const
{
    for (int pos = 0; pos < nbr_spl; ++pos)
    {
        const float e = std::min(atk[pos], _cap_atk) * _log2_gain_atk + std::min(sus[pos], _cap_sus) * _log2_gain_sus;
        buf[pos] *= fstb::Approx::exp2(e);
    }
}

} // namespace dist2
} // namespace pi
} // namespace mfx
