// Blocks of 32 samples (0.73 ms at 44.1 kHz) played at real-time pace, on a
// thread at real-time priority as hosts run theirs, while the message thread
// does what a host does beside them: open and close the editor (shown in a
// window with its OpenGL views) 40 times in 30 s, keep it hidden for 30 s, or
// save the host state every 0.25 s for 30 s. Each runs on an idle machine (argument 0) and with
// one busy process per core beside it (argument 1). Each figure counts the
// blocks after the first 16: the longest block and the blocks that took over
// 2 ms, by the wall clock (what the host hears) and by the audio thread's CPU
// clock, and the longest a block waited for the hand-over. Run it inside
// xvfb-run (see README).
#include "BusyCores.h"
#include "MessagePump.h"
#include "RealTimePlay.h"
#include "TickGaps.h"
#include "plugin/PluginProcessor.h"
#include "tests/support/gui/DesktopWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{
constexpr int kHostBlock = 32;
constexpr long kFirstBlocksLeftOut = 16;
constexpr int kAloneMs = 30000;
constexpr int kEditorOpenings = 40;
constexpr int kEditorEveryMs = 750;
constexpr int kEditorShownMs = 400;
constexpr int kStateSaves = 120;
constexpr int kSaveEveryMs = 250;

using Clock = std::chrono::steady_clock;

// The processor as a host loads it, through the plug-in's entry point.
std::unique_ptr<VornAudioProcessor> load_plugin()
{
    return std::unique_ptr<VornAudioProcessor>(static_cast<VornAudioProcessor*>(createPluginFilter()));
}

double ms_since(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Runs the message loop until `at`; returns at once when it has passed.
void pump_until_time(Clock::time_point at)
{
    const double left = -ms_since(at);
    if (left > 0.0)
        pump_for((int) left);
}

void report_blocks(benchmark::State& state, const RealTimePlay::AudioThreadFigures& audio, const BusyCores& busy)
{
    state.counters["busy_processes"] = (double) busy.count();
    state.counters["blocks"] = (double) audio.blocks;
    state.counters["longest_block_ms"] = audio.longest_wall_us / 1000.0;
    state.counters["blocks_over_2ms"] = (double) audio.late_blocks_wall;
    state.counters["longest_block_cpu_ms"] = audio.longest_us / 1000.0;
    state.counters["blocks_over_2ms_cpu"] = (double) audio.late_blocks_cpu;
    state.counters["realtime_priority"] = audio.realtime_priority ? 1.0 : 0.0;
    state.counters["most_page_faults_in_a_block"] = (double) audio.most_page_faults;
    state.counters["late_blocks_with_page_faults"] = (double) audio.late_blocks_with_page_faults;
    state.counters["late_blocks_switched_out"] = (double) audio.late_blocks_switched_out;
    RealTimePlay::print_late_blocks(audio);
}

void report_blocks(benchmark::State& state, const RealTimePlay::AudioThreadFigures& audio,
                   const VornAudioProcessor& processor, const BusyCores& busy)
{
    report_blocks(state, audio, busy);
    state.counters["longest_handover_wait_ms"] = (double) processor.hand_over.longest_block_wait_us() / 1000.0;
}

// About as much plain arithmetic per block as the plug-in's blocks take,
// none of the plug-in's code: what the machine alone does to a real-time thread.
void arithmetic_block(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    constexpr int kPasses = 250;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        float* samples = buffer.getWritePointer(c);
        float state = 0.0f;
        for (int pass = 0; pass < kPasses; ++pass)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                samples[i] = state = 0.999f * state + 0.001f * samples[i];
    }
}

// Nothing beside the blocks but the machine's own work.
void BM_BlocksOf32Alone(benchmark::State& state)
{
    for (auto _ : state)
    {
        const BusyCores busy(state.range(0) != 0);
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        const auto audio = RealTimePlay::play(processor, [] { pump_for(kAloneMs); }, kHostBlock, kFirstBlocksLeftOut);
        report_blocks(state, audio, processor, busy);
    }
}
BENCHMARK(BM_BlocksOf32Alone)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same real-time thread and blocks without the plug-in: late blocks here
// are the machine's, and their end times show where they fall.
void BM_BlocksOf32WithoutThePlugIn(benchmark::State& state)
{
    for (auto _ : state)
    {
        const BusyCores busy(state.range(0) != 0);
        const auto audio = RealTimePlay::play_blocks(arithmetic_block, [] { pump_for(kAloneMs); }, kHostBlock,
                                                     kFirstBlocksLeftOut);
        report_blocks(state, audio, busy);
        state.counters["cpu_us_per_block"] = audio.mean_us;
    }
}
BENCHMARK(BM_BlocksOf32WithoutThePlugIn)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The host's cycle: the editor created, shown in a window until its first
// frames and a while after, then closed and deleted.
void BM_BlocksOf32WhileEditorOpensAndCloses(benchmark::State& state)
{
    for (auto _ : state)
    {
        const BusyCores busy(state.range(0) != 0);
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        double longest_create_ms = 0.0, longest_gap = 0.0;
        const auto audio = RealTimePlay::play(
            processor,
            [&] {
                TickGaps gaps;
                const auto start = Clock::now();
                for (int i = 0; i < kEditorOpenings; ++i)
                {
                    pump_until_time(start + std::chrono::milliseconds(i * kEditorEveryMs));
                    const auto begin = Clock::now();
                    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
                    longest_create_ms = std::max(longest_create_ms, ms_since(begin));
                    {
                        DesktopWindow window(*editor, editor->getWidth(), editor->getHeight());
                        window.wait_until_shown();
                        pump_for(kEditorShownMs);
                    }
                    processor.editorBeingDeleted(editor.get());
                    editor.reset();
                }
                pump_until_time(start + std::chrono::milliseconds(kEditorOpenings * kEditorEveryMs));
                longest_gap = gaps.longest_ms();
            },
            kHostBlock, kFirstBlocksLeftOut);
        report_blocks(state, audio, processor, busy);
        state.counters["longest_create_editor_ms"] = longest_create_ms;
        state.counters["message_longest_gap_ms"] = longest_gap;
    }
}
BENCHMARK(BM_BlocksOf32WhileEditorOpensAndCloses)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The editor shown, then its window unmapped for 30 s, as a DAW hides a
// closed plug-in window and keeps the view: the hidden editor collects the
// engine's records every 100 ms instead of every 1 ms, so they wait ten
// times as long in the engine's outboxes.
void BM_BlocksOf32WhileEditorIsHidden(benchmark::State& state)
{
    for (auto _ : state)
    {
        const BusyCores busy(state.range(0) != 0);
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        {
            DesktopWindow window(*editor, editor->getWidth(), editor->getHeight());
            const auto audio = RealTimePlay::play(
                processor,
                [&] {
                    window.wait_until_shown();
                    pump_for(kEditorShownMs);
                    window.setVisible(false);
                    pump_for(kAloneMs);
                },
                kHostBlock, kFirstBlocksLeftOut);
            report_blocks(state, audio, processor, busy);
        }
        processor.editorBeingDeleted(editor.get());
    }
}
BENCHMARK(BM_BlocksOf32WhileEditorIsHidden)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A host's autosave from the message thread, the editor closed.
void BM_BlocksOf32WhileStateIsSaved(benchmark::State& state)
{
    for (auto _ : state)
    {
        const BusyCores busy(state.range(0) != 0);
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        double longest_save_ms = 0.0;
        size_t bytes = 0;
        const auto audio = RealTimePlay::play(
            processor,
            [&] {
                const auto start = Clock::now();
                for (int i = 0; i < kStateSaves; ++i)
                {
                    pump_until_time(start + std::chrono::milliseconds(i * kSaveEveryMs));
                    juce::MemoryBlock saved;
                    const auto begin = Clock::now();
                    processor.getStateInformation(saved);
                    longest_save_ms = std::max(longest_save_ms, ms_since(begin));
                    bytes = saved.getSize();
                }
                pump_until_time(start + std::chrono::milliseconds(kStateSaves * kSaveEveryMs));
            },
            kHostBlock, kFirstBlocksLeftOut);
        report_blocks(state, audio, processor, busy);
        state.counters["longest_save_ms"] = longest_save_ms;
        state.counters["state_bytes"] = (double) bytes;
    }
}
BENCHMARK(BM_BlocksOf32WhileStateIsSaved)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
}   // namespace
