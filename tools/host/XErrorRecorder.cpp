// JUCE's X11 declarations, to tell the host's JUCE connection; this file is
// compiled on its own (no unity build) so that the X headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "XErrorRecorder.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace
{
// One error as the handler saw it, with the connection it arrived on.
struct Record
{
    ::Display* display;
    int error_code;
    int request_code;
};

// Filled by the handler on whichever thread made the failing request: no
// lock and no allocation there; errors past the capacity are counted only.
constexpr int kCapacity = 4096;
std::array<Record, kCapacity> records{};
// Keeps counting past kCapacity, so it tells how many errors arrived, not how many are stored.
std::atomic<int> recorded{ 0 };

// The X error handler: the atomic increment gives each failing request its own slot, even across
// threads. Returning 0 lets Xlib carry on instead of ending the process.
int record(::Display* display, XErrorEvent* event)
{
    const int index = recorded.fetch_add(1);
    if (index < kCapacity)
        records[(size_t) index] = { display, event->error_code, event->request_code };
    return 0;
}

::Display* as_display(void* display) { return static_cast<::Display*>(display); }

void fail_request(::Display* display)
{
    // Creating a 1×1 window and destroying it at once leaves an id the server no longer knows. The
    // attribute query on it then fails with BadWindow.
    const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    ::XWindowAttributes attributes{};
    XGetWindowAttributes(display, gone, &attributes);
    // The sync makes the error come back and pass through the handler before this returns.
    XSync(display, False);
}
}

XErrorRecorder::XErrorRecorder()
{
    // Resets the shared count so this recorder sees only its own errors. Old records stay, but
    // errors() reads only up to the count.
    recorded.store(0);
    // The handler goes in before the recorder opens its own display, and the previous handler is
    // kept so the destructor can restore it.
    found_handler = reinterpret_cast<void*>(XSetErrorHandler(record));
    display = XOpenDisplay(nullptr);
}

XErrorRecorder::~XErrorRecorder()
{
    if (display != nullptr)
        XCloseDisplay(as_display(display));
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(found_handler));
}

bool XErrorRecorder::installed() const
{
    // XSetErrorHandler reports the current handler only by replacing it. So this installs record
    // and puts the old one back when it was not record.
    const XErrorHandler current = XSetErrorHandler(record);
    if (current != record)
        XSetErrorHandler(current);
    return current == record;
}

void XErrorRecorder::fail_own_request()
{
    if (display != nullptr)
        fail_request(as_display(display));
}

void XErrorRecorder::fail_juce_request()
{
    if (::Display* juce_display = juce::XWindowSystem::getInstance()->getDisplay())
        fail_request(juce_display);
}

void XErrorRecorder::destroy_window(juce::Component& component)
{
    auto* peer = component.getPeer();
    if (display == nullptr || peer == nullptr)
        return;
    // The peer's native handle is the X window id. Destroying it here leaves JUCE's connection
    // holding a window that no longer exists.
    XDestroyWindow(as_display(display), (::Window) (juce::pointer_sized_uint) peer->getNativeHandle());
    XSync(as_display(display), False);
}

std::vector<XErrorRecorder::Error> XErrorRecorder::errors() const
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* host_juce = system != nullptr ? system->getDisplay() : nullptr;
    std::vector<Error> found;
    // Clamped because the counter may exceed the stored records.
    const int count = std::min(recorded.load(), kCapacity);
    for (int i = 0; i < count; ++i)
    {
        const Record& r = records[(size_t) i];
        // JUCE's display is looked up now, so an error on a connection JUCE has since closed may
        // not count as the host's.
        const bool from_host = r.display == as_display(display) || (r.display != nullptr && r.display == host_juce);
        found.push_back({ from_host, r.error_code, r.request_code });
    }
    return found;
}
