#include "support/gui/DesktopWindow.h"

#include "MessagePump.h"

DesktopWindow::DesktopWindow(juce::Component& content_, int width, int height) : content(content_)
{
    setOpaque(true);
    addAndMakeVisible(content);
    content.setBounds(0, 0, width, height);
    setBounds(kLeft, kTop, width, height);
    setWantsKeyboardFocus(true);
    addToDesktop(0);
    setVisible(true);
}

DesktopWindow::~DesktopWindow()
{
    removeChildComponent(&content);
    removeFromDesktop();
}

bool DesktopWindow::wait_until_shown(int timeout_ms)
{
    // The first expose has been painted a few messages after the peer
    // reports itself on screen.
    const bool shown = pump_until([this] { return getPeer() != nullptr && isShowing(); }, timeout_ms);
    pump_for(100);
    grabKeyboardFocus();
    pump_for(50);
    return shown;
}

juce::Component* DesktopWindow::open_popup(const std::function<void()>& open)
{
    constexpr int kAttempts = 3;
    juce::Component::SafePointer<juce::Component> popup;
    for (int attempt = 0; attempt < kAttempts && popup == nullptr; ++attempt)
    {
        open();
        pump_until([this, &popup] {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (desktop.getComponent(i) != this && desktop.getComponent(i)->isShowing())
                    popup = desktop.getComponent(i);
            return popup != nullptr;
        }, 3000);
        pump_for(300);
    }
    return popup.getComponent();
}
