/*
 * Runs one state-variable filter per channel in place. Cutoffs are worked out per sample into two
 * buffers, so L/R can push the channels apart. fill_cutoffs fills those buffers first. Each
 * FilterInt then filters with its own buffer, the shared Type and Dry/Wet parameters and one
 * resonance per sub-block. FX_Fade brackets the filtering so that switching On off fades the sound
 * instead of cutting it.
 */
#include "engine/Cycler_FX_Filter.h"

#include <algorithm>

namespace
{

constexpr float kCutoffBase = 9.0f;      // Hz at Cutoff 0
constexpr float kCutoffSpan = 2891.0f;   // Hz from Cutoff 0 to Cutoff 1
constexpr float kResonanceScale = 0.95f;
constexpr float kMinResonance = 1e-4f;
constexpr float kMinOffsetCutoff = 1e-4f;

float cutoff_hz(float normalised, float lowest)
{
    // Example: Cutoff 0.5 gives 9 + 2891 x 0.5 = 1454.5 Hz; values outside lowest..1 are clamped,
    // so the cutoff stays within 9 .. 2900 Hz.
    return kCutoffBase + kCutoffSpan * std::clamp(normalised, lowest, 1.0f);
}

}   // namespace

Cycler_FX_Filter::Cycler_FX_Filter(double rate) : sample_rate(rate)
{
    open_filters();
}

void Cycler_FX_Filter::set_Samplerate(double rate)
{
    if (rate == sample_rate)
        return;
    sample_rate = rate;
    clear();
}

void Cycler_FX_Filter::clear()
{
    filter_left = FilterInt();
    filter_right = FilterInt();
    open_filters();
}

void Cycler_FX_Filter::open_filters()
{
    filter_left.Set(static_cast<float>(sample_rate));
    filter_right.Set(static_cast<float>(sample_rate));
}

void Cycler_FX_Filter::fill_cutoffs(const FX_Param& cutoff, const FX_Param& left_right, int count)
{
    // Only a centred, block-valued L/R takes the shared path below. Any other L/R offsets the two
    // cutoffs: Cutoff 0.5 with L/R 0.3 gives offset 0.2, so the left filter uses 0.7 and the right
    // one 0.3.
    if (left_right.per_sample || left_right.block() != 0.5f)
    {
        for (int i = 0; i < count; ++i)
        {
            const float c = cutoff.at(i);
            const float offset = 0.5f - left_right.at(i);
            cutoff_left[i] = cutoff_hz(c + offset, kMinOffsetCutoff);
            cutoff_right[i] = cutoff_hz(c - offset, kMinOffsetCutoff);
        }
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        cutoff_left[i] = cutoff_hz(cutoff.at(i), 0.0f);
        cutoff_right[i] = cutoff_left[i];
    }
}

void Cycler_FX_Filter::process(float* left, float* right, const FX_Param* params, bool on, int count)
{
    const FX_Param& dry_wet = params[kDryWet];
    // A Dry/Wet of exactly 0 freezes the effect, its fade included.
    if (dry_wet.is_block_value(0.0f))
        return;
    if (!fade.start(on))
        return;

    const FX_Param& cutoff = params[kCutoff];
    fill_cutoffs(cutoff, params[kLeftRight], count);
    // Resonance 0 gives 1e-4 rather than 0, and 1 or more gives 0.95; values in between scale
    // linearly.
    const float resonance =
        std::max(kMinResonance, std::min(kResonanceScale, kResonanceScale * params[kResonance].block()));
    fade.keep_input(left, right, on, count);

    // With a block cutoff only the first buffered cutoff is used, even when
    // L/R moves per sample.
    const float rate = static_cast<float>(sample_rate);
    filter_left.filter_Cutoff_Res_Type_Dry(left, {cutoff_left, cutoff.per_sample}, params[kType], dry_wet,
                                           resonance, rate, count);
    filter_right.filter_Cutoff_Res_Type_Dry(right, {cutoff_right, cutoff.per_sample}, params[kType], dry_wet,
                                            resonance, rate, count);
    fade.blend(left, right, on, count);
}
