#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One block of 64 silent stereo samples, as a host plays it.
inline void play_one_block(juce::AudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
}
