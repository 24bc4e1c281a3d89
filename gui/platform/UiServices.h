#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every dialog, menu and browser launch of the editor, in asynchronous forms
// only: no modal loop runs inside the plug-in. Callers that act on a
// component in a callback hold it by a SafePointer and do nothing once it
// is gone. Tests install a scripted fake.
class UiServices
{
public:
    virtual ~UiServices() = default;

    // A message with one OK button.
    virtual void show_message(juce::MessageBoxIconType icon, const juce::String& title,
                              const juce::String& message) = 0;
    // An OK/Cancel question; `on_answer` gets true for OK.
    virtual void ask_ok_cancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                               std::function<void(bool)> on_answer) = 0;
    // A popup menu; `on_result` gets the chosen item's id, 0 when dismissed.
    virtual void show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                           std::function<void(int)> on_result) = 0;
    virtual void launch_url(const juce::URL& url) = 0;

    // The services in use: the system's own unless a test installed others.
    static UiServices& current();
    // Installs `services` (not owned); null restores the system's own.
    static void install(UiServices* services);
};
