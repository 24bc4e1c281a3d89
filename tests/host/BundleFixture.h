#pragma once

#include "PluginHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// Small helpers the host tests share: load the built bundle, reach its
// parameters by name, and look at what a render gave.
namespace bundle
{
std::unique_ptr<PluginHost> load(double sample_rate = 44100.0, int block_size = 512,
                                 PluginHost::Buses buses = PluginHost::Buses::enable_all);

// The plug-in's own parameters: every one but the framework's Bypass, which comes last.
std::vector<juce::AudioProcessorParameter*> own_parameters(PluginHost& host);
juce::AudioProcessorParameter& parameter(PluginHost& host, const juce::String& name);
std::vector<float> values(PluginHost& host);

// Two sines, 220 Hz left and 330 Hz right, at 0.3.
juce::AudioBuffer<float> tones(int length, double sample_rate);

// The largest difference between two renders of the same length.
float largest_difference(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// Every sample is finite and within [-1, 1].
bool finite_and_bounded(const juce::AudioBuffer<float>& buffer);
}
