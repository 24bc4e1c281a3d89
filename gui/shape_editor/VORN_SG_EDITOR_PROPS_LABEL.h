#pragma once

#include "gui/DrawingTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// One line of text that fades out: the caption of the shape-generator input
// being edited, as the engine sends it. A new caption holds at full opacity
// for a second, then fades over a third of a second; the fade stands still
// while the label is hidden or disabled.
class VORN_SG_EDITOR_PROPS_LABEL : public juce::Component, public DrawingTimer
{
public:
    static constexpr int kTickMs = 30;
    // Opacity of a new caption: everything above 1 is the time it holds.
    static constexpr float kNewCaptionAlpha = 4.0f;
    static constexpr float kFadePerSecond = 3.0f;

    VORN_SG_EDITOR_PROPS_LABEL();
    ~VORN_SG_EDITOR_PROPS_LABEL() override;

    // Shows `text` (8-bit characters taken as Latin-1) from full opacity.
    void set_caption(const char* text);

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    uint32_t Label_Last_Ms;
    float Label_Alpha = 0.0f;
    juce::String Label_Text;
};
