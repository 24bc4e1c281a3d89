#include "ReferenceLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double kReferenceBeat = 60.0 / kReferenceBpm;

// LoopNoise that is the same on every run and every platform.
class LoopNoise
{
public:
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return (float) (state >> 8) / (float) (1u << 23) - 1.0f;
    }

private:
    uint32_t state = 12345u;
};

// A hit's envelope: a 1 ms rise, so the drums have attacks but no
// steps of their own, then an exponential decay.
double hit(double t, double decay_per_second)
{
    return t < 0.0 ? 0.0 : std::min(1.0, t * 1000.0) * std::exp(-t * decay_per_second);
}

// Kick on every beat, snare on beats 2 and 4, hat on the off-beat eighths,
// over an A-minor chord held for the whole loop; the hat sits right of centre.
juce::AudioBuffer<float> make_reference_loop()
{
    static constexpr double kChordHz[] = { 220.0, 261.63, 329.63 };
    const int length = (int) std::lround(kReferenceSeconds * kReferenceRate);
    juce::AudioBuffer<float> loop(2, length);
    LoopNoise noise;
    float snare_colour = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / kReferenceRate;
        const double in_beat = std::fmod(t, kReferenceBeat);
        const int beat = (int) (t / kReferenceBeat) % 4;
        const double in_eighth = std::fmod(t, kReferenceBeat / 2.0);
        const bool off_beat = in_beat >= kReferenceBeat / 2.0;

        // The kick's pitch falls from 120 Hz to 45 Hz; its phase is the integral.
        const double kick_phase = juce::MathConstants<double>::twoPi * (45.0 * in_beat + 75.0 * (1.0 - std::exp(-in_beat * 30.0)) / 30.0);
        const double kick = 0.4 * hit(in_beat, 18.0) * std::sin(kick_phase);
        snare_colour += 0.5f * (noise.next() - snare_colour);
        const double snare = (beat == 1 || beat == 3) ? 0.2 * hit(in_beat, 30.0) * snare_colour : 0.0;
        const double hat = off_beat ? 0.08 * hit(in_eighth, 80.0) * noise.next() : 0.0;

        double chord = 0.0;
        for (const double hz : kChordHz)
            for (int harmonic = 1; harmonic <= 3; ++harmonic)
                chord += std::sin(juce::MathConstants<double>::twoPi * hz * harmonic * t) / harmonic;
        chord *= 0.045 * std::min(1.0, t * 20.0);

        loop.setSample(0, i, (float) (kick + snare + 0.5 * hat + chord));
        loop.setSample(1, i, (float) (kick + 0.8 * snare + hat + chord));
    }
    return loop;
}

}   // namespace

const juce::AudioBuffer<float>& reference_loop()
{
    static const juce::AudioBuffer<float> loop = make_reference_loop();
    return loop;
}
