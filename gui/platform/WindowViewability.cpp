// JUCE's X11 declarations, to ask its own display connection; this file is
// compiled on its own (no unity build) so that the X headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/platform/WindowViewability.h"

#include <atomic>

namespace
{
std::atomic<const bool*> override_answer{ nullptr };

#if JUCE_LINUX || JUCE_BSD
// A window is viewable when it and every ancestor are mapped. A window the
// host has destroyed fails the request and reads as hidden; the error it
// causes stays with XErrorShield.
bool x_window_viewable(juce::ComponentPeer& peer)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return true;
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();
    ::XWindowAttributes attributes{};
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes(display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}
#endif
}

bool WindowViewability::hidden(juce::Component& component)
{
    if (const bool* answer = override_answer.load())
        return *answer;
    juce::ComponentPeer* peer = component.getPeer();
    if (peer == nullptr)
        return false;
#if JUCE_LINUX || JUCE_BSD
    return ! x_window_viewable(*peer);
#else
    return peer->isMinimised();
#endif
}

void WindowViewability::override_for_tests(const bool* hidden) { override_answer.store(hidden); }
