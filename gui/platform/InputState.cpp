// JUCE's X11 declarations, for a pointer move the X server makes only while
// the pointer stands where it was; compiled on its own (no unity build) so
// that the X headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/platform/InputState.h"

#include <cstdlib>

namespace
{
// Message thread only.
InputState::Snapshot* fake = nullptr;

// Pointer positions a pixel's rounding apart count as one.
constexpr int kSlack = 1;

bool same_spot(juce::Point<int> a, juce::Point<int> b)
{
    return std::abs(a.x - b.x) <= kSlack && std::abs(a.y - b.y) <= kSlack;
}

#if JUCE_LINUX || JUCE_BSD
// A screen position on the display's own pixels, as juce::Desktop::setMousePosition maps it.
juce::Point<int> physical(juce::Point<int> screen)
{
    const juce::Desktop& desktop = juce::Desktop::getInstance();
    return desktop.getDisplays().logicalToPhysical(screen.toFloat() * desktop.getGlobalScaleFactor()).roundToInt();
}

// The server moves the pointer only while it lies within the slack around
// `from`, in one step: a move of the user's made between a look at the
// pointer and this request is never undone. False without a display.
bool warp_from(juce::Point<int> from, juce::Point<int> to)
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    const juce::Point<int> a = physical(from), b = physical(to);
    constexpr unsigned int side = 2 * kSlack + 1;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* x = juce::X11Symbols::getInstance();
    const ::Window root = x->xRootWindow(display, x->xDefaultScreen(display));
    x->xWarpPointer(display, root, root, a.x - kSlack, a.y - kSlack, side, side, b.x, b.y);
    x->xFlush(display);
    return true;
}
#endif
}

juce::ModifierKeys InputState::modifiers()
{
    return fake != nullptr ? fake->modifiers : juce::ModifierKeys::getCurrentModifiersRealtime();
}

bool InputState::is_key_down(int key_code)
{
    return fake != nullptr ? fake->keys_down.count(key_code) > 0 : juce::KeyPress::isKeyCurrentlyDown(key_code);
}

juce::Point<float> InputState::pointer()
{
    return fake != nullptr ? fake->pointer : juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
}

bool InputState::pointer_is_at(juce::Point<int> screen) { return same_spot(pointer().roundToInt(), screen); }

void InputState::move_pointer_from(juce::Point<int> from, juce::Point<int> to)
{
    if (fake != nullptr)
    {
        if (pointer_is_at(from))
            fake->pointer = to.toFloat();
        return;
    }
#if JUCE_LINUX || JUCE_BSD
    if (warp_from(from, to))
        return;
#endif
    if (pointer_is_at(from))
        juce::Desktop::setMousePosition(to);
}

void InputState::override_for_tests(Snapshot* snapshot) { fake = snapshot; }
