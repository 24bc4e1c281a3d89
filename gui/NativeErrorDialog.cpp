/*
 * Shows a failure in the system's warning box asynchronously, so show returns at once.
 */
#include "gui/NativeErrorDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

void NativeErrorDialog::show(const juce::String& title, const juce::String& message)
{
    juce::NativeMessageBox::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, title, message);
}
