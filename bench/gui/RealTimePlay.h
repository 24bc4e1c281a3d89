#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <ctime>
#include <functional>

class VornAudioProcessor;

namespace RealTimePlay
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr double kRunSeconds = 4.0;
constexpr double kWarmUpSeconds = 0.5;
// A block that takes longer than this is late at host blocks of 32 and 64.
constexpr double kLateBlockUs = 2000.0;

// A late block as the audio thread saw it: when it ended on the monotonic
// clock (the clock `perf record -k mono` stamps samples with), its wall and
// CPU time, and the audio thread's id, so a system-wide trace can tell what
// its core ran meanwhile.
struct LateBlock
{
    double end_s = 0.0;
    double wall_us = 0.0;
    double cpu_us = 0.0;
    int thread_id = 0;
};

struct AudioThreadFigures
{
    double mean_us = 0.0;
    double longest_us = 0.0;
    long blocks = 0;
    // Wall time from the block's call to its return, waits and preemption
    // included, and the blocks that took longer than kLateBlockUs by either clock.
    double longest_wall_us = 0.0;
    long late_blocks_wall = 0;
    long late_blocks_cpu = 0;
    // Whether the audio thread got real-time priority.
    bool realtime_priority = false;
    // What the kernel did to the audio thread inside its blocks: the page
    // faults of the block that had the most, and the late blocks (by the
    // wall clock) that took a page fault or gave up the core.
    long most_page_faults = 0;
    long late_blocks_with_page_faults = 0;
    long late_blocks_switched_out = 0;
    // The first late blocks (by the wall clock), kept without allocating.
    std::array<LateBlock, 64> late_blocks {};
    size_t late_blocks_kept = 0;
};

double seconds_of(clockid_t clock);

using BlockFunction = std::function<void(juce::AudioBuffer<float>&, juce::MidiBuffer&)>;

// `process` given a sine at real-time pace on its own thread in host blocks
// of `block_size` samples, each block's thread CPU time and wall time
// measured after a warm-up (kWarmUpSeconds, or the first `warm_up_blocks`
// blocks when that is not negative), while `message_loop` runs on the
// calling (message) thread.
AudioThreadFigures play_blocks(const BlockFunction& process, const std::function<void()>& message_loop,
                               int block_size, long warm_up_blocks);

// The processor played so, transport running.
AudioThreadFigures play(VornAudioProcessor& processor, const std::function<void()>& message_loop,
                        int block_size = kBlock, long warm_up_blocks = -1);

// One line per kept late block on stderr, for bench/gui/trace-late-blocks.
void print_late_blocks(const AudioThreadFigures& audio);

// The figures as the benchmark's counters.
void report(benchmark::State& state, const AudioThreadFigures& audio);
}   // namespace RealTimePlay
