#pragma once

#include "gui/ErrorDialog.h"

// The system's own message box with one button, shown asynchronously: no
// modal loop runs inside a plug-in.
class NativeErrorDialog : public ErrorDialog
{
public:
    void show(const juce::String& title, const juce::String& message) override;
};
