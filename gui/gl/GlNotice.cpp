/*
 * Paints the cover for an OpenGL view that cannot draw: a dark fill, a rounded plate with a rim, a
 * bold heading and the reason wrapped into at most four lines. show() keeps the reason, sizes the
 * component to its parent, raises it without taking focus and repaints. parentSizeChanged keeps
 * that size in step afterwards.
 */
#include "gui/gl/GlNotice.h"

#include "gui/widgets/EditorFonts.h"

namespace
{
constexpr float kPlateWidth = 0.8f;    // of the view's width
constexpr float kPlateHeight = 0.6f;   // of the view's height
constexpr float kMostWidth = 760.0f;
constexpr float kMostHeight = 220.0f;
constexpr float kRimWidth = 2.0f;
constexpr float kCorner = 8.0f;
constexpr float kMargin = 0.08f;       // of the plate's height, around the texts
constexpr float kHeadingShare = 0.3f;  // of the texts' height
constexpr int kReasonLines = 4;
const juce::Colour kReasonColour(0xffd8dce2);

juce::String reason_text(const juce::String& reason)
{
    return "The Ondrix editor draws this view with OpenGL. " + reason
           + " Presets, parameters and sound work as usual.";
}
}

GlNotice::GlNotice()
{
    setOpaque(true);
    setVisible(false);
}

void GlNotice::show(const juce::String& reason)
{
    shown_reason = reason;
    cover_parent();
    setVisible(true);
    toFront(false);
    repaint();
}

juce::Rectangle<float> GlNotice::plate_in(juce::Rectangle<int> area)
{
    const juce::Rectangle<float> bounds = area.toFloat();
    // Each side is a share of the area, capped at a fixed size: a 1000 by 500 view gives min(800,
    // 760) by min(300, 220), a 760 by 220 plate.
    const float w = juce::jmin(bounds.getWidth() * kPlateWidth, kMostWidth);
    const float h = juce::jmin(bounds.getHeight() * kPlateHeight, kMostHeight);
    return bounds.withSizeKeepingCentre(w, h);
}

void GlNotice::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    const juce::Rectangle<float> plate = plate_in(getLocalBounds());
    if (plate.isEmpty())
        return;
    g.setColour(juce::Colour(kPlate));
    g.fillRoundedRectangle(plate, kCorner);
    g.setColour(juce::Colour(kRim));
    // Reducing by half the stroke width keeps the whole rim inside the plate.
    g.drawRoundedRectangle(plate.reduced(kRimWidth / 2.0f), kCorner, kRimWidth);

    // Side margins are twice the top and bottom ones. For a 220 high plate they are 35.2 and 17.6
    // pixels, which leaves 184.8 pixels for the texts, and the heading takes 55 of them.
    juce::Rectangle<float> texts = plate.reduced(plate.getHeight() * kMargin * 2.0f, plate.getHeight() * kMargin);
    const juce::Rectangle<int> heading = texts.removeFromTop(texts.getHeight() * kHeadingShare).toNearestInt();
    g.setFont(tahoma(heading.getHeight() * 0.7f, juce::Font::bold));
    g.drawFittedText(kHeading, heading, juce::Justification::centred, 1);
    g.setColour(kReasonColour);
    // A quarter of the remaining height, but at most 18: 129.4 / 4 is 32.3, so 18 is used.
    g.setFont(tahoma(juce::jmin(texts.getHeight() / kReasonLines, 18.0f)));
    g.drawFittedText(reason_text(shown_reason), texts.toNearestInt(), juce::Justification::centred, kReasonLines);
}

void GlNotice::parentSizeChanged() { cover_parent(); }

void GlNotice::cover_parent()
{
    if (auto* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
}
