#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Two detuned sines, loud enough to drive the distortion and the compressor.
juce::AudioBuffer<float> two_tones(int length, double sample_rate)
{
    juce::AudioBuffer<float> buffer(2, length);
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sample_rate;
        buffer.setSample(0, i, (float) (0.4 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t)));
        buffer.setSample(1, i, (float) (0.4 * std::sin(2.0 * juce::MathConstants<double>::pi * 331.0 * t)));
    }
    return buffer;
}
}   // namespace

// The built-in structure runs its seven slots and 42 shape generators for a
// minute of playing transport; a crash, a sanitizer report or a non-finite
// sample fails it.
TEST(ChainHost, BuiltInStructureRendersAMinuteAt120Bpm)
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, 44100.0, 512, error);
    ASSERT_NE(host, nullptr) << error;

    RenderSettings settings;
    settings.seconds = 60.0;
    settings.bpm = 120.0;
    const int length = (int) (settings.seconds * settings.sample_rate);
    const RenderResult result = host->render(two_tones(length, settings.sample_rate), settings);

    ASSERT_EQ(result.output.getNumSamples(), length);
    for (int c = 0; c < 2; ++c)
    {
        const float* samples = result.output.getReadPointer(c);
        for (int i = 0; i < length; ++i)
            ASSERT_TRUE(std::isfinite(samples[i]) && std::abs(samples[i]) <= 1.0f) << c << ":" << i;
    }
    EXPECT_GT(result.rms[0], 0.0f) << "the chain does not silence the signal";
}
