/*
 * Draws and drives the selector's small buttons: paint chooses a shape by kind, and mouseDown
 * turns each press into one command message posted to the parent component. The triangle paths are
 * rebuilt in resized from the current size, so paint only fills and strokes them. The padlock
 * keeps a lock state from 0 to 3 that step_lock advances and reports; the parent can set
 * lock_reset so that the next press returns to 0. While engine_running is false a press only
 * reports the stopped engine and changes no state.
 */
#include "gui/selector/VORN_SG_SELECTOR_ARROW.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kArrowDefaultSize = 100;
constexpr juce::uint32 kHoveredOutline = 0x80FFFFFF;
constexpr juce::uint32 kDieDots = 0xB2000000;

// Adds one closed triangle whose base is the vertical edge at base_x, from 20% to 80% of the
// height, with its tip at tip_x half way down; shares are of the width and height, and each point
// is rounded to whole pixels. With w = h = 100, tip 0.2 and base 0.8 the points are (80,20),
// (80,80) and (20,50), a left-pointing triangle.
void add_triangle(juce::Path& path, float w, float h, float tip_x, float base_x)
{
    auto px = [w](float share) { return std::round(share * w); };
    auto py = [h](float share) { return std::round(share * h); };
    path.startNewSubPath(px(base_x), py(0.2f));
    path.lineTo(px(base_x), py(0.8f));
    path.lineTo(px(tip_x), py(0.5f));
    path.closeSubPath();
}
}

VORN_SG_SELECTOR_ARROW::VORN_SG_SELECTOR_ARROW(bool direction_, int kind_) : direction(direction_), kind(kind_)
{
    setOpaque(false);
    setSize(kArrowDefaultSize, kArrowDefaultSize);
}

void VORN_SG_SELECTOR_ARROW::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void VORN_SG_SELECTOR_ARROW::mouseExit(const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void VORN_SG_SELECTOR_ARROW::mouseDown(const juce::MouseEvent&)
{
    if (! engine_running)
    {
        post_to_parent(kEngineStopped);
        return;
    }
    if (kind == Triangle)
        post_to_parent(direction ? kNext : kPrevious);
    else if (kind == Dots)
        post_to_parent(kRandom);
    else if (kind == Padlock)
        step_lock();
    // pressed is set for every kind and stays set until mouseUp; it only changes the colours.
    pressed = true;
    repaint();
}

void VORN_SG_SELECTOR_ARROW::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void VORN_SG_SELECTOR_ARROW::post_to_parent(int command)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(command);
}

// Moves the lock through 1, 2 and 3 and posts kUnlocked plus the new state, 5101 to 5103. A press
// from state 3, or any press while lock_reset is set, returns to 0, clears lock_reset and posts
// kUnlocked. Example: state 2 becomes 3 and posts 5103; the next press sees old_state 3 > 2 and
// posts 5100.
void VORN_SG_SELECTOR_ARROW::step_lock()
{
    const int old_state = lock_state;
    lock_state = old_state + 1;
    if (old_state > 2 || lock_reset)
    {
        lock_state = 0;
        lock_reset = false;
        post_to_parent(kUnlocked);
        return;
    }
    post_to_parent(kUnlocked + lock_state);
}

void VORN_SG_SELECTOR_ARROW::resized()
{
    left_triangle.clear();
    right_triangle.clear();
    // A zero-sized component keeps empty paths.
    if (getWidth() < 1 || getHeight() < 1)
        return;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    add_triangle(left_triangle, w, h, 0.2f, 0.8f);
    add_triangle(right_triangle, w, h, 0.8f, 0.2f);
}

void VORN_SG_SELECTOR_ARROW::paint(juce::Graphics& g)
{
    if (getWidth() < 1 || getHeight() < 1)
        return;
    if (kind == Triangle)
        paint_triangle(g);
    else if (kind == Dots)
        paint_dots(g);
    else if (kind == Padlock)
        paint_padlock(g);
}

void VORN_SG_SELECTOR_ARROW::paint_triangle(juce::Graphics& g)
{
    const juce::Path& triangle = direction ? right_triangle : left_triangle;
    // For the fill hover wins over pressed; for the outline pressed wins with grey, and hover
    // alone gives the translucent white.
    g.setColour(hover ? juce::Colours::lightgrey : pressed ? juce::Colours::white : juce::Colours::darkgrey);
    g.fillPath(triangle);
    g.setColour(pressed ? juce::Colours::grey : hover ? juce::Colour(kHoveredOutline) : juce::Colours::grey);
    g.strokePath(triangle, juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void VORN_SG_SELECTOR_ARROW::paint_dots(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Margin, dot size and dot spacing are fractions of the height only, so a wider button keeps
    // round dots of the same size: one in the centre of the rounded box and four at step along
    // each diagonal.
    const float m = 0.15f * h;
    g.setColour(pressed ? juce::Colours::lightgrey : hover ? juce::Colours::grey : juce::Colours::darkgrey);
    const juce::Rectangle<float> box(m, m, std::max(0.0f, w - 2 * m), std::max(0.0f, h - 2 * m));
    g.fillRoundedRectangle(box, m);

    g.setColour(juce::Colour(kDieDots));
    const float d = 0.15f * h;
    const float step = 0.17f * h;
    const juce::Point<float> c = box.getCentre();
    const juce::Point<float> offsets[] = { { 0, 0 }, { -step, -step }, { step, -step }, { -step, step }, { step, step } };
    for (const auto& offset : offsets)
        g.fillEllipse(c.x + offset.x - d / 2, c.y + offset.y - d / 2, d, d);
}

void VORN_SG_SELECTOR_ARROW::paint_padlock(juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The body is a rounded rectangle inside margin m, shortened by 2u and starting 2.2u below the
    // margin; the shackle is an ellipse outline of radius 0.37 of the body height centred on the
    // body's top edge, so its lower half lies over the body in the same colour.
    const float m = 0.17f * h;
    const float a = std::max(0.0f, w - 2 * m);
    const float b = std::max(0.0f, h - 2 * m);
    const float u = 0.13f * b;
    const float b2 = std::max(0.0f, b - 2 * u);

    // Any lock state other than 0 draws in reds, the unlocked state in greys.
    if (lock_state != 0)
        g.setColour(pressed ? juce::Colours::pink : hover ? juce::Colours::red : juce::Colours::darkred);
    else
        g.setColour(pressed ? juce::Colours::lightgrey : hover ? juce::Colours::grey : juce::Colours::darkgrey);

    const float body_top = m + 2.2f * u;
    g.fillRoundedRectangle(m, body_top, a, b2, 0.63f * m);
    const float r = 0.37f * b2;
    g.drawEllipse(m + a / 2 - r, body_top - r, 2 * r, 2 * r, 0.72f * m);
}
