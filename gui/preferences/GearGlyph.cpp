/*
 * Paints the gear in three passes. First a disc in the given colour, then a black disc of 0.68 of
 * its radius over it for the hole, then ten trapezoid teeth in the colour. Each tooth is scaled
 * with the radius, turned to face the centre and set on the circle of `tooth_radius`.
 */
#include "gui/preferences/GearGlyph.h"

#include <cmath>

namespace
{
constexpr int kTeeth = 10;
constexpr float kToothSpacing = 2.0f * 0.31415927f;   // pi / 5
constexpr float kHole = 0.68f;
constexpr float kToothScale = 0.01171f;

// A tooth in units of the disc: its wide edge faces the centre.
juce::Path tooth()
{
    juce::Path path;
    path.addQuadrilateral(-12.0f, -10.0f, 12.0f, -10.0f, 20.0f, 10.0f, -20.0f, 10.0f);
    return path;
}
}

namespace GearGlyph
{
void draw(juce::Graphics& g, juce::Point<float> c, float r, float tooth_radius, float angle, juce::Colour colour)
{
    g.setColour(colour);
    g.fillEllipse(c.x - r, c.y - r, 2 * r, 2 * r);
    g.setColour(juce::Colours::black);
    const float hole = kHole * r;
    g.fillEllipse(c.x - hole, c.y - hole, 2 * hole, 2 * hole);
    g.setColour(colour);
    static const juce::Path shape = tooth();
    for (int i = 0; i < kTeeth; ++i)
    {
        // Teeth sit pi/5 apart, so ten fill the whole circle, and `angle` turns them all together.
        const float a = angle + (float) i * kToothSpacing;
        const auto place = juce::AffineTransform::scale(kToothScale * r)
                               .rotated(a + juce::MathConstants<float>::halfPi)
                               .translated(c.x + tooth_radius * std::cos(a), c.y + tooth_radius * std::sin(a));
        g.fillPath(shape, place);
    }
}
}
