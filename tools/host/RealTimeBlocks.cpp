/*
 * Runs one processor on its own high-priority thread in fixed-size blocks paced to the sample
 * rate. start() prepares and launches the thread, run() fills each block with a sine, moves the
 * play head and processes, and stop() joins before releasing.
 */
#include "RealTimeBlocks.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr float kToneLevel = 0.25f;
constexpr double kToneHz = 220.0;
}

RealTimeBlocks::RealTimeBlocks(juce::AudioProcessor& processor_, double sample_rate_, int block_size_)
    : juce::Thread("ondrix-host audio"), processor(processor_), sample_rate(sample_rate_), block_size(block_size_)
{
    play_head.sample_rate = sample_rate;
}

RealTimeBlocks::~RealTimeBlocks() { stop(); }

void RealTimeBlocks::start()
{
    processor.setPlayHead(&play_head);
    processor.setRateAndBufferSizeDetails(sample_rate, block_size);
    processor.prepareToPlay(sample_rate, block_size);
    startThread(juce::Thread::Priority::high);
}

void RealTimeBlocks::stop()
{
    // A second call, such as the destructor's after an explicit stop(), does nothing.
    if (! isThreadRunning())
        return;
    stopThread(2000);
    processor.releaseResources();
    processor.setPlayHead(nullptr);
}

void RealTimeBlocks::fill_input(juce::AudioBuffer<float>& buffer, int64_t first_sample) const
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // The phase comes from the absolute sample, so the tone runs on unbroken across blocks and
        // pauses.
        const double t = (double) (first_sample + i) / sample_rate;
        const auto v = kToneLevel * (float) std::sin(2.0 * juce::MathConstants<double>::pi * kToneHz * t);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample(c, i, v);
    }
}

void RealTimeBlocks::run()
{
    const int channels = std::max(2, std::max(processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()));
    juce::AudioBuffer<float> buffer(channels, block_size);
    juce::MidiBuffer midi;
    const auto block_time = std::chrono::duration<double>((double) block_size / sample_rate);
    auto next = std::chrono::steady_clock::now();
    int64_t sample = 0;
    while (! threadShouldExit())
    {
        if (paused.load())
        {
            std::this_thread::sleep_for(block_time);
            // The deadline restarts from now, so blocks do not rush to make up the paused time.
            next = std::chrono::steady_clock::now();
            continue;
        }
        fill_input(buffer, sample);
        midi.clear();
        play_head.set_block_start(sample);
        processor.processBlock(buffer, midi);
        sample += block_size;
        processed.fetch_add(1);
        // Deadlines step from the previous one, not from now, so processing time adds no drift; at
        // 512 samples and 44100 Hz each step is about 11.6 ms.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(block_time);
        std::this_thread::sleep_until(next);
    }
}
