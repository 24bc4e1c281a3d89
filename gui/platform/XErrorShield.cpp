// JUCE's X11 declarations, to reach its display connection; this file is
// compiled on its own (no unity build) so that the X headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/platform/XErrorShield.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

#include <dlfcn.h>

namespace
{
// Read by the handler on whichever thread made the failing request (the
// message thread, the OpenGL render thread, a host thread): plain atomics,
// no lock, no allocation.
std::atomic<::Display*> shielded{ nullptr };
// A check's requests on the shielded connection (XErrorShield::CheckTrap):
// those from this serial on, and the code of their first error.
std::atomic<bool> trapping{ false };
std::atomic<unsigned long> trap_from{ 0 };
std::atomic<int> trapped_error{ 0 };

void keep_if_trapped(const XErrorEvent& event)
{
    if (! trapping.load() || event.serial < trap_from.load())
        return;
    int none = 0;
    trapped_error.compare_exchange_strong(none, event.error_code);
}
std::atomic<XErrorHandler> previous{ nullptr };
// Set when the shield could not take its handler out again (the host put
// its own above it): the handler stays reachable through the host's, so it
// is never installed a second time, which would make the two forward to
// each other for ever.
std::atomic<bool> left_in_chain{ false };

int absorb(::Display* display, XErrorEvent* event)
{
    if (display != nullptr && display == shielded.load())
    {
        keep_if_trapped(*event);
        return 0;
    }
    if (const XErrorHandler next = previous.load())
        return next(display, event);
    return 0;
}

// A host handler that forwards to ours may call it at any time from now
// on, so the module holding it stays mapped for the rest of the process.
void keep_module_mapped()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&absorb), &info) != 0 && info.dli_fname != nullptr)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}

JUCE_IMPLEMENT_SINGLETON(XErrorShield)

void XErrorShield::attach()
{
    // The window system first: objects deleted at shutdown go in the reverse
    // order of their making, so the shield lets go while JUCE's display is
    // still open, never after its address was freed for another connection.
    juce::XWindowSystem::getInstance();
    getInstance();
}

XErrorShield::XErrorShield()
{
    ::Display* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return;
    shielded.store(display);
    if (! left_in_chain.load())
        previous.store(juce::X11Symbols::getInstance()->xSetErrorHandler(absorb));
}

XErrorShield::~XErrorShield()
{
    if (::Display* display = shielded.load())
    {
        auto* x = juce::X11Symbols::getInstance();
        // Errors of requests made so far arrive while the shield still holds;
        // JUCE's own teardown after this asks only about its own live windows.
        x->xSync(display, False);
        shielded.store(nullptr);
        const XErrorHandler current = x->xSetErrorHandler(previous.load());
        if (current != absorb)
        {
            // Another handler came after ours: it stays installed, and ours
            // (now forwarding everything) stays reachable behind it.
            x->xSetErrorHandler(current);
            left_in_chain.store(true);
            keep_module_mapped();
        }
    }
    clearSingletonInstance();
}

XErrorShield::CheckTrap::CheckTrap()
{
    attach();
    trapped_error.store(0);
    if (::Display* display = shielded.load())
        trap_from.store(NextRequest(display));
    trapping.store(true);
}

XErrorShield::CheckTrap::~CheckTrap()
{
    first_error();
    trapping.store(false);
}

int XErrorShield::CheckTrap::first_error() const
{
    if (::Display* display = shielded.load())
        juce::X11Symbols::getInstance()->xSync(display, False);
    return trapped_error.load();
}
