#pragma once

#include "gui/gl/GlDraw.h"
#include "support/gui/DesktopWindow.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <memory>

// A small desktop window with its own OpenGL context that renders a draw
// list with a catalogue of programs on request, into a frame buffer with an
// alpha channel, and reads the frame back on the GL thread.
class GlTestWindow : private juce::OpenGLRenderer
{
public:
    GlTestWindow(int width, int height, const char* const* sources, int count);
    ~GlTestWindow() override;

    // The frame the list draws over transparent black, top row first, as
    // stored (colours multiplied by the blend); invalid when no frame came.
    juce::Image render(const GlDrawList& list, int timeout_ms = 5000);

    // Empty when every program compiled on the first frame.
    juce::String compile_error() const;

private:
    void newOpenGLContextCreated() override;
    void renderOpenGL() override;
    void openGLContextClosing() override;

    const int width, height;
    const char* const* sources;
    const int count;
    juce::Component canvas;
    std::unique_ptr<DesktopWindow> window;
    juce::OpenGLContext context;
    GlDraw draw;
    std::unique_ptr<juce::OpenGLFrameBuffer> frame_buffer;

    // Handed between the test and the GL thread: the test writes list and
    // raises requested, the GL thread writes pixels and raises done.
    const GlDrawList* list = nullptr;
    std::vector<juce::PixelARGB> pixels;
    juce::String error;
    bool checked = false;
    std::atomic<bool> requested { false };
    std::atomic<bool> done { false };
};
