#pragma once

#include "HostPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The audio thread of a DAW that plays: host blocks of a quiet test tone at
// real-time pace on a thread of their own, with a transport that plays from
// the start.
class RealTimeBlocks : private juce::Thread
{
public:
    RealTimeBlocks(juce::AudioProcessor& processor, double sample_rate, int block_size);
    ~RealTimeBlocks() override;

    void start();
    void stop();
    // While paused no block runs, as when a DAW's audio device halts, but the
    // plug-in stays prepared; blocks go on from the same stream position.
    void set_paused(bool pause) { paused.store(pause); }
    int64_t blocks() const { return processed.load(); }

private:
    void run() override;
    void fill_input(juce::AudioBuffer<float>& buffer, int64_t first_sample) const;

    juce::AudioProcessor& processor;
    const double sample_rate;
    const int block_size;
    HostPlayHead play_head;
    std::atomic<int64_t> processed{ 0 };
    std::atomic<bool> paused{ false };
};
