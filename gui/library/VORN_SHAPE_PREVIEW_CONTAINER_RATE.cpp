/*
 * A speed field built from an editable label between previous and next arrows. Every new speed
 * goes through set_CURRENT_SHAPE_SPEED, which clamps it to kMinSpeed..kMaxSpeed, can report it to
 * the parent and restyles the label. At minimum speed the label is left uncoloured and paint draws
 * an outlined "RATE". At higher speeds the label is coloured, and paintOverChildren adds an "x"
 * beside whole speeds below 100. A 300 ms timer gives the label its typing colours while it is
 * edited.
 */
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER_RATE.h"
#include "gui/widgets/EditorFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint32 kSpeedBackground = 0xbfffff00;
constexpr int kRefreshMs = 300;
constexpr int kXOffsetBelowTen = 33;   // per cent of the label's height
constexpr int kXOffsetFromTen = 26;
constexpr float kNoXFrom = 100.0f;

bool is_whole(float v) { return v == std::floor(v); }
}

float VORN_SHAPE_PREVIEW_CONTAINER_RATE::limited(float speed)
{
    // Values below the minimum become the minimum, and values above the maximum become the
    // maximum.
    return speed < kMinSpeed ? kMinSpeed : std::min(speed, kMaxSpeed);
}

int VORN_SHAPE_PREVIEW_CONTAINER_RATE::x_offset(float speed, int label_height)
{
    // -1 means no "x" is drawn. Example with a 20-pixel label: speed 5 gives 33·20/100 = 6; speed
    // 12 gives 26·20/100 = 5; speed 2.5 gives -1.
    if (speed <= kMinSpeed || speed >= kNoXFrom || ! is_whole(speed))
        return -1;
    return ((speed < 10.0f ? kXOffsetBelowTen : kXOffsetFromTen) * label_height) / 100;
}

VORN_SHAPE_PREVIEW_CONTAINER_RATE::VORN_SHAPE_PREVIEW_CONTAINER_RATE()
{
    label.setName("Shape_Speed_Label");
    label.setText(speed_text(speed), juce::dontSendNotification);
    label.setFont(tahoma(15.0f, juce::Font::bold));
    label.setJustificationType(juce::Justification::centred);
    label.setEditable(false, true, false);
    label.addListener(this);
    addAndMakeVisible(label);
    addAndMakeVisible(previous);
    addAndMakeVisible(next);
    // Starts at the minimum speed without reporting, which leaves the label uncoloured.
    set_CURRENT_SHAPE_SPEED(kMinSpeed, false);
    editing_colours = false;
    setSize(200, 50);
    startTimer(kRefreshMs);
}

VORN_SHAPE_PREVIEW_CONTAINER_RATE::~VORN_SHAPE_PREVIEW_CONTAINER_RATE() { label.removeListener(this); }

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::set_CURRENT_SHAPE_SPEED(float new_speed, bool report)
{
    speed = limited(new_speed);
    repaint();
    // The report goes only to a parent that exists; without one the change stays local.
    if (report)
        if (auto* parent = getParentComponent())
            parent->postCommandMessage(kSpeedChanged);
    label.setText(speed_text(speed), juce::dontSendNotification);
    // Only speeds above the minimum get coloured label styling; at the minimum the label colours
    // are cleared so paint's "RATE" look is used instead.
    if (speed > kMinSpeed)
        set_label_colours(juce::Colour(kSpeedBackground), juce::Colours::black, juce::Colours::black,
                          juce::Colours::black, juce::Colours::black, juce::Colour(0xff0000ff));
    else
        set_label_colours({}, {}, {}, {}, {}, {});
    label.setVisible(true);
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::set_label_colours(juce::Colour background, juce::Colour text,
                                                          juce::Colour outline, juce::Colour editor_text,
                                                          juce::Colour editor_background,
                                                          juce::Colour editor_highlight)
{
    label.setColour(juce::Label::backgroundColourId, background);
    label.setColour(juce::Label::textColourId, text);
    label.setColour(juce::Label::outlineColourId, outline);
    label.setColour(juce::TextEditor::textColourId, editor_text);
    label.setColour(juce::TextEditor::backgroundColourId, editor_background);
    label.setColour(juce::TextEditor::highlightColourId, editor_highlight);
}

// The arrows step the speed by one whole unit, so a fractional speed stays fractional until
// clamped at either limit.
void VORN_SHAPE_PREVIEW_CONTAINER_RATE::handleCommandMessage(int message)
{
    if (message == VORN_SG_SELECTOR_ARROW::kPrevious)
        set_CURRENT_SHAPE_SPEED(speed - 1.0f, true);
    else if (message == VORN_SG_SELECTOR_ARROW::kNext)
        set_CURRENT_SHAPE_SPEED(speed + 1.0f, true);
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::labelTextChanged(juce::Label* changed)
{
    if (changed == &label)
        set_CURRENT_SHAPE_SPEED((float) label.getText().getDoubleValue(), true);
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::timerCallback()
{
    if (! isEnabled() || ! isVisible())
        return;
    if (label.isBeingEdited())
    {
        // The typing colours are applied once per edit. The flag is cleared when editing stops, so
        // the next edit applies them again.
        if (editing_colours)
            return;
        editing_colours = true;
        // White on black while typing.
        set_label_colours(juce::Colours::black, juce::Colours::black, juce::Colours::black, juce::Colours::white,
                          juce::Colours::black, juce::Colours::white);
    }
    else
    {
        editing_colours = false;
    }
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::resized()
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w < 1 || h < 1)
        return;
    auto r = [](float v) { return juce::roundToInt(v); };
    // The arrows take 18.67% of the width on each side, and the label fills the gap between them.
    label.setBounds(r(0.1867f * w), 0, r(0.5967f * w), r(h));
    previous.setBounds(0, 0, r(0.1867f * w), r(h));
    next.setBounds(r(0.8133f * w), 0, r(0.1867f * w), r(h));
    label.setFont(tahoma((float) r(0.93f * h)));
}

bool VORN_SHAPE_PREVIEW_CONTAINER_RATE::shows_resting_look() const
{
    return getWidth() > 0 && getHeight() > 0 && ! label.isBeingEdited();
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::paint(juce::Graphics& g)
{
    // "RATE" is drawn only at the minimum speed, and never while the label is being typed in.
    if (! shows_resting_look() || speed != kMinSpeed)
        return;
    // Light grey letters with a black outline.
    g.setFont(tahoma(0.9f * (float) getHeight()));
    const juce::Rectangle<int> area = getLocalBounds();
    g.setColour(juce::Colours::black);
    // Four copies offset diagonally by one pixel form the outline under the grey word.
    for (const auto offset : { juce::Point<int>(-1, -1), { 1, -1 }, { 1, 1 }, { -1, 1 } })
        g.drawText("RATE", area.translated(offset.x, offset.y), juce::Justification::centredTop, false);
    g.setColour(juce::Colours::lightgrey);
    g.drawText("RATE", area, juce::Justification::centredTop, false);
}

void VORN_SHAPE_PREVIEW_CONTAINER_RATE::paintOverChildren(juce::Graphics& g)
{
    if (! shows_resting_look())
        return;
    const juce::Rectangle<int> box = label.getBounds();
    const int offset = x_offset(speed, box.getHeight());
    if (offset < 0)
        return;
    g.setColour(juce::Colours::black);
    g.setFont(tahoma(0.9f * (float) box.getHeight()));
    // The "x" is drawn at the computed offset from the label's left edge, inside the label's
    // bounds.
    g.drawText("x", box.translated(offset, 0), juce::Justification::centredLeft, false);
}
