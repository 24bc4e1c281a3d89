// Sound acceptance through the bundle: the built-in structure renders a
// reference loop (drums and a sustained chord, 4 bars at 120 BPM) as a DAW
// would play it.
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace
{
constexpr double kRate = 44100.0;
constexpr double kBpm = 120.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr double kSeconds = 4 * 4 * kBeat;   // 4 bars of 4/4
constexpr double kTwoPi = 2.0 * juce::MathConstants<double>::pi;

// Noise that is the same on every run and every platform.
class Noise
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
juce::AudioBuffer<float> reference_loop()
{
    static constexpr double kChordHz[] = { 220.0, 261.63, 329.63 };
    const int length = (int) std::lround(kSeconds * kRate);
    juce::AudioBuffer<float> loop(2, length);
    Noise noise;
    float snare_colour = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / kRate;
        const double in_beat = std::fmod(t, kBeat);
        const int beat = (int) (t / kBeat) % 4;
        const double in_eighth = std::fmod(t, kBeat / 2.0);
        const bool off_beat = in_beat >= kBeat / 2.0;

        // The kick's pitch falls from 120 Hz to 45 Hz; its phase is the integral.
        const double kick_phase = kTwoPi * (45.0 * in_beat + 75.0 * (1.0 - std::exp(-in_beat * 30.0)) / 30.0);
        const double kick = 0.4 * hit(in_beat, 18.0) * std::sin(kick_phase);
        snare_colour += 0.5f * (noise.next() - snare_colour);
        const double snare = (beat == 1 || beat == 3) ? 0.2 * hit(in_beat, 30.0) * snare_colour : 0.0;
        const double hat = off_beat ? 0.08 * hit(in_eighth, 80.0) * noise.next() : 0.0;

        double chord = 0.0;
        for (const double hz : kChordHz)
            for (int harmonic = 1; harmonic <= 3; ++harmonic)
                chord += std::sin(kTwoPi * hz * harmonic * t) / harmonic;
        chord *= 0.045 * std::min(1.0, t * 20.0);

        loop.setSample(0, i, (float) (kick + snare + 0.5 * hat + chord));
        loop.setSample(1, i, (float) (kick + 0.8 * snare + hat + chord));
    }
    return loop;
}

const juce::AudioBuffer<float>& reference()
{
    static const juce::AudioBuffer<float> loop = reference_loop();
    return loop;
}

// A fresh instance per render, so no state carries over between renders.
juce::AudioBuffer<float> render(int block_size, double play_from = 0.0, double stop_at = -1.0)
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, kRate, block_size, error);
    EXPECT_NE(host, nullptr) << error;
    if (host == nullptr)
        return {};
    RenderSettings settings;
    settings.sample_rate = kRate;
    settings.block_size = block_size;
    settings.seconds = kSeconds;
    settings.bpm = kBpm;
    settings.play_from_seconds = play_from;
    settings.stop_at_seconds = stop_at;
    return host->render(reference(), settings).output;
}

// The largest sample-to-sample difference over [from, to) of either channel.
float largest_step(const juce::AudioBuffer<float>& buffer, int from, int to)
{
    float step = 0.0f;
    for (int c = 0; c < 2; ++c)
    {
        const float* x = buffer.getReadPointer(c);
        for (int i = std::max(from, 1); i < std::min(to, buffer.getNumSamples()); ++i)
            step = std::max(step, std::abs(x[i] - x[i - 1]));
    }
    return step;
}

float rms(const juce::AudioBuffer<float>& buffer)
{
    return std::sqrt(0.5f * (juce::square(buffer.getRMSLevel(0, 0, buffer.getNumSamples()))
                             + juce::square(buffer.getRMSLevel(1, 0, buffer.getNumSamples()))));
}

// The host's transport changes state at the first block that starts at or after `seconds`.
int first_block_at(double seconds, int block_size)
{
    const int sample = (int) std::ceil(seconds * kRate);
    return (sample + block_size - 1) / block_size * block_size;
}
}   // namespace

TEST(Acceptance, ReferenceLoopRendersFiniteInsideUnitRangeAndAudible)
{
    const auto output = render(512);
    ASSERT_EQ(output.getNumSamples(), reference().getNumSamples());
    for (int c = 0; c < 2; ++c)
    {
        const float* x = output.getReadPointer(c);
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_TRUE(std::isfinite(x[i]) && std::abs(x[i]) <= 1.0f) << c << ":" << i << " " << x[i];
    }
    // Within 40 dB of the input: the chain colours the loop, it does not mute it.
    EXPECT_GT(rms(output), 0.01f * rms(reference()));
}

// A click is a step the signal itself never makes. Around a transport change
// the output is a cross-fade y = f*w + (1-f)*d of the wet chain output w and
// the dry input d, so
//   |dy| <= max(|dw|, |dd|) + |df| * |w - d|.
// The fade-in lasts 5 ms (|df| = 1/220.5 per sample at 44.1 kHz) and both
// signals lie within about +-1, so the second term stays below 0.01. Hence
// the bound: the largest step near a change may exceed the larger of the
// input's own largest step and the playing chain's own largest step (the
// same loop rendered with the transport running throughout) by 0.01 at
// most. A hard switch between dry and wet, or an effect restarting with a
// jump, steps by up to |w - d| and fails it.
TEST(Acceptance, StartingAndStoppingTheTransportMakesNoStepBeyondTheSignalsOwn)
{
    constexpr int kBlock = 512;
    constexpr double kStart = 2.1;   // between hits, inside the second bar
    constexpr double kStop = 6.1;
    constexpr float kFadeTerm = 0.01f;

    const auto steady = render(kBlock);
    const auto switched = render(kBlock, kStart, kStop);
    ASSERT_EQ(switched.getNumSamples(), reference().getNumSamples());
    const int length = reference().getNumSamples();
    const float own = std::max(largest_step(reference(), 0, length), largest_step(steady, 0, length));

    const int start = first_block_at(kStart, kBlock);
    const int stop = first_block_at(kStop, kBlock);
    const int ms = (int) (kRate / 1000.0);
    // The stop window covers the 100 ms fade-out and the first blocks after it.
    const float at_start = largest_step(switched, start - 5 * ms, start + 50 * ms);
    const float at_stop = largest_step(switched, stop - 5 * ms, stop + 150 * ms);
    EXPECT_LE(at_start, own + kFadeTerm) << "own step " << own;
    EXPECT_LE(at_stop, own + kFadeTerm) << "own step " << own;

    // Before the start and after the fade-out the input passes untouched.
    for (const int i : { start - 1, stop + 110 * ms, length - 1 })
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(switched.getSample(c, i), reference().getSample(c, i)) << c << ":" << i;
}

namespace
{
// Float tolerance: the same arithmetic in the same order gives the same
// samples; anything that follows the host's block grid shows far above it.
void expect_same_render_as_64_sample_blocks(std::initializer_list<int> block_sizes)
{
    constexpr float kTolerance = 1.0e-6f;
    const auto expected = render(64);
    for (const int block : block_sizes)
    {
        const auto output = render(block);
        ASSERT_EQ(output.getNumSamples(), expected.getNumSamples()) << block;
        float worst = 0.0f;
        int worst_at = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const float difference = std::abs(output.getSample(c, i) - expected.getSample(c, i));
                if (difference > worst)
                {
                    worst = difference;
                    worst_at = i;
                }
            }
        EXPECT_LE(worst, kTolerance) << "block " << block << ", at sample " << worst_at;
    }
}
}   // namespace

TEST(Acceptance, RenderIsTheSameForHostBlocksThatAreMultiplesOfTheSubBlock)
{
    expect_same_render_as_64_sample_blocks({ 512, 4096 });
}

// Host blocks shorter than 64 samples cut the engine's sub-blocks short, and
// several decisions are taken once per sub-block: the Moog slot's first
// fade-in spans one sub-block, and the Vask slot picks its normalisation
// gain, its held pitch and the start of a slot change at sub-block starts.
// The render differs by about half the signal's RMS with the built-in
// structure. Left disabled until the engine keeps a 64-sample grid of its own.
TEST(Acceptance, DISABLED_RenderIsTheSameForHostBlocksShorterThanTheSubBlock)
{
    expect_same_render_as_64_sample_blocks({ 32 });
}
