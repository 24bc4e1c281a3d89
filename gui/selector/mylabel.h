#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The selector's hidden name field. Return keeps the typed text and tells the
// selector (5098); the field stays open until the selector hides it.
class mylabel : public juce::Label
{
public:
    static constexpr int kNameConfirmed = 5098;

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

    juce::String returned_text;
};
