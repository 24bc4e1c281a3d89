#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Covers an OpenGL view that cannot draw: a plate, painted in software, that
// says the editor draws with OpenGL and what the display lacks. Opaque and
// the size of its parent, so that the view beneath neither paints nor takes
// the pointer.
class GlNotice : public juce::Component
{
public:
    static constexpr juce::uint32 kBackground = 0xff15181c;
    static constexpr juce::uint32 kPlate = 0xff2a3038;
    static constexpr juce::uint32 kRim = 0xfff0a030;
    static constexpr const char* kHeading = "No OpenGL on this display";

    GlNotice();

    // Shows the plate over the parent with `reason` after the heading.
    void show(const juce::String& reason);
    const juce::String& reason() const { return shown_reason; }

    // The plate, centred in `area`.
    static juce::Rectangle<float> plate_in(juce::Rectangle<int> area);

    void paint(juce::Graphics& g) override;
    void parentSizeChanged() override;

private:
    void cover_parent();

    juce::String shown_reason;
};
