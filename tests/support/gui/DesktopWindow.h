#pragma once

#include "support/gui/ScreenWait.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A top-level window on the test's X display that holds one component at a
// given size and records the command messages its children post to it, as
// the component's parent would receive them.
class DesktopWindow : public juce::Component
{
public:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 100;

    DesktopWindow(juce::Component& content, int width, int height);
    ~DesktopWindow() override;

    // Pumps messages until the X server shows the window, then gives it the
    // keyboard focus, which makes the process the active application as a
    // window manager would, and waits until the server has given it; false
    // on timeout.
    bool wait_until_shown(int timeout_ms = kScreenWaitMs);

    // Calls open() and waits until another top-level window (a popup) shows
    // and the X server shows it painted. The popup is valid until messages
    // are pumped again; nullptr when none showed.
    juce::Component* open_popup(const std::function<void()>& open);

    void handleCommandMessage(int command) override { messages.push_back(command); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    std::vector<int> messages;

private:
    juce::Component& content;
};
