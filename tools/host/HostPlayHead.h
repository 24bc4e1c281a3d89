#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A DAW-like transport for offline rendering: fixed tempo and signature,
// playing between a start and a stop time, position advanced per block.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    int numerator = 4;
    int denominator = 4;
    double sample_rate = 44100.0;
    double play_from_seconds = 0.0;
    double stop_at_seconds = -1.0;   // negative: never stops

    void set_block_start(int64_t sample) { block_start = sample; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    int64_t block_start = 0;
};
