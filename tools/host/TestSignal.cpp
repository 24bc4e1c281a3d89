/*
 * Builds the phrase frame by frame: each frame's time selects an eighth-note step, the step picks
 * a pitch from a repeating cycle of eight MIDI notes, and six harmonics are shaped by an envelope
 * that restarts at each step.
 */
#include "TestSignal.h"

#include <algorithm>
#include <cmath>

juce::AudioBuffer<float> make_test_signal(double sample_rate, double seconds, double bpm)
{
    static constexpr int kNotes[] = { 57, 60, 64, 69, 72, 69, 64, 60 };
    const int length = (int) std::lround(seconds * sample_rate);
    // At 120 bpm a beat lasts 0.5 s, so an eighth lasts 30 / 120 = 0.25 s.
    const double eighth = 30.0 / bpm;
    // A negative length gives an empty buffer, and the loop below then never runs.
    juce::AudioBuffer<float> buffer(2, std::max(length, 0));

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sample_rate;
        // Counted in doubles: at any tempo a host may report, the steps
        // outnumber an int.
        const double step = std::floor(t / eighth);
        const double in_note = std::max(0.0, t - step * eighth);
        const int note = kNotes[(int) std::fmod(step, 8.0)];
        // MIDI note to frequency: note 69 gives 440 Hz, and note 57 gives 220 Hz.
        const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        double tone = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            tone += std::sin(2.0 * juce::MathConstants<double>::pi * hz * harmonic * t) / harmonic;
        // The level rises linearly over the first 2.5 ms of each note (1/400 s), then decays by e
        // every 1/6 s.
        const double envelope = std::exp(-in_note * 6.0) * std::min(1.0, in_note * 400.0);
        const float sample = (float) (0.3 * tone * envelope);
        // A slight detune between channels keeps the image stereo.
        buffer.setSample(0, i, sample);
        // The right channel is 0.8 of a single sine 1.003 times the pitch plus 0.2 of the left.
        buffer.setSample(1, i, (float) (0.3 * envelope * std::sin(2.0 * juce::MathConstants<double>::pi * hz * 1.003 * t)) * 0.8f + sample * 0.2f);
    }
    return buffer;
}
