/*
 * Per sample and channel, the input plus the fed-back signal is written into a power-of-two ring.
 * It is read back at a fractional delay with Hermite interpolation and mixed with the dry sample
 * through a smoothed mix. The delay follows Position, pulled apart per channel by L/R and clamped
 * into min_delay .. min_delay + delay_range. The FX_Fade calls bracket the loop as in the other
 * effects.
 */
#include "engine/Cycler_FX_Flanger.h"

#include "engine/FX_Denormal.h"
#include "engine/FX_HermiteRing.h"

#include <algorithm>

namespace
{

constexpr double kMinDelaySeconds = 0.0005;
constexpr double kMaxDelaySeconds = 0.0025;
// Room past the ring, as the lines have always had.
constexpr size_t kLineSize = Cycler_FX_Flanger::kRingSize + 10;
// "Position" 0 still keeps this share of the range, so the delay never sits on the minimum.
constexpr float kMinPosition = 0.001f;

}   // namespace

Cycler_FX_Flanger::Cycler_FX_Flanger(double rate) : sample_rate(rate)
{
    left.line.assign(kLineSize, 0.0f);
    right.line.assign(kLineSize, 0.0f);
    set_bounds();
}

void Cycler_FX_Flanger::set_bounds()
{
    // At 48 kHz this gives a minimum of 24 samples and a range of 120 - 24 = 96 samples.
    min_delay = static_cast<float>(kMinDelaySeconds * sample_rate);
    delay_range = static_cast<float>(kMaxDelaySeconds * sample_rate) - min_delay;
}

void Cycler_FX_Flanger::set_Samplerate(double rate)
{
    if (rate == sample_rate)
        return;
    sample_rate = rate;
    set_bounds();
    // A new rate empties both rings, rewinds them and drops the fed-back sample; set_bounds has
    // already rescaled the delays.
    for (Side* side : {&left, &right})
    {
        std::fill(side->line.begin(), side->line.end(), 0.0f);
        side->write_index = 0;
        side->feedback = 0.0f;
    }
    mix.reset();
}

float Cycler_FX_Flanger::delayed(Side& side, float input, float sign, float delay, float gain)
{
    float* ring = side.line.data();
    ring[side.write_index] = FX_Denormal::stored((side.feedback + input) * sign);
    // The read sits delay + 1 samples behind the sample just written; FX_HermiteRing::read is
    // given the ring size to wrap this position.
    const double position = static_cast<double>(side.write_index) - (static_cast<double>(delay) + 1.0);
    const float y = FX_HermiteRing::read(ring, kRingSize, position);
    side.feedback = FX_Denormal::stored(gain * y);
    // The mask wraps the index back to 0 after kRingSize - 1, which relies on kRingSize being a
    // power of two.
    side.write_index = (side.write_index + 1) & (kRingSize - 1);
    return y;
}

void Cycler_FX_Flanger::process(const FX_Block& b)
{
    // Invert is one switch per sub-block: any block value from 0.5 up flips the sign of everything
    // written into both rings.
    const float sign = b.params[kInvert].block() >= 0.5f ? -1.0f : 1.0f;
    if (!fade.start(b.on))
        return;
    fade.keep_input(b.left, b.right, b.on, b.count);

    const FX_Param* p = b.params;
    for (int i = 0; i < b.count; ++i)
    {
        const float s = mix.next(p[kDryWet].at(i));
        const float offset = 0.5f - p[kLeftRight].at(i);
        const float position = p[kPosition].at(i);
        const float delay_left = min_delay + delay_range * std::clamp(position + offset, kMinPosition, 1.0f);
        const float delay_right = min_delay + delay_range * std::clamp(position - offset, kMinPosition, 1.0f);
        // The gain is clamped to 0 .. 0.95 per sample, so the loop through the ring always decays.
        const float gain = std::clamp(p[kFeedback].at(i), 0.0f, kMaxFeedback);

        const float in_left = b.left[i];
        const float in_right = b.right[i];
        const float y_left = delayed(left, in_left, sign, delay_left, gain);
        const float y_right = delayed(right, in_right, sign, delay_right, gain);
        b.left[i] = FX_Denormal::guard((1.0f - s) * in_left + s * y_left);
        b.right[i] = FX_Denormal::guard((1.0f - s) * in_right + s * y_right);
    }
    fade.blend(b.left, b.right, b.on, b.count);
}
