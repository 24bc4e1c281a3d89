/*
 * Carries out the shared helpers the host tests declare in BundleFixture.h: loading the built
 * bundle, reaching its parameters and checking renders. A load that fails is recorded as a test
 * failure but still hands back null, so each caller must stop on it. own_parameters drops the last
 * entry, and values reads the rest in that order, so two vectors taken from the same instance line
 * up index by index.
 */
#include "BundleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bundle
{
std::unique_ptr<PluginHost> load(double sample_rate, int block_size, PluginHost::Buses buses)
{
    juce::String error;
    // The failure is only recorded; a null host still goes back to the caller, which is why tests
    // follow with ASSERT_NE.
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, sample_rate, block_size, error, buses);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

std::vector<juce::AudioProcessorParameter*> own_parameters(PluginHost& host)
{
    const auto& all = host.instance().getParameters();
    // Drops the last parameter; for an empty list the offset is 0, which yields an empty vector.
    return std::vector<juce::AudioProcessorParameter*>(all.begin(), all.end() - (all.isEmpty() ? 0 : 1));
}

juce::AudioProcessorParameter& parameter(PluginHost& host, const juce::String& name)
{
    // Names are compared after truncation to 128 characters, and the first match wins.
    for (auto* p : host.instance().getParameters())
        if (p->getName(128) == name)
            return *p;
    // The test is marked failed but goes on, acting on the first parameter instead.
    ADD_FAILURE() << "no parameter " << name;
    return *host.instance().getParameters().getFirst();
}

std::vector<float> values(PluginHost& host)
{
    std::vector<float> out;
    for (auto* p : own_parameters(host))
        out.push_back(p->getValue());
    return out;
}

juce::AudioBuffer<float> tones(int length, double sample_rate)
{
    juce::AudioBuffer<float> buffer(2, length);
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sample_rate;
        buffer.setSample(0, i, (float) (0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 220.0 * t)));
        buffer.setSample(1, i, (float) (0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * 330.0 * t)));
    }
    return buffer;
}

float largest_difference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < std::min(a.getNumSamples(), b.getNumSamples()); ++i)
            largest = std::max(largest, std::abs(a.getSample(c, i) - b.getSample(c, i)));
    // Different lengths give INFINITY, so any tolerance check on the result fails.
    return a.getNumSamples() == b.getNumSamples() ? largest : INFINITY;
}

bool finite_and_bounded(const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample(c, i);
            // Every channel the buffer has is checked, not only the first two.
            if (! std::isfinite(x) || std::abs(x) > 1.0f)
                return false;
        }
    return true;
}
}
