/*
 * Shows a test component in a real top-level window and waits, through screen grabs of the X
 * server, for what a user would see: the window mapped and focused, or a popup painted. The caller
 * keeps ownership of the component, which the destructor only detaches before leaving the desktop.
 * Both waits pump the message loop, so timers and posted messages run meanwhile.
 */
#include "support/gui/DesktopWindow.h"

#include "MessagePump.h"
#include "ScreenGrab.h"

namespace
{
// A window shows one colour until its first paint reaches the X server.
bool shows_more_than_one_colour(const juce::Image& image)
{
    if (! image.isValid())
        return false;
    const juce::Colour first = image.getPixelAt(0, 0);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) != first)
                return true;
    return false;
}
}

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
    if (! pump_until([this] { return getPeer() != nullptr && isShowing() && ScreenGrab::viewable(*this); }, timeout_ms))
        return false;
    // Focus is asked for only once the window is viewable; the second wait then checks that the
    // peer really holds it.
    grabKeyboardFocus();
    return pump_until([this] { return getPeer() != nullptr && getPeer()->isFocused(); }, timeout_ms);
}

juce::Component* DesktopWindow::open_popup(const std::function<void()>& open)
{
    open();
    juce::Component::SafePointer<juce::Component> popup;
    pump_until([this, &popup] {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (desktop.getComponent(i) != this && desktop.getComponent(i)->isShowing())
                popup = desktop.getComponent(i);
        return popup != nullptr && shows_more_than_one_colour(ScreenGrab::window_of(*popup));
    }, kScreenWaitMs);
    return popup.getComponent();
}
