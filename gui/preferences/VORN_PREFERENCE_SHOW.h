#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The top bar's gear toggle: asks for the preferences panel (5084) or for
// it to go (5083). The gear turns while the mouse is over it.
class VORN_PREFERENCE_SHOW : public juce::Component, public POST_COMMAND, public DrawingTimer
{
public:
    static constexpr int kPanelOff = 5083;
    static constexpr int kPanelOn = 5084;
    static constexpr int kTickMs = 30;

    VORN_PREFERENCE_SHOW();
    ~VORN_PREFERENCE_SHOW() override;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    bool hover = false;
    bool state = false;
    float angle = 0.0f;   // in units of pi / 10
    uint32_t tick_time;
};
