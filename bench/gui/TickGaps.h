#pragma once

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>

// A 1 ms timer on the message thread, beside the editor's own: the longest
// gap between two of its ticks is the longest the message thread was held.
class TickGaps : private juce::Timer
{
public:
    TickGaps() { startTimer(1); }
    ~TickGaps() override { stopTimer(); }
    double longest_ms() const { return longest; }

private:
    void timerCallback() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (ticks++ > 0)
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    std::chrono::steady_clock::time_point last;
    long ticks = 0;
    double longest = 0.0;
};
