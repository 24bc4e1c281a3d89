#pragma once

#include "gui/widgets/SG_KNOB_Data.h"
#include "gui/widgets/VORN_SG_KNOB.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The caption tab of one shape-generator input, holding that input's knob.
// It turns the knob's change and release into the input's own messages.
class VORN_KNOB_SHOW : public juce::Component
{
public:
    static constexpr int kEntered = 5027;
    static constexpr int kFirstValueMessage = 5121;
    static constexpr int kFirstReleaseMessage = 5159;
    static constexpr int kInputs = 18;

    // The caption of input `index`; empty for an index outside 0..17.
    static juce::String caption(int index);
    // The caption's font in a tab `width` pixels wide.
    static juce::Font caption_font(int width);

    explicit VORN_KNOB_SHOW(int input_index);
    ~VORN_KNOB_SHOW() override;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override {}
    void mouseDown(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage(int message) override;

    const int Value_Message;
    const int Release_Message;
    float Last_Value = 0.0f;
    const int Input_Index;
    // Declared before the knob, the record is deleted after it, so the knob
    // never points to a freed record.
    std::unique_ptr<SG_KNOB_Data> Knob_Data;
    std::unique_ptr<VORN_SG_KNOB> Tab_Knob;

private:
    void post_to_parent(int message);
};
