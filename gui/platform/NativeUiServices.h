/*
 * The UiServices used outside tests, handing each call to the window system or JUCE. Its one
 * instance is built on first use by UiServices::current().
 */
#pragma once

#include "gui/platform/UiServices.h"

// The system's message boxes, JUCE's popup menus and the default browser.
class NativeUiServices : public UiServices
{
public:
    void show_message(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override;
    void ask_ok_cancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                       std::function<void(bool)> on_answer) override;
    void show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                   std::function<void(int)> on_result) override;
    void launch_url(const juce::URL& url) override;
};
