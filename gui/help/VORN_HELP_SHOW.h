/*
 * Declares the help toggle, the two command numbers it posts to its parent, and the public hover
 * and state flags that its mouse handlers set and its paint reads.
 */
#pragma once

#include "engine/POST_COMMAND.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The top bar's "?" toggle: switches the help overlay on (5082) and off (5081).
class VORN_HELP_SHOW : public juce::Component, public POST_COMMAND
{
public:
    static constexpr int kHelpOff = 5081;
    static constexpr int kHelpOn = 5082;

    VORN_HELP_SHOW();

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    bool hover = false;
    bool state = false;
};
