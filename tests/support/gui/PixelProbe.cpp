/*
 * Measures colours in rectangles of an image for GUI tests. A shared visitor clips the rectangle
 * to the image, reads pixels through read-only bitmap data and hands each position and colour to a
 * lambda. mean_colour averages them, share_near counts close matches, and bounding_box grows a box
 * around matches across the whole image. Only red, green and blue are compared; alpha plays no
 * part.
 */
#include "support/gui/PixelProbe.h"

#include <cstdlib>

namespace
{
bool near(juce::Colour a, juce::Colour b, int tolerance)
{
    // Each channel must differ by at most `tolerance`, so with 8, (100, 100, 100) is near (108,
    // 92, 100) but not near (109, 100, 100).
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance
           && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

template <typename Visit>
void for_each_pixel(const juce::Image& image, juce::Rectangle<int> area, Visit visit)
{
    area = area.getIntersection(image.getBounds());
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            visit(x, y, pixels.getPixelColour(x, y));
}
}

juce::Colour PixelProbe::mean_colour(const juce::Image& image, juce::Rectangle<int> area)
{
    double r = 0, g = 0, b = 0;
    long count = 0;
    for_each_pixel(image, area, [&](int, int, juce::Colour c) {
        r += c.getRed();
        g += c.getGreen();
        b += c.getBlue();
        ++count;
    });
    // An area wholly outside the image visits no pixel, so a default colour comes back rather than
    // a division by zero.
    if (count == 0)
        return {};
    return juce::Colour((juce::uint8) juce::roundToInt(r / count), (juce::uint8) juce::roundToInt(g / count),
                        (juce::uint8) juce::roundToInt(b / count));
}

float PixelProbe::share_near(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    long hits = 0, count = 0;
    for_each_pixel(image, area, [&](int, int, juce::Colour c) {
        hits += near(c, colour, tolerance);
        ++count;
    });
    return count == 0 ? 0.0f : (float) hits / (float) count;
}

juce::Rectangle<int> PixelProbe::bounding_box(const juce::Image& image, juce::Colour colour, int tolerance)
{
    juce::Rectangle<int> box;
    bool found = false;
    for_each_pixel(image, image.getBounds(), [&](int x, int y, juce::Colour c) {
        if (! near(c, colour, tolerance))
            return;
        const juce::Rectangle<int> pixel(x, y, 1, 1);
        // The first match seeds the box and later ones widen it: hits at (3, 4) and (5, 2) give a
        // box at (3, 2), 3 wide and 3 high.
        box = found ? box.getUnion(pixel) : pixel;
        found = true;
    });
    return box;
}
