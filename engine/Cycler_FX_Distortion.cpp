/*
 * Per sample, each channel is driven into a hard clip at ±1, passed three times through a low-pass
 * and a high-pass section, cross-faded between the two by Color and mixed with the dry input.
 * FX_Fade brackets the loop: start decides whether the sub-block runs at all, keep_input saves the
 * input before it is overwritten, and a true result from blend (the fade-out has ended) clears all
 * four sections.
 */
#include "engine/Cycler_FX_Distortion.h"

#include "engine/FX_Denormal.h"

#include <algorithm>

namespace
{

constexpr float kMaxGain = 200.0f;
// Keeps the filtered clip below full scale, where the section's overshoot lands.
constexpr double kWetScale = 0.75;

}   // namespace

Cycler_FX_Distortion::Cycler_FX_Distortion(double rate) : sample_rate(rate), left(rate), right(rate) {}

void Cycler_FX_Distortion::set_Samplerate(double rate)
{
    // An unchanged rate keeps the filter state; a new one rebuilds both channels' sections from
    // scratch.
    if (rate == sample_rate)
        return;
    sample_rate = rate;
    left = Channel(rate);
    right = Channel(rate);
}

void Cycler_FX_Distortion::clear_filters()
{
    left.dark.Clear_Buffers();
    right.dark.Clear_Buffers();
    left.bright.Clear_Buffers();
    right.bright.Clear_Buffers();
}

float Cycler_FX_Distortion::wet_sample(Channel& channel, float input, float gain, float color)
{
    // Example: input 0.01 at Gain 0.5 gives 100 x 0.01 = 1.0, right at the clip; anything louder
    // is flattened to ±1 before filtering.
    const double x = std::clamp(gain * FX_Denormal::guard(input), -1.0f, 1.0f);
    double dark = x;
    double bright = x;
    for (int pass = 0; pass < kPasses; ++pass)
    {
        dark = channel.dark.lp2_butterworth(dark);
        bright = channel.bright.hp2_butterworth(bright);
    }
    const double mixed = (1.0f - color) * dark + color * bright;
    return static_cast<float>(kWetScale * mixed);
}

void Cycler_FX_Distortion::process(const FX_Block& b)
{
    if (!fade.start(b.on))
        return;
    fade.keep_input(b.left, b.right, b.on, b.count);

    const FX_Param* p = b.params;
    for (int i = 0; i < b.count; ++i)
    {
        const float gain = kMaxGain * p[kGain].at(i);
        const float color = p[kColor].at(i);
        const float level = p[kLevel].at(i);
        const float dry_wet = p[kDryWet].at(i);
        const float in_left = b.left[i];
        const float in_right = b.right[i];
        b.left[i] = wet_sample(left, in_left, gain, color) * dry_wet * level + in_left * (1.0f - dry_wet);
        b.right[i] = wet_sample(right, in_right, gain, color) * dry_wet * level + in_right * (1.0f - dry_wet);
    }

    if (fade.blend(b.left, b.right, b.on, b.count))
        clear_filters();
}
