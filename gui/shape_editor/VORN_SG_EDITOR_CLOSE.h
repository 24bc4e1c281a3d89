#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shape editor's close cross: an X that lights up under the pointer and
// tells its parent when it is entered and pressed.
class VORN_SG_EDITOR_CLOSE : public juce::Component
{
public:
    // Messages to the parent.
    static constexpr int kEntered = 5030;
    static constexpr int kPressed = 5000;

    VORN_SG_EDITOR_CLOSE();
    ~VORN_SG_EDITOR_CLOSE() override;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    bool Close_Hover = false;

private:
    void post_to_parent(int message);
};
