#include "tools/artwork/Artwork.h"

namespace
{
constexpr int kPackIconSize = 64;
constexpr float kPackLine = 3.0f;
constexpr int kLogoWidth = 512;
constexpr int kLogoHeight = 115;
constexpr float kLogoLine = 15.0f;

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

// The maker's mark "ZOLT" in geometric capitals: four letters 88 wide and
// 80 high, 40 apart, centred in the logo above a thin bar as wide as the mark.
juce::Path zolt_letters()
{
    constexpr float top = 12.0f, bottom = 92.0f, width = 88.0f, gap = 40.0f;
    const float left = (kLogoWidth - (4.0f * width + 3.0f * gap)) * 0.5f;
    const auto x = [&](int letter) { return left + (float) letter * (width + gap); };
    juce::Path path;
    path.startNewSubPath(x(0), top);
    path.lineTo(x(0) + width, top);
    path.lineTo(x(0), bottom);
    path.lineTo(x(0) + width, bottom);
    path.addEllipse(x(1), top, width, bottom - top);
    path.startNewSubPath(x(2), top);
    path.lineTo(x(2), bottom);
    path.lineTo(x(2) + width, bottom);
    path.startNewSubPath(x(3), top);
    path.lineTo(x(3) + width, top);
    path.startNewSubPath(x(3) + width * 0.5f, top);
    path.lineTo(x(3) + width * 0.5f, bottom);
    return path;
}
}

namespace Artwork
{
const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> all = {
        { "resource_VORN_SG_SELECTOR_pack.png", &pack_icon },
        { "resource_VORN_GUI_PRESET_logo2LitW.png", &preset_bar_logo },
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

juce::Image preset_bar_logo()
{
    juce::Image image(juce::Image::ARGB, kLogoWidth, kLogoHeight, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.strokePath(zolt_letters(), juce::PathStrokeType(kLogoLine, juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::square));
    g.fillRect(juce::Rectangle<float>(20.0f, 104.0f, 472.0f, 6.0f));
    return image;
}
}
