// The curve editor's frames, on the render thread.
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/shape_editor/CurveEditorPrograms.h"
#include "shapes/VORN_SHAPE_Short.h"

void VORN_SG_EDITOR_CURVE_GL::newOpenGLContextCreated()
{
    gl_draw.create(curve_editor_programs::kSources, curve_editor_programs::kCount);
    programs_state = 0;
}

void VORN_SG_EDITOR_CURVE_GL::openGLContextClosing() { gl_draw.release(); }

void VORN_SG_EDITOR_CURVE_GL::renderOpenGL()
{
    // Every view of the plug-in renders on one shared thread: draw only into
    // our own context.
    if (juce::OpenGLContext::getCurrentContext() != &openGLContext)
        return;
    gl_attachment.frame_drawn();
    GlDraw::clear_frame(0.0f);
    if (! gl_attachment.window_present())
        return;
    GlDraw::clear_frame(1.0f);
    const CurveFrameGate::Frame gate = frame_gate.next(cover_level, monitor_signature_now);
    if (gate == CurveFrameGate::Frame::black)
        return;
    GlDraw::clear_frame(0.0f);
    if (gate == CurveFrameGate::Frame::blank)
        return;
    const double scale = openGLContext.getRenderingScale();
    if (scale < 0.5 || gl_draw.count() != curve_editor_programs::kCount)
        return;
    const auto g = juce::createOpenGLGraphicsContext(openGLContext, juce::roundToInt(getWidth() * scale),
                                                     juce::roundToInt(getHeight() * scale));
    if (g == nullptr || ! programs_compile(*g))
        return;
    if (build_frame(g->getClipBounds(), static_cast<float>(scale)))
        ++frame_count;
    gl_draw.execute(whole_frame.shown(), *g);
    overlay_image.draw(*g, scale);
}

// JUCE compiles a program on first use and draws nothing when that fails, so
// every program is compiled and checked on the first frame.
bool VORN_SG_EDITOR_CURVE_GL::programs_compile(juce::LowLevelGraphicsContext& g)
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

// The frame's own copy of the segments, x snapped to view pixels, taken
// while the tick is not writing the drawing copy; while the tick holds it,
// the frame draws the segments it copied last.
void VORN_SG_EDITOR_CURVE_GL::copy_frame_segments(float width)
{
    if (! short_hand_over.begin_render())
        return;
    {
        const juce::ScopedLock lock(Short_Lock);
        frame_segments = Shape_Short->segments;
        frame_phase_offset = Shape_Short->ST;
    }
    short_hand_over.end_render();
    for (VORN_SHAPE_SEGMENT_Short& s : frame_segments)
    {
        s.x1 = snap_to_pixel(s.x1, width);
        s.x2 = snap_to_pixel(s.x2, width);
    }
}

// The view is read only while the render side of the hand-over is held; when
// the tick holds it too long the frame shows the last whole list again and
// another one is asked for.
bool VORN_SG_EDITOR_CURVE_GL::build_frame(juce::Rectangle<int> bounds, float scale)
{
    if (! gl_hand_over.begin_render())
    {
        openGLContext.triggerRepaint();
        return false;
    }
    copy_frame_segments(static_cast<float>(bounds.getWidth()));
    CurveFrame frame;
    frame.width = bounds.getWidth();
    frame.height = bounds.getHeight();
    frame.display_scale = scale;
    frame.view = &frame_view;
    frame.segments = &frame_segments;
    frame.phase_offset = frame_phase_offset;
    frame.previous_sparkles = Sparkle_Count;
    frame.random = &render_random;
    GlDrawList& draw_list = whole_frame.start();
    Sparkle_Count = build_curve_frame(frame, draw_list);
    gl_hand_over.end_render();
    whole_frame.keep_built();
    return ! whole_frame.shown().empty();
}
