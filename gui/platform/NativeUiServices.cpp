/*
 * Forwards each UiServices request to JUCE's asynchronous message boxes, popup menus and URL
 * launcher. Each callback is moved into the JUCE callback and is called only when it is set.
 */
#include "gui/platform/NativeUiServices.h"

void NativeUiServices::show_message(juce::MessageBoxIconType icon, const juce::String& title,
                                    const juce::String& message)
{
    juce::NativeMessageBox::showMessageBoxAsync(icon, title, message);
}

void NativeUiServices::ask_ok_cancel(juce::MessageBoxIconType icon, const juce::String& title,
                                     const juce::String& message, std::function<void(bool)> on_answer)
{
    // There is no parent component; JUCE reports OK as a non-zero result, which becomes true.
    juce::NativeMessageBox::showOkCancelBox(
        icon, title, message, nullptr,
        juce::ModalCallbackFunction::create([answer = std::move(on_answer)](int result) {
            if (answer)
                answer(result != 0);
        }));
}

void NativeUiServices::show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                 std::function<void(int)> on_result)
{
    // A copy of the menu is shown, so the caller's const menu is never changed.
    juce::PopupMenu(menu).showMenuAsync(options, [result = std::move(on_result)](int id) {
        if (result)
            result(id);
    });
}

void NativeUiServices::launch_url(const juce::URL& url) { url.launchInDefaultBrowser(); }
