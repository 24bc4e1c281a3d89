// The editor's cost, under Xvfb on Mesa's llvmpipe: the front panel's frame
// time at the default editor size, the message thread's longest gap between
// two ticks while the editor runs, and the audio thread's CPU time per block
// with the editor open and closed. Run it inside xvfb-run (see README).
#include "MessagePump.h"
#include "RealTimePlay.h"
#include "TickGaps.h"
#include "WindowManagerAtoms.h"
#include "bench/BenchMain.h"
#include "bench/plugin/AllocationCounter.h"
#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/COMMAND_POST.h"
#include "engine/FFX_Element.h"
#include "gui/EditorSizing.h"
#include "gui/PluginEditor.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/KnobButtonDrawList.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "plugin/PluginProcessor.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "tests/chain/support/StructureDocument.h"
#include "tests/support/gui/DesktopWindow.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

using namespace juce::gl;

namespace
{
using RealTimePlay::kRunSeconds;
using RealTimePlay::kWarmUpSeconds;
using RealTimePlay::seconds_of;

// The display records the engine sends a new editor for the built-in structure.
std::unique_ptr<std::vector<FFX_Element*>> built_in_display_records()
{
    ChainUnderTest t;
    t.load_built_in();
    std::vector<COMMAND_POST*> records;
    t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    auto elements = std::make_unique<std::vector<FFX_Element*>>();
    for (COMMAND_POST* record : records)
    {
        if (record->command == 510 && record->data != nullptr)
        {
            // The list moves here whole: copies would leave the displays' shapes behind.
            elements.reset(static_cast<std::vector<FFX_Element*>*>(record->data));
            record->data = nullptr;
        }
        COMMAND_POST_release(record);
    }
    return elements;
}

// The front panel, each frame timed on the render thread up to the point
// where llvmpipe has finished it.
class TimedView : public VORN_OPENGL_FINAL_FX
{
public:
    ~TimedView() override { context().detach(); }

    std::atomic<int> frames { 0 };
    std::atomic<double> wall_seconds { 0.0 };
    std::atomic<double> cpu_seconds { 0.0 };   // every thread of the process, llvmpipe's included
    std::atomic<long> allocations { 0 };       // made on the render thread

protected:
    void renderOpenGL() override
    {
        const auto begin = std::chrono::steady_clock::now();
        const double cpu_begin = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
        AllocationCounter::start();
        VORN_OPENGL_FINAL_FX::renderOpenGL();
        AllocationCounter::stop();
        allocations += AllocationCounter::allocations();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        wall_seconds = wall_seconds + took.count();
        cpu_seconds = cpu_seconds + (seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu_begin);
        ++frames;
    }
};

// The size of the front panel in an editor opened at its default size.
juce::Rectangle<int> default_panel_size(float proportion)
{
    VornAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    const int width = editor->getWidth();
    processor.editorBeingDeleted(editor.get());
    return { width, EditorSizing::main_view_height(width, proportion) };
}

// Building a whole frame's draw list (panels, shape displays, knobs, buttons,
// lights, pointers and glows) on the render thread, without OpenGL; animation
// on (argument 1) or off (0).
void BM_FrontPanelDrawList(benchmark::State& state)
{
    auto elements = built_in_display_records();
    const juce::Rectangle<int> size = default_panel_size(elements->front()->proportion);
    KnobButtonDrawList records;
    juce::Random random(1);
    FrontPanelFrame frame;
    frame.width = size.getWidth();
    frame.height = size.getHeight();
    frame.random = &random;
    frame.show_animation = state.range(0) != 0;
    frame.knobs = &records;
    // The shape displays draw the drawing copies the view keeps of their shapes.
    std::vector<VORN_SHAPE_Short> shapes(elements->size());
    for (size_t i = 0; i < elements->size(); ++i)
        if ((*elements)[i]->shape != nullptr)
            (*elements)[i]->shape->copy_to_short(shapes[i]);
    frame.shape_of = [&](size_t i) { return i < shapes.size() ? &shapes[i] : nullptr; };
    VORN_SHAPE_Short display_copy;   // kept from frame to frame, as the view keeps it
    frame.shape_copy = &display_copy;
    GlDrawList list;
    build_front_panel(*elements, frame, list);   // the list grows to its size once
    AllocationCounter::start();
    for (auto _ : state)
    {
        list.clear();
        build_front_panel(*elements, frame, list);
        benchmark::DoNotOptimize(list.data());
    }
    AllocationCounter::stop();
    state.counters["allocs_per_frame"] = (double) AllocationCounter::allocations() / (double) state.iterations();
    state.counters["draws_per_frame"] = (double) list.size();
    state.counters["knobs"] = records.knob_count();
    // Thousands of pixels each knob and button program fills per frame: with
    // its per-pixel work (the light ring sums up to 150 particles, the ticks
    // one segment per tick) this says where the frame's time goes.
    using namespace main_view_programs;
    const std::pair<int, const char*> programs[] = { { kKnobTicks, "ticks_kpx" },   { kKnobShadow, "shadow_kpx" },
                                                     { kKnobBody, "body_kpx" },     { kKnobCap, "cap_kpx" },
                                                     { kKnobLight, "light_kpx" },   { kKnobPointer, "pointer_kpx" },
                                                     { kButton, "button_kpx" },     { kButtonGlow, "glow_kpx" },
                                                     { kNoiseLayer, "front_layer_kpx" }, { kGrid, "grid_kpx" },
                                                     { kCurve, "curve_kpx" },       { kCurveTime, "curve_time_kpx" },
                                                     { kVignette, "vignette_kpx" }, { kLcd, "lcd_kpx" } };
    for (const auto& [program, name] : programs)
    {
        double pixels = 0.0;
        for (const GlDrawItem& item : list)
            if (item.program == program)
                pixels += (double) item.area.getWidth() * (double) item.area.getHeight();
        state.counters[name] = pixels / 1000.0;
    }
    for (FFX_Element* e : *elements)
        delete e;
}
BENCHMARK(BM_FrontPanelDrawList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Animation on (argument 1) or off (0).
void BM_FrontPanelFrame(benchmark::State& state)
{
    auto elements = built_in_display_records();
    const juce::Rectangle<int> size = default_panel_size(elements->front()->proportion);
    TimedView view;
    view.set_animation(state.range(0) != 0);
    view.take_FFX_Elements(std::move(elements));
    DesktopWindow window(view, size.getWidth(), size.getHeight());
    window.wait_until_shown();
    pump_until([&] { return view.frames > 10; }, 5000);   // programs compiled, caches warm

    const int first = view.frames;
    const double wall_before = view.wall_seconds, cpu_before = view.cpu_seconds;
    const long allocations_before = view.allocations;
    for (auto _ : state)
    {
        const int before = view.frames;
        const double wall = view.wall_seconds;
        view.context().triggerRepaint();
        pump_until([&] { return view.frames > before; }, 1000);
        state.SetIterationTime(view.wall_seconds - wall);
    }
    const double frames = std::max(1, view.frames - first);
    const double cpu_ms = 1000.0 * (view.cpu_seconds - cpu_before) / frames;
    state.counters["width"] = size.getWidth();
    state.counters["height"] = size.getHeight();
    state.counters["ms_per_frame"] = 1000.0 * (view.wall_seconds - wall_before) / frames;
    state.counters["cpu_ms_per_frame"] = cpu_ms;
    state.counters["core_share_at_60fps"] = cpu_ms * 60.0 / 1000.0;
    state.counters["allocs_per_frame"] = (double) (view.allocations - allocations_before) / frames;
}
BENCHMARK(BM_FrontPanelFrame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AudioThreadEditorClosed(benchmark::State& state)
{
    for (auto _ : state)
    {
        VornAudioProcessor processor;
        double longest_gap = 0.0;
        RealTimePlay::report(state, RealTimePlay::play(processor, [&] {
                   pump_for((int) (kWarmUpSeconds * 1000.0));
                   TickGaps gaps;
                   pump_for((int) (kRunSeconds * 1000.0));
                   longest_gap = gaps.longest_ms();
               }));
        state.counters["message_longest_gap_ms"] = longest_gap;
    }
}
BENCHMARK(BM_AudioThreadEditorClosed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AudioThreadAndMessageThreadEditorOpen(benchmark::State& state)
{
    for (auto _ : state)
    {
        VornAudioProcessor processor;
        double longest_gap = 0.0;
        int frames = 0, longest_wait = 0;
        const auto audio = RealTimePlay::play(processor, [&] {
            std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
            auto& panel = static_cast<VornAudioProcessorEditor&>(*editor).root().front_panel();
            {
                DesktopWindow window(*editor, editor->getWidth(), editor->getHeight());
                window.wait_until_shown();
                pump_for((int) (kWarmUpSeconds * 1000.0));   // the panel's programs compile on its first frame
                const int first = panel.frame_count;
                TickGaps gaps;
                pump_for((int) (kRunSeconds * 1000.0));
                longest_gap = gaps.longest_ms();
                frames = panel.frame_count - first;
                longest_wait = panel.hand_over().longest_update_wait_ms();
            }
            processor.editorBeingDeleted(editor.get());
        });
        RealTimePlay::report(state, audio);
        state.counters["message_longest_gap_ms"] = longest_gap;
        state.counters["panel_frames_per_second"] = frames / kRunSeconds;
        state.counters["handover_longest_wait_ms"] = longest_wait;
    }
}
BENCHMARK(BM_AudioThreadAndMessageThreadEditorOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    create_window_manager_atoms();
    return run_benchmarks(argc, argv);
}
