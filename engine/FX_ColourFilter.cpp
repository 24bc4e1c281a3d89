/*
 * Turns one colour value into three cross-fade weights and a state-variable tuning, then runs
 * samples through that shared tuning with a separate state for each channel. set_color must run
 * before step filters anything. Until then f and damping are 0 and the direct weight is 1, so the
 * band and low states stay at 0 and the input passes unchanged.
 */
#include "engine/FX_ColourFilter.h"

#include "engine/FX_Denormal.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kColourMinCutoff = 41.0f;
constexpr float kColourMaxCutoff = 10000.0f;
constexpr float kColourMaxRatio = 0.25f;
// 2 (1 - 0.2^0.25): the damping the colour control was voiced with; from
// 44.1 kHz up the tuning never asks for less.
constexpr float kColourMaxDamping = 0.66251934f;

}   // namespace

void FX_ColourFilter::set_color(float x, double sample_rate)
{
    // Below 0.5 the low-pass fades in as the direct part fades out: x = 0.25 gives direct 0.5 and
    // low 0.5.
    if (x < 0.5f)
    {
        high_weight = 0.0f;
        direct_weight = 2.0f * x;
        low_weight = 1.0f - 2.0f * x;
    }
    else if (x == 0.5f)
    {
        high_weight = 0.0f;
        direct_weight = 1.0f;
        low_weight = 0.0f;
    }
    else
    {
        low_weight = 0.0f;
        // Above 0.5 the direct part falls and the high-pass rises: x = 0.75 gives direct 0.5 and
        // high 0.5.
        direct_weight = 1.0f - 2.0f * (x - 0.5f);
        high_weight = 1.0f - direct_weight;
    }

    const auto rate = static_cast<float>(sample_rate);
    const float shape = 0.3f * x + 0.19f;
    // At x = 0.5 and 44100 Hz, shape is 0.34 and the cutoff is about 1122 Hz. The clamp keeps any
    // colour in 41 to 10000 Hz.
    const float cutoff = std::clamp(0.22f * rate * shape * shape + 0.2f, kColourMinCutoff, kColourMaxCutoff);
    const float ratio = std::min(cutoff / (2.0f * rate), kColourMaxRatio);
    // A polynomial for 2 sin(pi ratio).
    const float w = 3.141f * ratio;
    const float w2 = w * w;
    f = 2.0f * w * (1.0f + w2 * (-0.16605f + 0.00761f * w2));
    // Only the smallest bound applies, so the voiced damping holds unless 2/f - f/2 is lower.
    damping = FX_Denormal::guard(std::min(std::min(2.0f / f - f / 2.0f, 2.0f), kColourMaxDamping));
}

float FX_ColourFilter::admit(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

float FX_ColourFilter::step(float v, Channel& ch) const
{
    v = admit(v);
    const float x = std::clamp(FX_Denormal::guard(v), -1.0f, 1.0f);
    const float notch = x - damping * ch.band;
    const float low = ch.low + f * ch.band;
    const float high = notch - low;
    // The cubic term grows faster than band itself: a band of 2 loses 0.4 each sample.
    const float band = ch.band + f * high - kDrive * ch.band * ch.band * ch.band;
    if (!std::isfinite(low) || !std::isfinite(band))
    {
        ch = Channel();
        return FX_Denormal::guard(v * direct_weight);
    }
    ch.low = FX_Denormal::guard(low);
    ch.band = FX_Denormal::guard(band);
    // ch.low is read after it is stored, so the low-pass output is this sample's new state.
    return FX_Denormal::guard(v * direct_weight + high * high_weight + ch.low * low_weight);
}

void FX_ColourFilter::run(float* buffer, Channel& ch, int count) const
{
    for (int i = 0; i < count; ++i)
        buffer[i] = step(buffer[i], ch);
}
