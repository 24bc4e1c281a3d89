#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One host parameter: a choice or a float, linked to its front-panel shape
// generator. The processor owns the records; the framework owns the
// parameter objects once they are registered.
struct VORN_HOST_PARAM
{
    bool is_choice = false;
    int host_number = 0;
    char name[128] = {};
    juce::AudioParameterChoice* choice = nullptr;
    juce::AudioParameterFloat* value = nullptr;
    float last_value = -1.0f;
    bool force_update = false;
    int sg_index = -1;
    int display_index = -1;
    int steps = 0;

    juce::RangedAudioParameter* parameter() const
    {
        return is_choice ? static_cast<juce::RangedAudioParameter*>(choice)
                         : static_cast<juce::RangedAudioParameter*>(value);
    }
};
