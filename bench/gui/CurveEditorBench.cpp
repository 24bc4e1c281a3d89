// Costs of the curve editor at the shape editor's default size on a
// 1920 x 1080 screen (1179 x 295): a whole frame drawn on the render thread
// with a 64-segment shape and a flashing selection (run under Xvfb, llvmpipe
// renders), the draw list alone, the message thread's 3 ms tick, and one
// pencil stroke across the whole width in a single drag event; and the
// overlay painted on the message thread with every item showing.

#include "MessagePump.h"
#include "gui/shape_editor/CurveFrame.h"
#include "gui/shape_editor/CurveOverlay.h"
#include "gui/shape_editor/CurveViewState.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kWidth = 1179;
constexpr int kHeight = 295;
constexpr int kSegments = 64;

// A wave of 64 curved segments.
std::unique_ptr<SG> wave_generator()
{
    auto sg = std::make_unique<SG>();
    sg->shapes.clear();
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (int k = 0; k < kSegments; ++k)
    {
        const float x1 = (float) k / kSegments, x2 = (float) (k + 1) / kSegments;
        const float y1 = 0.5f + 0.4f * std::sin(6.2831853f * x1), y2 = 0.5f + 0.4f * std::sin(6.2831853f * x2);
        shape->push_segment({ x1, y1, 0.3f, 0.7f, x2, y2 });
    }
    sg->shapes.push_back(std::move(shape));
    sg->block->SG_MODE = 1;
    return sg;
}

// Select mode with a range, every segment lit, and flashing when asked.
void select_range(VORN_SG_EDITOR_CURVE_GL& editor, bool flashing)
{
    CurveViewState& v = editor.view();
    v.Select_Mode = true;
    v.Select_X1 = 0.25f;
    v.Select_X2 = 0.5f;
    v.Playing = true;
    v.Play_Position = 0.4f;
    if (flashing)
        editor.mark_shapes_replaced();
    for (auto& s : editor.working_shape()->segments)
        s->start_selected = s->end_selected = true;
    editor.Point_Light_Active = 1.0f;
}

void BM_CurveEditorFrame(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs an X display (run under xvfb-run)");
        return;
    }
    auto sg = wave_generator();
    VORN_SG_EDITOR_CURVE_GL editor(sg.get(), nullptr, { 1, 2 });
    editor.setSize(kWidth, kHeight);
    editor.addToDesktop(0);
    editor.setVisible(true);
    editor.set_cover_level(0.0f);
    pump_until([&] { return editor.frame_count > 2; }, 10000);
    for (auto _ : state)
    {
        select_range(editor, state.range(0) == 1);
        const int target = editor.frame_count + 1;
        editor.context().triggerRepaint();
        pump_until([&] { return editor.frame_count >= target; }, 10000);
    }
    state.counters["frames_per_s"] = benchmark::Counter((double) state.iterations(), benchmark::Counter::kIsRate);
    editor.context().detach();
    editor.removeFromDesktop();
}
// Argument 1: every segment flashing (64 sparkles over the whole view); 0: none.
BENCHMARK(BM_CurveEditorFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurveEditorFrameList(benchmark::State& state)
{
    CurveViewState view;
    view.View_Width_Px = 0.946f * kWidth;
    view.View_Height_Px = kHeight - 0.054f * kWidth;
    view.View_Scale_Y = view.View_Height_Px / kHeight;
    view.Open_Fade = 1.0f;
    view.SG_Mode = 1;
    view.Select_Mode = true;
    view.Select_Fade = 1.0f;
    view.Select_X1 = 0.25f;
    view.Select_X2 = 0.5f;
    view.Playing = true;
    std::vector<VORN_SHAPE_SEGMENT_Short> segments(kSegments);
    for (int k = 0; k < kSegments; ++k)
    {
        VORN_SHAPE_SEGMENT_Short& s = segments[(size_t) k];
        s.x1 = snap_to_pixel((float) k / kSegments, kWidth);
        s.x2 = snap_to_pixel((float) (k + 1) / kSegments, kWidth);
        s.y1 = 0.2f;
        s.y2 = 0.8f;
        s.curved = true;
        s.start_glow = s.end_glow = 1.0f;
        s.start_select_glow = 1.0f;
    }
    juce::Random random(3);
    GlDrawList list;
    int sparkles = CurveFrame::kFirstSparkleCount;
    for (auto _ : state)
    {
        list.clear();
        CurveFrame frame;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.view = &view;
        frame.segments = &segments;
        frame.previous_sparkles = sparkles;
        frame.random = &random;
        sparkles = build_curve_frame(frame, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = (double) list.size();
}
BENCHMARK(BM_CurveEditorFrameList)->Unit(benchmark::kMicrosecond);

void BM_CurveEditorTick(benchmark::State& state)
{
    auto sg = wave_generator();
    VORN_SG_EDITOR_CURVE_GL editor(sg.get(), nullptr, { 1, 2 });
    editor.setSize(kWidth, kHeight);
    editor.setVisible(true);
    uint32_t now = juce::Time::getMillisecondCounter();
    for (auto _ : state)
    {
        select_range(editor, true);
        now += VORN_SG_EDITOR_CURVE_GL::kTickMs;
        editor.tick(now);
    }
}
BENCHMARK(BM_CurveEditorTick)->Unit(benchmark::kMicrosecond);

// Press, one drag event from the left to the right edge (about 128 painting
// steps on 64 columns) and release; the level alternates between strokes.
// Argument: the pencil (1 line, 3 step).
void BM_CurveEditorPencilStroke(benchmark::State& state)
{
    auto sg = wave_generator();
    sg->block->SG_GRID_X = 64;
    VORN_SG_EDITOR_CURVE_GL editor(sg.get(), nullptr, { 1, 2 });
    editor.setSize(kWidth, kHeight);
    editor.setVisible(true);
    editor.tick(juce::Time::getMillisecondCounter());
    editor.view().Edit_Tool = static_cast<int>(state.range(0));
    editor.gesture().Draw_Tool_On = true;
    const float w = editor.view().View_Width_Px;
    float y = 0.25f * editor.view().View_Height_Px;
    for (auto _ : state)
    {
        y = editor.view().View_Height_Px - y;
        editor.GL_mouseDown(0.0f, y);
        editor.GL_mouseDrag(w - 1.0f, y, w - 1.0f, 0.0f, 0.0f, y);
        editor.GL_mouseUp(w - 1.0f, y, true, false);
        benchmark::DoNotOptimize(editor.working_shape()->count());
    }
    state.counters["segments"] = (double) editor.working_shape()->count();
}
BENCHMARK(BM_CurveEditorPencilStroke)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// What the tick does when the overlay changed: its layout painted into a new
// image of the view's size. Argument 1: a double and a right click ring with
// their texts, "SHIFT DOWN", the note name, the banner over a range, "SELECT
// MODE" and a half cover; 0: the cover alone, as while the editor fades in.
void BM_CurveEditorOverlayPaint(benchmark::State& state)
{
    CurveOverlay::State s;
    s.width = kWidth;
    s.height = kHeight;
    s.cover_level = 0.5f;
    if (state.range(0) == 1)
    {
        s.click_display = true;
        s.click_left_fade = s.click_right_fade = 0.6f;
        s.click_double = true;
        s.click_x = 400.0f;
        s.click_y = 150.0f;
        s.shift_fade = 1.0f;
        s.note_fade = 1.0f;
        s.note = 60;
        s.banner_fade = 1.0f;
        s.banner_code = 15;
        s.select_x1 = 0.25f;
        s.select_x2 = 0.5f;
        s.select_mode_fade = 1.0f;
    }
    for (auto _ : state)
    {
        const CurveOverlay::Layout items = CurveOverlay::layout(s);
        juce::Image layer(juce::Image::ARGB, kWidth, kHeight, true, juce::SoftwareImageType());
        {
            juce::Graphics g(layer);
            CurveOverlay::paint(g, items);
        }
        benchmark::DoNotOptimize(layer.getPixelAt(kWidth / 2, kHeight / 2));
    }
}
BENCHMARK(BM_CurveEditorOverlayPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
}
