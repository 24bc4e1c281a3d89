#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"
#include "gui/selector/VORN_SG_SELECTOR.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

// The preferences panel: the seven option toggles beside a large gear. A
// flipped option queues record 1005 (option, new state) for the engine,
// which stores it in the option's preference file.
class VORN_SETTINGS : public juce::Component, public POST_COMMAND, public DrawingTimer
{
public:
    static constexpr int kOptionCount = 7;
    static constexpr int kTickMs = 30;
    // Its place stays empty: the option keeps the value of its file.
    static constexpr int kHiddenOption = 1;

    VORN_SETTINGS();
    ~VORN_SETTINGS() override;

    // Sets every toggle from the stored preferences.
    void read_preferences();
    // Turns the gear from rest again, as the panel is revealed or hidden.
    void restart_reveal();

    void mouseEnter(const juce::MouseEvent&) override {}
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int command) override;
    void timerCallback() override;

    float reveal = 0.0f;
    uint32_t tick_time = 0;
    std::array<std::unique_ptr<VORN_SG_SELECTOR>, kOptionCount> options;
};
