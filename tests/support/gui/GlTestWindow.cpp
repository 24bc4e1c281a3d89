/*
 * Renders draw lists on the OpenGL thread and hands the pixels to the test thread. render()
 * publishes the list, raises requested, then keeps triggering repaints and pumping messages until
 * renderOpenGL() raises done or time runs out. Programs are built when the context is created and
 * released, with the frame buffer, when it closes.
 */
#include "support/gui/GlTestWindow.h"

using namespace juce::gl;

GlTestWindow::GlTestWindow(int w, int h, const char* const* s, int n)
    : width(w), height(h), sources(s), count(n), pixels(static_cast<size_t>(w * h))
{
    canvas.setSize(w, h);
    context.setRenderer(this);
    context.setComponentPaintingEnabled(false);
    context.setContinuousRepainting(false);
    context.attachTo(canvas);
    window = std::make_unique<DesktopWindow>(canvas, w, h);
    window->wait_until_shown();
}

GlTestWindow::~GlTestWindow() { context.detach(); }

juce::Image GlTestWindow::render(const GlDrawList& drawn, int timeout_ms)
{
    list = &drawn;
    done = false;
    requested = true;
    const auto start = juce::Time::getMillisecondCounter();
    // The unsigned subtraction keeps the elapsed time right even across a wrap of the millisecond
    // counter.
    while (! done && juce::Time::getMillisecondCounter() - start < static_cast<juce::uint32>(timeout_ms))
    {
        context.triggerRepaint();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    requested = false;
    if (! done)
        return {};
    // Image row y takes read-back row height-1-y: with height 4, the top row comes from row 3 and
    // the bottom from row 0.
    juce::Image image(juce::Image::ARGB, width, height, false);
    juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
    // GL rows run from the bottom up.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *reinterpret_cast<juce::PixelARGB*>(data.getPixelPointer(x, y)) = pixels[(size_t) ((height - 1 - y) * width + x)];
    return image;
}

juce::String GlTestWindow::compile_error() const { return error; }

void GlTestWindow::newOpenGLContextCreated() { draw.create(sources, count); }

void GlTestWindow::openGLContextClosing()
{
    draw.release();
    frame_buffer.reset();
}

void GlTestWindow::renderOpenGL()
{
    // Repaints with no request, or after this request's frame, draw nothing, so each render call
    // reads one frame.
    if (! requested || done)
        return;
    if (frame_buffer == nullptr)
    {
        frame_buffer = std::make_unique<juce::OpenGLFrameBuffer>();
        frame_buffer->initialise(context, width, height);
    }
    frame_buffer->clear(juce::Colours::transparentBlack);
    {
        auto g = juce::createOpenGLGraphicsContext(context, *frame_buffer);
        // Compilation is checked on the first frame only and its message kept.
        if (! checked)
        {
            error = draw.check_compilation(*g).getErrorMessage();
            checked = true;
        }
        glEnable(GL_BLEND);
        draw.execute(*list, *g);
    }
    frame_buffer->readPixels(pixels.data(), { 0, 0, width, height });
    done = true;
}
