/*
 * Starts playing at sample zero, 120 BPM in four-four; advance() moves the sample count and
 * derives seconds and quarter notes from it.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A play head whose position a test sets directly.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    FakePlayHead()
    {
        info.setBpm(120.0);
        info.setTimeSignature(TimeSignature { 4, 4 });
        info.setTimeInSamples(0);
        info.setTimeInSeconds(0.0);
        info.setPpqPosition(0.0);
        info.setIsPlaying(true);
    }

    juce::Optional<PositionInfo> getPosition() const override { return info; }

    void advance(int64_t samples, double rate)
    {
        const int64_t now = *info.getTimeInSamples() + samples;
        info.setTimeInSamples(now);
        info.setTimeInSeconds((double) now / rate);
        // Quarter notes are seconds times beats per second: 88200 samples at 44100 Hz and 120 BPM
        // give 2 s, so 4.0.
        info.setPpqPosition((double) now / rate * *info.getBpm() / 60.0);
    }

    PositionInfo info;
};
