#pragma once

#include <juce_graphics/juce_graphics.h>

// The look shared by the top bar's square toggles (help and preferences):
// a black square with a dark right and bottom edge, and a glyph colour by
// state and hover.
namespace ToggleLook
{
juce::Colour glyph_colour(bool on, bool hover);
void paint_background(juce::Graphics& g, int width, int height);
}
