// The front panel's frames, on the render thread.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/MainViewPrograms.h"

#include <cmath>

using namespace juce::gl;

namespace
{
// The clock steps once per frame and wraps, so animations run as on a 60 Hz
// display whatever the frame rate.
constexpr float kClockStep = 0.05641203f;
constexpr float kClockWrap = 1000.0f;
constexpr size_t kMaxDrawnElements = 128;
}

void VORN_OPENGL_FINAL_FX::newOpenGLContextCreated()
{
    gl_draw.create(main_view_programs::kSources, main_view_programs::kCount);
    programs_state = 0;
}

void VORN_OPENGL_FINAL_FX::openGLContextClosing() { gl_draw.release(); }

void VORN_OPENGL_FINAL_FX::renderOpenGL()
{
    // Every view of the plug-in renders on one shared thread: draw only into
    // our own context.
    if (juce::OpenGLContext::getCurrentContext() != &openGLContext)
        return;
    gl_attachment.frame_drawn();
    const int signature = monitor_signature_now;
    if (signature != monitor_signature)
    {
        monitor_signature = signature;
        black_frames = kBlackFramesAfterMove - 1;
    }
    GlDraw::clear_frame(0.0f);
    if (! gl_attachment.window_present())
        return;
    // After a move to another monitor the frame is only black; under the
    // root's full veil it is black with the overlays painted over it.
    const bool moved = black_frames >= 0;
    const bool veiled = fade_level >= 1.0f;
    if (moved || veiled)
    {
        GlDraw::clear_frame(1.0f);
        --black_frames;
        if (moved)
            return;
    }
    const double scale = openGLContext.getRenderingScale();
    if (scale < 0.5)
        return;
    const auto g = juce::createOpenGLGraphicsContext(openGLContext, juce::roundToInt(getWidth() * scale),
                                                     juce::roundToInt(getHeight() * scale));
    if (g == nullptr)
        return;
    if (! veiled && gl_draw.ready() && programs_compile(*g))
    {
        bool complete = false;
        if (build_frame(g->getClipBounds(), static_cast<float>(scale), complete) && complete)
            ++frame_count;
        if (! whole_frame.shown().empty())
        {
            glEnable(GL_BLEND);
            gl_draw.execute(whole_frame.shown(), *g);
        }
    }
    text_layer.draw(*g, scale);
}

// JUCE compiles a program on first use and draws nothing when that fails, so
// every program is compiled and checked on the first frame.
bool VORN_OPENGL_FINAL_FX::programs_compile(juce::LowLevelGraphicsContext& g)
{
    if (programs_state == 0)
    {
        const juce::Result result = gl_draw.check_compilation(g);
        compile_error = result.getErrorMessage();
        programs_state = result.wasOk() ? 1 : -1;
        jassert(result.wasOk());
    }
    return programs_state == 1;
}

float VORN_OPENGL_FINAL_FX::advance_clock()
{
    const float restart = clock_restart.exchange(kNoRestart);
    float clock = (restart != kNoRestart ? restart : anim_clock.load()) + kClockStep;
    if (clock > kClockWrap)
        clock -= kClockWrap;
    anim_clock = clock;
    return clock;
}

// The elements are read only while the render side of the hand-over is held;
// when the message thread holds it too long (another frame is asked for),
// or wants it back during the element pass, the frame shows the last whole
// list again. The arc slots bind before the element pass, which draws the
// shape displays with their values, and the overlays follow it.
bool VORN_OPENGL_FINAL_FX::build_frame(juce::Rectangle<int> bounds, float scale, bool& complete)
{
    if (! gl_hand_over.begin_render())
    {
        openGLContext.triggerRepaint();
        return false;
    }
    const size_t count = elements->size();
    const bool drawn = count >= 1 && count <= kMaxDrawnElements && bounds.getWidth() >= 2 && bounds.getHeight() >= 2;
    if (! drawn)
        whole_frame.forget();
    else
    {
        GlDrawList& draw_list = whole_frame.start();
        FrontPanelFrame frame;
        frame.width = bounds.getWidth();
        frame.height = bounds.getHeight();
        frame.anim_clock = advance_clock();
        frame.flickering = vask.flickering();
        frame.random = &render_random;
        frame.scale = scale;
        frame.show_animation = show_animation;
        // Each value as the last tick left it; mixing two ticks shifts the
        // glow by a frame at most.
        frame.drag_index = drag_glow.index.load(std::memory_order_relaxed);
        frame.drag_level = drag_glow.level.load(std::memory_order_relaxed);
        frame.drag_level_slow = drag_glow.level_slow.load(std::memory_order_relaxed);
        frame.fine_pulse = drag_glow.fine_pulse.load(std::memory_order_relaxed);
        frame.knobs = &knob_records;
        frame.engine_active = engine_active;
        frame.frame_count = frame_count;
        frame.arc_values = vask.values();
        frame.scale_notes = scale_note_table;
        frame.shape_of = [this](size_t i) { return i < shape_shorts.size() ? shape_shorts[i].get() : nullptr; };
        frame.update_waiting = [this] { return gl_hand_over.update_waiting(); };
        frame.shape_copy = &display_copy;
        vask.bind(*elements);
        const FrontPanelPass pass = build_front_panel(*elements, frame, draw_list);
        complete = pass.complete;
        if (complete)
        {
            vask.update(*elements, frame, draw_list);
            if (show_vask)
                vask.draw_note(frame, pass.highlight, draw_list);
            whole_frame.keep_built();
        }
    }
    gl_hand_over.end_render();
    return drawn;
}
