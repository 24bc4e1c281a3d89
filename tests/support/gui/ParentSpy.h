#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
