#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark band under an item that a row container has lifted.
class VORN_ARRAY_SHADOW : public juce::Component
{
public:
    VORN_ARRAY_SHADOW();
    ~VORN_ARRAY_SHADOW() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
};
