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
