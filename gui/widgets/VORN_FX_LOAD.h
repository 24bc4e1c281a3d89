#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/DrawingTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A small round "+" button for an add or save action. It only reports:
// 5028 when the mouse enters it and 5178 when it is clicked. It appears a
// moment after creation, brightens while hovered and bobs gently.
class VORN_FX_LOAD : public juce::Component, public POST_COMMAND, public DrawingTimer
{
public:
    static constexpr int kEntered = 5028;
    static constexpr int kClicked = 5178;
    static constexpr int kTickMs = 10;

    VORN_FX_LOAD(int, int);
    ~VORN_FX_LOAD() override;

    // The round hit area's centre and radius.
    juce::Point<float> centre() const;
    float radius() const;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    bool hover = false;
    float glow = 0.0f;
    float bob_phase = 0.0f;
    float bob_angle = 0.0f;
    float appearance = -0.2f;   // nothing is drawn up to 0
    uint32_t tick_time;
    bool armed = false;         // set by every owner right after construction
    juce::Path glyph;
};
