// The shape editor open over the editor at its default size while the
// built-in structure plays in real time and a step-pencil stroke sweeps the
// Dry/Wet sequencer back and forth: the curve editor's frames per second, the
// message thread's longest gap and the audio thread's CPU time per block (to
// set beside BM_AudioThreadEditorClosed). Run it inside xvfb-run (see README).
#include "MessagePump.h"
#include "RealTimePlay.h"
#include "TickGaps.h"
#include "gui/PluginEditor.h"
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "plugin/PluginProcessor.h"
#include "tests/support/gui/DesktopWindow.h"
#include "tests/support/gui/PanelClick.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int kEventEveryMs = 16;   // a pointer moving at the screen's rate

// One left-to-right-and-back sweep of the step pencil per two seconds, one
// drag event every kEventEveryMs, the level swinging up and down.
void stroke_for(VORN_SG_EDITOR_CURVE_GL& curve, double seconds)
{
    curve.view().Edit_Tool = VORN_SG_EDITOR_CURVE_GL::kStepPencil;
    curve.gesture().Draw_Tool_On = true;
    const float w = curve.view().View_Width_Px;
    const float h = curve.view().View_Height_Px;
    const int events = (int) (seconds * 1000.0 / kEventEveryMs);
    auto point = [&](int k) {
        const float phase = (float) k / 125.0f;   // 125 events: two seconds
        return juce::Point<float>(0.5f * w * (1.0f - std::cos(juce::MathConstants<float>::pi * phase)),
                                  0.5f * h * (1.0f + 0.8f * std::sin(7.0f * phase)));
    };
    const juce::Point<float> press = point(0);
    curve.GL_mouseDown(press.x, press.y);
    for (int k = 1; k < events; ++k)
    {
        pump_for(kEventEveryMs);
        const juce::Point<float> p = point(k);
        curve.GL_mouseDrag(p.x, p.y, p.x - press.x, p.y - press.y, press.x, press.y);
    }
    const juce::Point<float> last = point(events - 1);
    curve.GL_mouseUp(last.x, last.y, true, false);
}

void BM_ShapeEditorStrokeWhilePlaying(benchmark::State& state)
{
    for (auto _ : state)
    {
        VornAudioProcessor processor;
        double longest_gap = 0.0;
        int frames = 0;
        bool opened = false;
        const auto audio = RealTimePlay::play(processor, [&] {
            std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
            auto& root = static_cast<VornAudioProcessorEditor&>(*editor).root();
            {
                DesktopWindow window(*editor, editor->getWidth(), editor->getHeight());
                window.wait_until_shown();
                pump_for((int) (RealTimePlay::kWarmUpSeconds * 1000.0));
                auto& shape_editor = root.shape_editor_window();
                if (click_panel_element(root.front_panel(), "Dry/Wet Sequencer"))
                    pump_until([&] { return shape_editor.isVisible(); }, 5000);
                opened = shape_editor.isVisible();
                if (! opened)
                    return;
                VORN_SG_EDITOR_CURVE_GL& curve = *shape_editor.Curve_Editor;
                pump_for((int) (RealTimePlay::kWarmUpSeconds * 1000.0));   // its programs compile on its first frame
                const int first = curve.frame_count;
                TickGaps gaps;
                stroke_for(curve, RealTimePlay::kRunSeconds);
                longest_gap = gaps.longest_ms();
                frames = curve.frame_count - first;
            }
            processor.editorBeingDeleted(editor.get());
        });
        if (! opened)
        {
            state.SkipWithError("the Dry/Wet display did not open the shape editor");
            return;
        }
        RealTimePlay::report(state, audio);
        state.counters["message_longest_gap_ms"] = longest_gap;
        state.counters["curve_frames_per_second"] = frames / RealTimePlay::kRunSeconds;
    }
}
BENCHMARK(BM_ShapeEditorStrokeWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);
}   // namespace
