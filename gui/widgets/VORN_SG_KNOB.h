#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/widgets/SG_KNOB_Data.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The shape editor's rotary knob. Dragging vertically with the pointer
// hidden sets the value (250 pixels cover the range), a double-click restores
// the default; press, change and release reach the parent as command messages.
class VORN_SG_KNOB : public juce::Component, public POST_COMMAND, private juce::Timer
{
public:
    // Messages to the parent.
    static constexpr int kChanged = 0;
    static constexpr int kPressed = 1;
    static constexpr int kReleased = 2;

    static constexpr float kValuePerPixel = 0.004f;

    struct DragStep
    {
        float value;
        float start;   // the drag start value from now on
    };
    // The value `pixels_down` below the press, and the start re-anchored at
    // the limits so that moving back changes the value at once.
    static DragStep drag_step(float start, int pixels_down);
    // Clockwise from straight up, in radians.
    static float angle_of(float value) { return juce::MathConstants<float>::pi * (1.3f + 1.4f * value); }

    VORN_SG_KNOB();
    ~VORN_SG_KNOB() override;

    void mouseMove(const juce::MouseEvent&) override {}
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    SG_KNOB_Data* data = nullptr;   // not owned
    float drag_start_value = 0.0f;
    bool pressed = false;
    bool highlighted = false;

private:
    void timerCallback() override {}
    void post_to_parent(int message);
    bool shows_centre_mark() const;
    juce::Path live_arc(float cx, float cy, float r) const;
};
