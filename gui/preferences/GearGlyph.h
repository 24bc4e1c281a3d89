#pragma once

#include <juce_graphics/juce_graphics.h>

// The gear of the preferences toggle and panel: a ring with ten teeth.
namespace GearGlyph
{
// Draws the gear around `centre`: a disc of radius `radius` with a black
// hole, teeth at `tooth_radius`, turned by `angle` radians.
void draw(juce::Graphics& g, juce::Point<float> centre, float radius, float tooth_radius, float angle,
          juce::Colour colour);
}
