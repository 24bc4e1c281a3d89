// Blocks of 32 samples (0.73 ms at 44.1 kHz) played at real-time pace while
// the message thread does what a host does beside them: open and close the
// editor 20 times, or save the host state every 0.5 s. Each figure is the
// longest block and the blocks that took over 2 ms, by the wall clock (what
// the host hears; preemption on a loaded machine included) and by the audio
// thread's CPU clock. Run it inside xvfb-run (see README).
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
constexpr int kEditorOpenings = 20;
constexpr int kEditorShownMs = 150;
constexpr int kEditorClosedMs = 100;
constexpr int kStateSaves = 30;
constexpr int kSaveEveryMs = 500;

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

void report_blocks(benchmark::State& state, const RealTimePlay::AudioThreadFigures& audio,
                   const VornAudioProcessor& processor)
{
    state.counters["longest_handover_wait_ms"] = (double) processor.hand_over.longest_block_wait_us() / 1000.0;
    state.counters["blocks"] = (double) audio.blocks;
    state.counters["longest_block_ms"] = audio.longest_wall_us / 1000.0;
    state.counters["blocks_over_2ms"] = (double) audio.late_blocks_wall;
    state.counters["longest_block_cpu_ms"] = audio.longest_us / 1000.0;
    state.counters["blocks_over_2ms_cpu"] = (double) audio.late_blocks_cpu;
    state.counters["realtime_priority"] = audio.realtime_priority ? 1.0 : 0.0;
}

// Nothing beside the blocks: the machine's own noise.
void BM_BlocksOf32Alone(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        const auto audio = RealTimePlay::play(
            processor, [] { pump_for((int) ((RealTimePlay::kWarmUpSeconds + RealTimePlay::kRunSeconds) * 1000.0)); },
            kHostBlock);
        report_blocks(state, audio, processor);
    }
}
BENCHMARK(BM_BlocksOf32Alone)->Iterations(1)->Unit(benchmark::kMillisecond);

// The host's cycle: the editor created, shown in a window until its first
// frames, then closed and deleted.
void BM_BlocksOf32WhileEditorOpensAndCloses(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        double longest_create_ms = 0.0, longest_gap = 0.0;
        const auto audio = RealTimePlay::play(
            processor,
            [&] {
                pump_for((int) (RealTimePlay::kWarmUpSeconds * 1000.0));
                TickGaps gaps;
                for (int i = 0; i < kEditorOpenings; ++i)
                {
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
                    pump_for(kEditorClosedMs);
                }
                longest_gap = gaps.longest_ms();
            },
            kHostBlock);
        report_blocks(state, audio, processor);
        state.counters["longest_create_editor_ms"] = longest_create_ms;
        state.counters["message_longest_gap_ms"] = longest_gap;
    }
}
BENCHMARK(BM_BlocksOf32WhileEditorOpensAndCloses)->Iterations(1)->Unit(benchmark::kMillisecond);

// A host's autosave from the message thread, the editor closed.
void BM_BlocksOf32WhileStateIsSaved(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto plugin = load_plugin();
        VornAudioProcessor& processor = *plugin;
        double longest_save_ms = 0.0;
        size_t bytes = 0;
        const auto audio = RealTimePlay::play(
            processor,
            [&] {
                pump_for((int) (RealTimePlay::kWarmUpSeconds * 1000.0));
                for (int i = 0; i < kStateSaves; ++i)
                {
                    juce::MemoryBlock saved;
                    const auto begin = Clock::now();
                    processor.getStateInformation(saved);
                    longest_save_ms = std::max(longest_save_ms, ms_since(begin));
                    bytes = saved.getSize();
                    pump_for(kSaveEveryMs);
                }
            },
            kHostBlock);
        report_blocks(state, audio, processor);
        state.counters["longest_save_ms"] = longest_save_ms;
        state.counters["state_bytes"] = (double) bytes;
    }
}
BENCHMARK(BM_BlocksOf32WhileStateIsSaved)->Iterations(1)->Unit(benchmark::kMillisecond);
}   // namespace
