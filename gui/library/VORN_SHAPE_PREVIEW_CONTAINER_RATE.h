#pragma once

#include "gui/DrawingTimer.h"
#include "gui/selector/VORN_SG_SELECTOR_ARROW.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The speed field of a shape preview: the shape's speed factor, 1 to 1000,
// stepped by one with two arrows or typed after a double-click. Speed 1
// shows only "RATE"; above 1 the number stands on yellow. Every change the
// user makes reaches the parent as 5196.
class VORN_SHAPE_PREVIEW_CONTAINER_RATE : public juce::Component, public DrawingTimer, public juce::Label::Listener
{
public:
    static constexpr int kSpeedChanged = 5196;
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 1000.0f;

    static float limited(float speed);
    // Six significant digits, no trailing zeros.
    static juce::String speed_text(float speed) { return juce::String(speed); }
    // How far right of the label's left edge the "x" stands, or -1 when the
    // speed shows none.
    static int x_offset(float speed, int label_height);

    VORN_SHAPE_PREVIEW_CONTAINER_RATE();
    ~VORN_SHAPE_PREVIEW_CONTAINER_RATE() override;

    // The only way the speed changes; `report` posts 5196 to the parent.
    void set_CURRENT_SHAPE_SPEED(float speed, bool report);

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;
    void timerCallback() override;
    void labelTextChanged(juce::Label* label) override;

    float speed = kMinSpeed;
    bool editing_colours = false;
    juce::Label label;
    VORN_SG_SELECTOR_ARROW previous{ false, VORN_SG_SELECTOR_ARROW::Triangle };
    VORN_SG_SELECTOR_ARROW next{ true, VORN_SG_SELECTOR_ARROW::Triangle };

private:
    void set_label_colours(juce::Colour background, juce::Colour text, juce::Colour outline, juce::Colour editor_text,
                           juce::Colour editor_background, juce::Colour editor_highlight);
    bool shows_resting_look() const;
};
