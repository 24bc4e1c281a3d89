#include "tools/artwork/Artwork.h"

namespace
{
constexpr int kPackIconSize = 64;
constexpr float kPackLine = 3.0f;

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
