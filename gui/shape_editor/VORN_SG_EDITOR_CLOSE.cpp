/*
 * Draws an X across the inner area, white under the pointer and grey otherwise. It posts kEntered
 * to the parent on entry and kPressed on a press, while leaving only repaints.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_CLOSE.h"

#include <algorithm>

VORN_SG_EDITOR_CLOSE::VORN_SG_EDITOR_CLOSE()
{
    setOpaque(false);
    setSize(100, 100);
}

VORN_SG_EDITOR_CLOSE::~VORN_SG_EDITOR_CLOSE() = default;

void VORN_SG_EDITOR_CLOSE::post_to_parent(int message)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(message);
}

void VORN_SG_EDITOR_CLOSE::mouseEnter(const juce::MouseEvent&)
{
    Close_Hover = true;
    post_to_parent(kEntered);
    repaint();
}

void VORN_SG_EDITOR_CLOSE::mouseExit(const juce::MouseEvent&)
{
    Close_Hover = false;
    repaint();
}

void VORN_SG_EDITOR_CLOSE::mouseDown(const juce::MouseEvent&) { post_to_parent(kPressed); }

void VORN_SG_EDITOR_CLOSE::paint(juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (w <= 0 || h <= 0)
        return;
    const float m = 0.05f * h;
    const float a = std::max(h - 2 * m, 0.0f);
    const float b = std::max(w - 2 * m, 0.0f);
    g.setColour(Close_Hover ? juce::Colours::white : juce::Colours::grey);
    // The stroke is an eighth of the inner height: h = 40 gives m = 2, a = 36 and a width of 4.5.
    g.drawLine(m, m, m + b, m + a, a / 8);
    g.drawLine(m + b, m, m, m + a, a / 8);
}
