#include "gui/shape_editor/ShapeEditorPlaceholder.h"

ShapeEditorPlaceholder::ShapeEditorPlaceholder()
{
    setOpaque(true);
    // Needed so Escape reaches keyPressed.
    setWantsKeyboardFocus(true);
}

void ShapeEditorPlaceholder::set_SG(SG*, int rk, int lv, int fx, int sg_index)
{
    identity = "Shape generator " + juce::String(rk) + "/" + juce::String(lv) + "/" + juce::String(fx) + "/"
               + juce::String(sg_index);
    repaint();
}

void ShapeEditorPlaceholder::show_editor(bool shown)
{
    setVisible(shown);
    setEnabled(shown);
}

void ShapeEditorPlaceholder::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF111111));
    g.setColour(juce::Colour(0xFF808080));
    // The font is 8 % of the height; jmax keeps it above zero for an empty component.
    g.setFont(juce::Font("Arial", 0.08f * (float) juce::jmax(1, getHeight()), juce::Font::plain));
    g.drawFittedText(identity + "\nClick or press Escape to return", getLocalBounds(), juce::Justification::centred, 2);
}

void ShapeEditorPlaceholder::mouseDown(const juce::MouseEvent&) { close(); }

bool ShapeEditorPlaceholder::keyPressed(const juce::KeyPress& key)
{
    // Other keys return false so they pass on to other handlers.
    if (key != juce::KeyPress::escapeKey)
        return false;
    close();
    return true;
}

void ShapeEditorPlaceholder::close()
{
    // Without a parent nothing is posted and the placeholder stays up.
    if (juce::Component* parent = getParentComponent())
        parent->postCommandMessage(kClose);
}
