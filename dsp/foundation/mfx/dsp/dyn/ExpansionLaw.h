// Downward expansion keyed on an RMS envelope: fully closed while the level
// stays at or below the threshold, fully open from ratio times the threshold,
// linear in the inverse of the level in between.
#pragma once

namespace mfx
{
namespace dsp
{
namespace dyn
{

class ExpansionLaw
{
public:
    // Closing amount in 0..1 for an envelope (mean square) env, threshold
    // thr > 0 (linear amplitude) and opening ratio.
    static float compute_amount(float env, float thr, float ratio);
    // Gain of a band expander: (1 - amount)^4.
    static float compute_gain(float env, float thr, float ratio);
};

} // namespace dyn
} // namespace dsp
} // namespace mfx
