/*
 * Runs a state-variable filter whose band integrator has a cubic limit, and retunes only when
 * cutoff, resonance or rate change. tune turns the requested cutoff into f and the damping q.
 * process advances one sample and rebuilds a state that turns non-finite.
 * filter_Cutoff_Res_Type_Dry runs it over a buffer, blending the low, band and high outputs with
 * the dry signal.
 */
#include "engine/FilterInt.h"

#include "engine/FX_Denormal.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kMinCutoff = 41.0f;
constexpr float kMaxCutoffPerRate = 0.2f;
// The closed-form coefficient stops being meaningful past a quarter of the rate.
constexpr float kMaxRatio = 0.25f;
// Requested cutoff of the open tuning: below the floor, so the floor holds.
constexpr float kOpenCutoff = 0.2f;
constexpr float kMaxDamping = 2.0f;
constexpr float kRecoveryDamping = 0.01f;

bool is_finite(float v)
{
    return std::isfinite(v);
}

}   // namespace

void FilterInt::Set(float rate)
{
    // Skips retuning when the open tuning is already set at this rate.
    if (exact_cutoff == 0.0f && exact_resonance == 0.0f && is_set == 1 && rate == set_sample_rate)
        return;
    sample_rate = rate;
    set_sample_rate = rate;
    exact_cutoff = 0.0f;
    exact_resonance = 0.0f;
    is_set = 1;
    divider = 1;
    cutoff_requested = kOpenCutoff;
    tune(false, 0.0f);
}

void FilterInt::Set_Exact(float cutoff, float resonance, float rate)
{
    if (cutoff == exact_cutoff && resonance == exact_resonance && rate == set_sample_rate && is_set == 1)
        return;
    set_exactly(cutoff, resonance, rate);
}

void FilterInt::set_exactly(float cutoff, float resonance, float rate)
{
    sample_rate = rate;
    set_sample_rate = rate;
    exact_cutoff = cutoff;
    exact_resonance = resonance;
    is_set = 1;
    divider = 1;
    cutoff_requested = cutoff;
    tune(true, resonance);
}

void FilterInt::tune(bool with_resonance, float resonance)
{
    // At 44100 Hz a request of 20000 Hz is cut to 8820 Hz, and one of 0.2 Hz rises to 41 Hz.
    cutoff_effective = std::max(kMinCutoff, std::min(cutoff_requested, kMaxCutoffPerRate * sample_rate));
    const float ratio = std::min(cutoff_effective / (sample_rate * static_cast<float>(divider)), kMaxRatio);
    // A polynomial for 2 sin(pi ratio).
    const float x = 3.141f * ratio;
    const float x2 = x * x;
    f = 2.0f * x * (1.0f - 0.16605f * x2 + 0.00761f * x2 * x2);
    float damping = std::min(kMaxDamping, 2.0f / f - f / 2.0f);
    if (with_resonance)
        damping = std::min(damping, 2.0f * (1.0f - std::pow(resonance, 0.25f)));
    q = FX_Denormal::guard(damping);
}

void FilterInt::clear_state()
{
    lp = 0.0f;
    bp = 0.0f;
    hp = 0.0f;
    d = 0.0f;
    notch = 0.0f;
    // Every caller here retunes right after the reset, which replaces this q.
    q = kRecoveryDamping;
}

bool FilterInt::state_is_finite() const
{
    return is_finite(lp) && is_finite(bp) && is_finite(hp) && is_finite(d) && is_finite(notch);
}

void FilterInt::process(float input)
{
    // low and band are built from the previous sample's band, not the new one.
    const float bp_old = bp;
    d = FX_Denormal::guard(input) - q * bp_old;
    lp = FX_Denormal::guard(lp + f * bp_old);
    hp = d - lp;
    notch = d;
    bp = FX_Denormal::guard(bp_old + f * hp - k * bp_old * bp_old * bp_old);

    // notch equals d, so checking d covers it.
    if (is_finite(lp) && is_finite(bp) && is_finite(hp) && is_finite(d))
        return;
    clear_state();
    // Restarts from the last exact settings. After Set these are 0, which tune lifts to 41 Hz with
    // a damping of 2.
    cutoff_requested = exact_cutoff;
    tune(true, exact_resonance);
}

void FilterInt::filter_Cutoff_Res_Type_Dry(float* buffer, const FX_Param& cutoff, const FX_Param& type,
                                           const FX_Param& dry_wet, float resonance, float rate, int count)
{
    if (!state_is_finite())
    {
        clear_state();
        set_exactly(cutoff.block(), resonance, rate);
    }

    if (!cutoff.per_sample)
        Set_Exact(cutoff.block(), resonance, rate);

    float low_weight = 0.0f;
    float high_weight = 0.0f;
    const auto weigh = [&](float t) {
        low_weight = std::clamp(2.0f * (0.5f - t), 0.0f, 1.0f);
        high_weight = std::clamp(2.0f * (t - 0.5f), 0.0f, 1.0f);
    };
    weigh(type.block());

    for (int i = 0; i < count; ++i)
    {
        // Retunes every fourth sample counted back from the end, so the last sample always
        // retunes: with count 6 that is i = 1 and i = 5.
        if (cutoff.per_sample && (count - 1 - i) % 4 == 0)
            Set_Exact(cutoff.values[i], resonance, rate);
        if (type.per_sample)
            weigh(type.values[i]);

        const float x = buffer[i];
        process(x);
        // A type of 0 gives low-pass, 1 high-pass and 0.5 band-pass. At 0.25 the low part and the
        // band part are each 0.5.
        const float y = low_weight * lp + high_weight * hp + (1.0f - low_weight) * (1.0f - high_weight) * bp;
        const float w = dry_wet.at(i);
        buffer[i] = x * (1.0f - w) + y * w;
    }
}
