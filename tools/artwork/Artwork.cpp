#include "tools/artwork/Artwork.h"

namespace
{
constexpr int kPackIconSize = 64;
constexpr float kPackLine = 3.0f;
constexpr int kProductLogoWidth = 940;    // 0.6 of the view's default width
constexpr int kProductLogoHeight = 240;
constexpr float kWordmarkScale = 0.3f;
constexpr float kWordmarkMargin = 10.0f;
constexpr int kMakerLogoWidth = 1100;
constexpr int kMakerLogoHeight = 120;

juce::Path parcel_outline()
{
    // The six corners of the box's silhouette seen from above at the
    // isometric angle, top corner first, clockwise.
    juce::Path path;
    path.startNewSubPath(32.0f, 5.0f);
    path.lineTo(57.0f, 17.5f);
    path.lineTo(57.0f, 45.5f);
    path.lineTo(32.0f, 58.0f);
    path.lineTo(7.0f, 45.5f);
    path.lineTo(7.0f, 17.5f);
    path.closeSubPath();
    return path;
}

juce::Path parcel_edges()
{
    // The three edges that meet at the near top corner.
    juce::Path path;
    path.startNewSubPath(7.0f, 17.5f);
    path.lineTo(32.0f, 30.0f);
    path.lineTo(57.0f, 17.5f);
    path.startNewSubPath(32.0f, 30.0f);
    path.lineTo(32.0f, 58.0f);
    return path;
}

// The letters of "Ondrix" as strokes on a 500 x 140 canvas, baseline at 120.
juce::Path ondrix_strokes()
{
    juce::Path path;
    path.addEllipse(12.0f, 22.0f, 96.0f, 98.0f);                 // O
    path.startNewSubPath(140.0f, 120.0f);                         // n
    path.lineTo(140.0f, 62.0f);
    path.startNewSubPath(140.0f, 84.0f);
    path.quadraticTo(172.0f, 50.0f, 205.0f, 78.0f);
    path.lineTo(205.0f, 120.0f);
    path.addEllipse(227.0f, 62.0f, 58.0f, 58.0f);                 // d
    path.startNewSubPath(285.0f, 16.0f);
    path.lineTo(285.0f, 120.0f);
    path.startNewSubPath(322.0f, 120.0f);                         // r
    path.lineTo(322.0f, 62.0f);
    path.startNewSubPath(322.0f, 88.0f);
    path.quadraticTo(332.0f, 60.0f, 366.0f, 62.0f);
    path.startNewSubPath(396.0f, 120.0f);                         // i
    path.lineTo(396.0f, 62.0f);
    path.startNewSubPath(428.0f, 62.0f);                          // x
    path.lineTo(482.0f, 120.0f);
    path.startNewSubPath(482.0f, 62.0f);
    path.lineTo(428.0f, 120.0f);
    return path;
}

// The letters of "ZOLT" as strokes on a 380 x 120 canvas.
juce::Path zolt_strokes()
{
    juce::Path path;
    path.startNewSubPath(22.0f, 22.0f);                           // Z
    path.lineTo(92.0f, 22.0f);
    path.lineTo(22.0f, 98.0f);
    path.lineTo(92.0f, 98.0f);
    path.addEllipse(114.0f, 22.0f, 78.0f, 76.0f);                 // O
    path.startNewSubPath(218.0f, 22.0f);                          // L
    path.lineTo(218.0f, 98.0f);
    path.lineTo(272.0f, 98.0f);
    path.startNewSubPath(290.0f, 22.0f);                          // T
    path.lineTo(358.0f, 22.0f);
    path.startNewSubPath(324.0f, 22.0f);
    path.lineTo(324.0f, 98.0f);
    return path;
}

juce::Path parcel_tape()
{
    // A band of tape across the lid and down the right-hand side.
    juce::Path path;
    path.startNewSubPath(19.5f, 11.25f);
    path.lineTo(44.5f, 23.75f);
    path.lineTo(44.5f, 36.0f);
    return path;
}
}

namespace Artwork
{
const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = {
        { "resource_VORN_SG_SELECTOR_pack.png", &pack_icon },
        { "resource_VORN_OPENGL_FINAL_FX_ondrix.png", &product_logo },
        { "resource_VORN_OPENGL_FINAL_FX_logo1BigW3dLittle.png", &maker_logo },
    };
    return all;
}

juce::Image pack_icon()
{
    juce::Image image(juce::Image::ARGB, kPackIconSize, kPackIconSize, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    const juce::PathStrokeType line(kPackLine, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.strokePath(parcel_outline(), line);
    g.strokePath(parcel_edges(), line);
    g.strokePath(parcel_tape(), juce::PathStrokeType(kPackLine * 0.7f, juce::PathStrokeType::curved,
                                                     juce::PathStrokeType::rounded));
    return image;
}
}

namespace Artwork
{
juce::Image product_logo()
{
    // The view draws this over its whole left part: the wordmark sits small
    // in the bottom-left corner, the rest stays clear for the panel.
    juce::Image image(juce::Image::ARGB, kProductLogoWidth, kProductLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    const auto place = juce::AffineTransform::scale(kWordmarkScale)
                           .translated(kWordmarkMargin, (float) kProductLogoHeight - kWordmarkMargin - 120.0f * kWordmarkScale);
    g.setColour(juce::Colours::white);
    g.strokePath(ondrix_strokes(), juce::PathStrokeType(10.0f, juce::PathStrokeType::curved,
                                                        juce::PathStrokeType::rounded), place);
    g.fillEllipse(juce::Rectangle<float>(387.0f, 27.0f, 18.0f, 18.0f).transformedBy(place));   // the dot of the i
    return image;
}

juce::Image maker_logo()
{
    // Wide and clear at the sides, so that the panels' link zones in the
    // corners stay free when the mark is shown across the top.
    juce::Image image(juce::Image::ARGB, kMakerLogoWidth, kMakerLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    const auto centred = juce::AffineTransform::translation((kMakerLogoWidth - 380) / 2.0f, 0.0f);
    const juce::PathStrokeType line(14.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square);
    g.setColour(juce::Colour(0xFF9A9A9A));
    g.strokePath(zolt_strokes(), line, centred.translated(5.0f, 5.0f));
    g.setColour(juce::Colour(0xFF141414));
    g.strokePath(zolt_strokes(), line, centred);
    return image;
}
}
