#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// Records what a host sees of one parameter: every value set, and each
// gesture's begin ('b') and end ('e') in order.
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float v) override { values.push_back(v); }
    void parameterGestureChanged(int, bool starting) override { gestures += starting ? 'b' : 'e'; }
    std::vector<float> values;
    std::string gestures;
};
