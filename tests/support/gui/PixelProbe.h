#pragma once

#include <juce_graphics/juce_graphics.h>

// Checks on regions of an image, never on glyph pixels.
namespace PixelProbe
{
// The mean colour of `area` (clipped to the image), opaque.
juce::Colour mean_colour(const juce::Image& image, juce::Rectangle<int> area);
// The share (0 to 1) of pixels in `area` within `tolerance` of `colour` in
// every channel.
float share_near(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 8);
// The smallest rectangle holding every pixel near `colour`; empty when none.
juce::Rectangle<int> bounding_box(const juce::Image& image, juce::Colour colour, int tolerance = 8);
}
