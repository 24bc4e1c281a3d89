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

    // Message thread.
    void attach();
    void detach();
    bool attached() const { return context.isAttached(); }
    const GlNotice& notice() const { return notice_plate; }

    // Render thread, each frame: the context has started.
    void frame_drawn() noexcept { frames.fetch_add(1, std::memory_order_acq_rel); }
    // The frames begun so far: each one before the last has reached the screen.
    uint32_t frames_begun() const noexcept { return frames.load(std::memory_order_acquire); }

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
    uint32_t last_watch_ms = 0;
    uint32_t waited_ms = 0;   // time shown without a frame
};
