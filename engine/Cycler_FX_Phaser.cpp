/*
 * Per sample and channel, Position becomes an all-pass coefficient. The input plus the fed-back
 * output runs through six all-pass sections, and the chain's output is added to the input to cut
 * notches. The smoothed Dry/Wet scales that sum against the dry input, and FX_Fade brackets the
 * loop. Every state and the fed-back sample are clamped to ±kStateLimit on each sample.
 */
#include "engine/Cycler_FX_Phaser.h"

#include "engine/FX_Denormal.h"

#include <algorithm>

namespace
{

constexpr float kLowestHz = 50.0f;
constexpr float kHighestHz = 5000.0f;

float clamp_state(float v)
{
    return std::clamp(FX_Denormal::stored(v), -Cycler_FX_Phaser::kStateLimit, Cycler_FX_Phaser::kStateLimit);
}

}   // namespace

Cycler_FX_Phaser::Cycler_FX_Phaser(double rate) : sample_rate(rate)
{
    set_bounds();
}

void Cycler_FX_Phaser::set_bounds()
{
    const auto nyquist = static_cast<float>(sample_rate / 2.0);
    // Frequencies become fractions of Nyquist: at 48 kHz, 50 Hz is about 0.0021 and 5000 Hz about
    // 0.208.
    lowest = kLowestHz / nyquist;
    highest = kHighestHz / nyquist;
}

void Cycler_FX_Phaser::set_Samplerate(double rate)
{
    if (rate == sample_rate)
        return;
    sample_rate = rate;
    set_bounds();
}

float Cycler_FX_Phaser::coefficient(float position) const
{
    const float w = lowest + position * (highest - lowest);
    // Example: w = 0.2 gives a = 0.8 / 1.2, about 0.667; higher positions give smaller
    // coefficients.
    return (1.0f - w) / (1.0f + w);
}

float Cycler_FX_Phaser::wet_sample(Chain& chain, float input, float a, float gain)
{
    chain.feedback = clamp_state(chain.feedback);
    float x = FX_Denormal::guard(chain.feedback * gain + input);
    for (float& s : chain.state)
    {
        // Each section is a first-order all-pass: the output y = s - a x, and the stored state
        // becomes x + a y, clamped.
        const float y = s - a * x;
        s = clamp_state(x + a * y);
        x = y;
    }
    chain.feedback = FX_Denormal::stored(x);
    return FX_Denormal::guard(x + input);
}

void Cycler_FX_Phaser::process(const FX_Block& b)
{
    if (!fade.start(b.on))
        return;
    fade.keep_input(b.left, b.right, b.on, b.count);

    const FX_Param* p = b.params;
    for (int i = 0; i < b.count; ++i)
    {
        const float offset = 0.5f - p[kLeftRight].at(i);
        const float position = p[kPosition].at(i);
        const float a_left = coefficient(std::clamp(position + offset, 0.0f, 1.0f));
        const float a_right = coefficient(std::clamp(position - offset, 0.0f, 1.0f));
        // Feedback is clamped first to 0 .. 1 and then capped at 0.9.
        const float gain = std::min(kMaxFeedback, std::clamp(p[kFeedback].at(i), 0.0f, 1.0f));
        const float s = mix.next(p[kDryWet].at(i));

        const float in_left = b.left[i];
        const float in_right = b.right[i];
        const float dry_left = in_left * (1.0f - s);
        const float dry_right = in_right * (1.0f - s);
        b.left[i] = FX_Denormal::guard(wet_sample(left, in_left, a_left, gain) * s + dry_left);
        b.right[i] = FX_Denormal::guard(wet_sample(right, in_right, a_right, gain) * s + dry_right);
    }
    fade.blend(b.left, b.right, b.on, b.count);
}
