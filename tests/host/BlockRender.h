// Renders through the bundle block by block, letting a test act between
// blocks as a DAW does (automation, bypass, editor), with the transport
// playing from the start.
#pragma once

#include "HostPlayHead.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace block_render
{
constexpr double kRate = 44100.0;

inline std::unique_ptr<PluginHost> load(int block_size)
{
    juce::String error;
    auto host = PluginHost::load(ONDRIX_BUNDLE_PATH, kRate, block_size, error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

// `before_block(start)` runs before the block that begins at sample `start`.
inline juce::AudioBuffer<float> render(juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                       int block_size, const std::function<void(int)>& before_block = {})
{
    HostPlayHead play_head;
    play_head.sample_rate = kRate;
    plugin.setPlayHead(&play_head);
    plugin.setRateAndBufferSizeDetails(kRate, block_size);
    plugin.prepareToPlay(kRate, block_size);

    const int length = input.getNumSamples();
    juce::AudioBuffer<float> output(2, length);
    juce::AudioBuffer<float> block(std::max(2, plugin.getTotalNumOutputChannels()), block_size);
    juce::MidiBuffer midi;
    for (int start = 0; start < length; start += block_size)
    {
        const int n = std::min(block_size, length - start);
        if (before_block)
            before_block(start);
        block.setSize(block.getNumChannels(), n, false, false, true);
        block.clear();
        for (int c = 0; c < 2; ++c)
            block.copyFrom(c, 0, input, c, start, n);
        midi.clear();
        play_head.set_block_start(start);
        plugin.processBlock(block, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom(c, start, block, c, 0, n);
    }
    plugin.releaseResources();
    plugin.setPlayHead(nullptr);
    return output;
}

// Both channels a sine of `amplitude` at `hz`, the right a quarter turn later.
inline juce::AudioBuffer<float> sine(double seconds, double hz, float amplitude)
{
    const int length = (int) std::lround(seconds * kRate);
    juce::AudioBuffer<float> buffer(2, length);
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / kRate;
    for (int i = 0; i < length; ++i)
    {
        buffer.setSample(0, i, amplitude * (float) std::sin(w * i));
        buffer.setSample(1, i, amplitude * (float) std::cos(w * i));
    }
    return buffer;
}

// The largest sample-to-sample difference over [from, to) of either channel.
inline float largest_step(const juce::AudioBuffer<float>& buffer, int from, int to)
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

inline juce::AudioProcessorParameter* parameter_named(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(64) == name)
            return parameter;
    ADD_FAILURE() << "no parameter " << name;
    return nullptr;
}
}   // namespace block_render
