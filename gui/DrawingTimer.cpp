#include "gui/DrawingTimer.h"

#include <vector>

namespace
{
void collect(juce::Component& component, std::vector<juce::Component::SafePointer<juce::Component>>& found)
{
    if (dynamic_cast<DrawingTimer*>(&component) != nullptr)
        found.emplace_back(&component);
    for (juce::Component* child : component.getChildren())
        collect(*child, found);
}
}

void DrawingTimer::startTimer(int interval_ms)
{
    wanted_ms = interval_ms;
    if (! window_hidden)
        juce::Timer::startTimer(interval_ms);
}

void DrawingTimer::stopTimer()
{
    wanted_ms = 0;
    juce::Timer::stopTimer();
}

void DrawingTimer::hold()
{
    window_hidden = true;
    juce::Timer::stopTimer();
}

// The step taken at once brings what the component shows up to the time
// that passed while it was hidden.
void DrawingTimer::resume()
{
    if (! window_hidden)
        return;
    window_hidden = false;
    if (wanted_ms <= 0)
        return;
    juce::Timer::startTimer(wanted_ms);
    timerCallback();
}

// A step taken on resuming may change the component tree: the timers are
// found first and each is looked for again before it is touched.
void DrawingTimer::follow_window(juce::Component& root, bool shown)
{
    std::vector<juce::Component::SafePointer<juce::Component>> found;
    collect(root, found);
    for (const auto& component : found)
        if (auto* timer = dynamic_cast<DrawingTimer*>(component.getComponent()))
            shown ? timer->resume() : timer->hold();
}
