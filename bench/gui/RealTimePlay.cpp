/*
 * Plays blocks at real-time pace on a separate audio thread while the calling thread runs a given
 * message loop, and gathers figures about each block. play prepares the processor with a fake play
 * head and hands play_blocks a function that processes one block and advances that head.
 * play_blocks times each block by the wall clock, by the thread's CPU clock and by the kernel's
 * fault and switch counts, then stops the audio thread once the message loop returns.
 * print_late_blocks and report turn the figures into stderr lines and benchmark counters.
 */
#include "RealTimePlay.h"

#include "plugin/PluginProcessor.h"
#include "tests/support/FakePlayHead.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace RealTimePlay
{
namespace
{
// The calling thread's minor plus major page faults and voluntary plus involuntary context
// switches. Read before and after a block, they tell whether the kernel stepped in during it.
struct KernelCounts
{
    long page_faults = 0;
    long switches = 0;
};

KernelCounts kernel_counts()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return { usage.ru_minflt + usage.ru_majflt, usage.ru_nvcsw + usage.ru_nivcsw };
}
}   // namespace

double seconds_of(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// Hosts run their audio thread at real-time priority, above every ordinary
// thread (llvmpipe's render threads among them). Where the system refuses,
// the thread runs as an ordinary one and the figures say so.
bool raise_to_realtime()
{
    sched_param param {};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

AudioThreadFigures play(VornAudioProcessor& processor, const std::function<void()>& message_loop, int block_size,
                        long warm_up_blocks)
{
    FakePlayHead play_head;
    processor.enableAllBuses();
    processor.setPlayHead(&play_head);
    processor.setRateAndBufferSizeDetails(kRate, block_size);
    processor.prepareToPlay(kRate, block_size);
    const AudioThreadFigures figures = play_blocks(
        [&](juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
            processor.processBlock(buffer, midi);
            play_head.advance(buffer.getNumSamples(), kRate);
        },
        message_loop, block_size, warm_up_blocks);
    processor.releaseResources();
    // Cleared only after releaseResources, because play_head is local and ends when play returns.
    processor.setPlayHead(nullptr);
    return figures;
}

AudioThreadFigures play_blocks(const BlockFunction& process, const std::function<void()>& message_loop,
                               int block_size, long warm_up_blocks)
{
    // A negative count asks for kWarmUpSeconds' worth of blocks, rounded up so the warm-up lasts
    // at least that long.
    if (warm_up_blocks < 0)
        warm_up_blocks = (long) std::ceil(kWarmUpSeconds * kRate / block_size);
    AudioThreadFigures figures;
    std::atomic<bool> stop { false };
    std::thread audio([&] {
        figures.realtime_priority = raise_to_realtime();
        pthread_setname_np(pthread_self(), "ondrix audio");   // for profilers
        juce::AudioBuffer<float> buffer(2, block_size);
        juce::MidiBuffer midi;
        double total = 0.0;
        const auto start = std::chrono::steady_clock::now();
        // stop is read only here, so after message_loop returns the thread first sleeps until its
        // next block is due (up to one block's length) and plays that block.
        for (long block = 0; ! stop; ++block)
        {
            // Each start is fixed from the first block: block n waits until n * block_size / kRate
            // s after start, so block 100 of 32 samples waits until 3200 / kRate s. A late block
            // does not shift later ones; they start at once until the schedule is met again.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(block * block_size / kRate));
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block_size; ++i)
                    buffer.setSample(c, i, 0.3f * std::sin(0.05f * (float) (block * block_size + i)));
            midi.clear();
            const auto wall_begin = std::chrono::steady_clock::now();
            const KernelCounts kernel_begin = kernel_counts();
            const double cpu_begin = seconds_of(CLOCK_THREAD_CPUTIME_ID);
            process(buffer, midi);
            const double cpu = 1.0e6 * (seconds_of(CLOCK_THREAD_CPUTIME_ID) - cpu_begin);
            const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall_begin).count();
            const KernelCounts kernel_end = kernel_counts();
            // Warm-up blocks are played and timed but count in no figure, blocks included.
            if (block < warm_up_blocks)
                continue;   // the first blocks prepare what the engine keeps
            total += cpu;
            figures.longest_us = std::max(figures.longest_us, cpu);
            figures.longest_wall_us = std::max(figures.longest_wall_us, wall);
            figures.late_blocks_cpu += cpu > kLateBlockUs ? 1 : 0;
            figures.late_blocks_wall += wall > kLateBlockUs ? 1 : 0;
            const long faults = kernel_end.page_faults - kernel_begin.page_faults;
            figures.most_page_faults = std::max(figures.most_page_faults, faults);
            if (wall > kLateBlockUs)
            {
                figures.late_blocks_with_page_faults += faults > 0 ? 1 : 0;
                figures.late_blocks_switched_out += kernel_end.switches > kernel_begin.switches ? 1 : 0;
                // late_blocks has fixed room; late blocks past it still count in the totals above
                // but are not kept.
                if (figures.late_blocks_kept < figures.late_blocks.size())
                    figures.late_blocks[figures.late_blocks_kept++] = { seconds_of(CLOCK_MONOTONIC), wall, cpu, (int) gettid() };
            }
            ++figures.blocks;
        }
        // At least 1, so that a run with no counted blocks gives 0 rather than dividing by zero.
        figures.mean_us = total / (double) std::max(1L, figures.blocks);
    });
    message_loop();
    stop = true;
    // figures is written only by the audio thread; the join makes those writes visible here before
    // they are returned.
    audio.join();
    return figures;
}

void print_late_blocks(const AudioThreadFigures& audio)
{
    for (size_t i = 0; i < audio.late_blocks_kept; ++i)
    {
        const LateBlock& late = audio.late_blocks[i];
        std::fprintf(stderr, "late block: end %.6f s, wall %.0f us, cpu %.0f us, thread %d\n", late.end_s, late.wall_us,
                     late.cpu_us, late.thread_id);
    }
}

void report(benchmark::State& state, const AudioThreadFigures& audio)
{
    state.counters["audio_cpu_us_per_block"] = audio.mean_us;
    state.counters["audio_cpu_us_longest_block"] = audio.longest_us;
    state.counters["blocks"] = (double) audio.blocks;
    state.counters["realtime_priority"] = audio.realtime_priority ? 1.0 : 0.0;
}
}   // namespace RealTimePlay
