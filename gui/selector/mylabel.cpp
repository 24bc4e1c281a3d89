/*
 * Keeps the editor's text on Return and posts kNameConfirmed to the parent.
 */
#include "gui/selector/mylabel.h"

void mylabel::textEditorReturnKeyPressed(juce::TextEditor& field)
{
    returned_text = field.getText();
    if (auto* parent = getParentComponent())
        parent->postCommandMessage(kNameConfirmed);
}
