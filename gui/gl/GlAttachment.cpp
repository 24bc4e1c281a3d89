#include "gui/gl/GlAttachment.h"

#include "gui/platform/GlDisplayCheck.h"
#include "gui/platform/GlWindowCheck.h"
#include "gui/platform/UiClock.h"
#include "gui/platform/WindowViewability.h"

#include <algorithm>

namespace
{
// A longer gap between two watches is a stalled message thread, not time
// the context had: it counts as this much.
constexpr uint32_t kMostCountedGapMs = 4 * GlAttachment::kWatchEveryMs;
}

GlAttachment::GlAttachment(juce::Component& view_, juce::OpenGLContext& context_) : view(view_), context(context_)
{
    view.addChildComponent(notice_plate);
}

GlAttachment::~GlAttachment() { detach(); }

void GlAttachment::attach()
{
    const juce::String lacks = GlDisplayCheck::lacks();
    if (lacks.isNotEmpty())
    {
        notice_plate.show(lacks);
        return;
    }
    context.attachTo(view);
    last_watch_ms = UiClock::now();
    startTimer(kWatchEveryMs);
}

void GlAttachment::detach()
{
    stopTimer();
    context.detach();
}

// The context can only be given up to show the notice: anything painted in
// software lies beneath the window JUCE renders into.
void GlAttachment::watch()
{
    if (! attached() || frames_begun() > 0)
    {
        stopTimer();
        return;
    }
    const uint32_t now = UiClock::now();
    const uint32_t gap = now - last_watch_ms;
    last_watch_ms = now;
    if (! view_on_screen())
        return;
    waited_ms += std::min(gap, kMostCountedGapMs);
    if (waited_ms >= static_cast<uint32_t>(kFirstFrameWithinMs))
        give_up("Its OpenGL context drew nothing in " + juce::String(kFirstFrameWithinMs / 1000)
                + " seconds; closing and opening the editor tries again.");
}

bool GlAttachment::window_present()
{
    if (! window_gone.load(std::memory_order_acquire) && GlWindowCheck::current_window_exists())
        return true;
    window_gone.store(true, std::memory_order_release);
    juce::OpenGLContext::deactivateCurrentContext();
    return false;
}

bool GlAttachment::view_on_screen() const
{
    return view.isShowing() && ! view.getLocalBounds().isEmpty() && ! WindowViewability::hidden(view);
}

void GlAttachment::give_up(const juce::String& reason)
{
    detach();
    notice_plate.show(reason);
}
