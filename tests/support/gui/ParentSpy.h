#pragma once

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <vector>

// Stands in for a widget's parent: holds the widget as its child and
// records every command message the widget posts to it.
class ParentSpy : public juce::Component
{
public:
    explicit ParentSpy(juce::Component& child) { addAndMakeVisible(child); }

    void handleCommandMessage(int command) override { messages.push_back(command); }

    std::vector<int> messages;
};

// The spy's messages once it holds `expected` of them (waiting a generous
// second at most), after 20 ms more in which no further message may come.
inline std::vector<int> wait_for(ParentSpy& parent, size_t expected)
{
    pump_until([&] { return parent.messages.size() >= expected; }, 1000);
    pump_for(20);
    return parent.messages;
}
