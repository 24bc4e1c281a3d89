#pragma once

#include "gui/platform/UiServices.h"

#include <functional>
#include <vector>

// Scripted dialogs and menus: installed for its lifetime, it records what the
// editor shows and holds each callback until the test answers it, as a user
// would some time later.
class FakeUiServices : public UiServices
{
public:
    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    FakeUiServices() { UiServices::install(this); }
    ~FakeUiServices() override { UiServices::install(nullptr); }

    void show_message(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override
    {
        messages.push_back({ icon, title, text });
    }
    void ask_ok_cancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                       std::function<void(bool)> on_answer) override
    {
        questions.push_back({ icon, title, text });
        pending_answers.push_back(std::move(on_answer));
    }
    void show_menu(const juce::PopupMenu& menu, const juce::PopupMenu::Options&,
                   std::function<void(int)> on_result) override
    {
        menus.push_back(menu);
        pending_menus.push_back(std::move(on_result));
    }
    void launch_url(const juce::URL& url) override { urls.push_back(url); }

    // Answers the oldest open menu with item `id` (0 dismisses it).
    void choose(int id) { deliver(pending_menus, id); }
    // Answers the oldest open question.
    void answer(bool ok) { deliver(pending_answers, ok); }

    // The texts of a shown menu's items, in order.
    static juce::StringArray item_texts(const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.add(it.getItem().text);
        return texts;
    }

    std::vector<Message> messages, questions;
    std::vector<juce::PopupMenu> menus;
    std::vector<juce::URL> urls;

private:
    template <typename Callback, typename Value>
    static void deliver(std::vector<Callback>& pending, Value value)
    {
        if (pending.empty())
            return;
        Callback callback = std::move(pending.front());
        pending.erase(pending.begin());
        if (callback)
            callback(value);
    }

    std::vector<std::function<void(bool)>> pending_answers;
    std::vector<std::function<void(int)>> pending_menus;
};
