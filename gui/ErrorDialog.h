#pragma once

#include <juce_core/juce_core.h>

// Tells the user about a failure without blocking the message thread.
class ErrorDialog
{
public:
    virtual ~ErrorDialog() = default;
    virtual void show(const juce::String& title, const juce::String& message) = 0;
};
