#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts the panels ask for by family name; FontMap resolves the family to an
// embedded face.
inline juce::Font tahoma(float height, int style = juce::Font::plain) { return juce::Font("Tahoma", height, style); }
