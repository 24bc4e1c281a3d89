#pragma once

#include "gui/gl/GlNotice.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <cstdint>

// Attaches an OpenGL view's context only where the display can give it
// (GlDisplayCheck); otherwise, or when the context never starts, a GlNotice
// over the view says so in words and the rest of the editor works on. Both
// the front panel and the curve editor attach through one.
class GlAttachment : private juce::Timer
{
public:
    // A view that has shown this long without a frame gives its context up.
    // Generous, so that a software renderer on a busy machine is never taken
    // for a context that cannot start.
    static constexpr int kFirstFrameWithinMs = 10000;
    static constexpr int kWatchEveryMs = 250;

    GlAttachment(juce::Component& view, juce::OpenGLContext& context);
    ~GlAttachment() override;

    // Message thread. A context whose window is gone counts as detached:
    // no frames are asked of it.
    void attach();
    void detach();
    // The context is there to draw now (JUCE makes it while the view shows).
    bool attached() const { return context.isAttached() && has_context(); }
    // The view draws through its context at all: the display gave one, it
    // was not given up and its window is not gone. Without one, the view
    // needs no timer that serves its frames.
    bool has_context() const
    {
        return context.getTargetComponent() != nullptr && ! window_gone.load(std::memory_order_acquire);
    }
    const GlNotice& notice() const { return notice_plate; }

    // Render thread, each frame: the context has started.
    void frame_drawn() noexcept { frames.fetch_add(1, std::memory_order_acq_rel); }
    // The frames begun so far: each one before the last has reached the screen.
    uint32_t frames_begun() const noexcept { return frames.load(std::memory_order_acquire); }
    // Render thread, right after the frame's first drawing call, in which
    // the driver has taken the window's size: false once the window is gone
    // (GlWindowCheck). The context is then made current nowhere, so that
    // the swap that follows the frame presents nothing, and the frame draws
    // no more. A window that goes after the check was still there when the
    // size was taken, so the rest of the frame is safe.
    bool window_present();

    // Counts the time the view has shown since the last watch, and gives
    // the context up once it has shown for its wait without a frame. Every
    // kWatchEveryMs while attached; tests call it after stepping the clock.
    void watch();

private:
    void timerCallback() override { watch(); }
    bool view_on_screen() const;
    void give_up(const juce::String& reason);

    juce::Component& view;
    juce::OpenGLContext& context;
    GlNotice notice_plate;
    std::atomic<uint32_t> frames{ 0 };
    std::atomic<bool> window_gone{ false };
    uint32_t last_watch_ms = 0;
    uint32_t waited_ms = 0;   // time shown without a frame
};
