#include "gui/widgets/ToggleLook.h"

namespace ToggleLook
{
juce::Colour glyph_colour(bool on, bool hover)
{
    if (on)
        return juce::Colour(hover ? 0xfff8f8f8 : 0xffd3d3d3);
    return juce::Colour(hover ? 0xff808080 : 0xff555555);
}

void paint_background(juce::Graphics& g, int width, int height)
{
    g.fillAll(juce::Colours::black);
    // Only the right and bottom edges fall inside the component.
    g.setColour(juce::Colour(0xff303030));
    g.drawRect(juce::Rectangle<float>(-1.0f, -1.0f, (float) width + 1.0f, (float) height + 1.0f), 1.0f);
}
}
