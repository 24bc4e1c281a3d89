#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// One host parameter: a choice or a float, tied to the front-panel shape
// generator that carries its host number. The chain makes the records; the
// processor owns them and hands the parameter objects to the framework,
// which owns those once they are registered.
struct VORN_HOST_PARAM
{
    VORN_HOST_PARAM() = default;
    VORN_HOST_PARAM(const VORN_HOST_PARAM&) = delete;
    VORN_HOST_PARAM& operator=(const VORN_HOST_PARAM&) = delete;

    bool is_choice = false;
    int host_number = 0;   // also the parameter's ID, in decimal
    char name[128] = {};
    juce::AudioParameterChoice* choice = nullptr;
    juce::AudioParameterFloat* float_param = nullptr;
    // The normalised value last passed to the engine.
    std::atomic<float> last_value { 0.0f };
    // Raised by the editor for the length of a knob gesture: the value is
    // then passed on every block.
    std::atomic<bool> force_update { false };
    // Raised when a preset loaded in a block set the value: from there a
    // VST3 plug-in reports it to its own controller only, so the editor tells
    // the host again from the message thread.
    std::atomic<bool> unannounced { false };
    // The label asks the editor to show the followed value (floats only).
    bool follower = false;
    // Position of the shape generator in the chain's master list; the chain
    // finds it again after every rebuild of that list (-1: not shown).
    int sg_index = -1;
    // Choice items; 0 for a float parameter. -1 (unit code outside the
    // table) and -2 (a button grid without items) mark a choice without
    // items: the host sees a float, and the engine takes 0 from it.
    int item_count = 0;

    juce::RangedAudioParameter* parameter() const
    {
        return is_choice ? static_cast<juce::RangedAudioParameter*>(choice)
                         : static_cast<juce::RangedAudioParameter*>(float_param);
    }
};
