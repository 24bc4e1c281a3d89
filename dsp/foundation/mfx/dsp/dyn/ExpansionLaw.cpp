/*
 * Turns an RMS level into the expander's closing amount and gain.
 */
#include "mfx/dsp/dyn/ExpansionLaw.h"

#include <algorithm>
#include <cmath>

namespace mfx
{
namespace dsp
{
namespace dyn
{

float ExpansionLaw::compute_amount(float env, float thr, float ratio)
{
    // A non-positive envelope counts as level 0, which is then raised to thr.
    const float rms = (env > 0) ? std::sqrt(env) : 0.0f;
    const float level = std::max(rms, thr);
    // With thr 0.1 and ratio 4, a level of 0.1 gives 1, 0.2 gives 1/3, and 0.4 gives 0.
    return std::max(0.0f, (ratio * thr / level - 1) / (ratio - 1));
}

float ExpansionLaw::compute_gain(float env, float thr, float ratio)
{
    const float open = 1 - compute_amount(env, thr, ratio);
    const float open2 = open * open;
    return open2 * open2;
}

} // namespace dyn
} // namespace dsp
} // namespace mfx
