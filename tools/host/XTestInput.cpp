/*
 * Opens a private X connection and keeps it only when the server offers XTest. Each injecting call
 * checks for that connection, sends one fake event at CurrentTime, and syncs so the server has
 * handled it before returning. click and type_key build press and release pairs from these calls.
 */
#include "XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
Display* as_display(void* display) { return static_cast<Display*>(display); }
}

XTestInput::XTestInput()
{
    Display* opened = XOpenDisplay(nullptr);
    if (opened == nullptr)
        return;
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Without XTest the connection is closed, and available() stays false.
    if (! XTestQueryExtension(opened, &event_base, &error_base, &major, &minor))
    {
        XCloseDisplay(opened);
        return;
    }
    display = opened;
}

XTestInput::~XTestInput()
{
    if (display != nullptr)
        XCloseDisplay(as_display(display));
}

void XTestInput::flush()
{
    // This does not check for a display; every caller checks first.
    XSync(as_display(display), False);
}

void XTestInput::move_to(juce::Point<int> screen)
{
    if (display == nullptr)
        return;
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(as_display(display), -1, screen.x, screen.y, CurrentTime);
    flush();
}

juce::Point<int> XTestInput::pointer() const
{
    if (display == nullptr)
        return {};
    Display* d = as_display(display);
    Window root = 0, child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned int mask = 0;
    // Querying against the root window gives the pointer in screen coordinates.
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &window_x, &window_y, &mask);
    return { x, y };
}

void XTestInput::button(bool down, int number)
{
    if (display == nullptr)
        return;
    XTestFakeButtonEvent(as_display(display), (unsigned) number, down ? True : False, CurrentTime);
    flush();
}

void XTestInput::click(juce::Point<int> screen, int number)
{
    move_to(screen);
    button(true, number);
    button(false, number);
}

void XTestInput::key(unsigned long keysym, bool down)
{
    if (display == nullptr)
        return;
    // A keysym that no key in the current keyboard map produces gives keycode 0, and then nothing
    // is sent.
    const KeyCode code = XKeysymToKeycode(as_display(display), (KeySym) keysym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(as_display(display), code, down ? True : False, CurrentTime);
    flush();
}

void XTestInput::type_key(unsigned long keysym)
{
    // Press then release, each synced before the next.
    key(keysym, true);
    key(keysym, false);
}
