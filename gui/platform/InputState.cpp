#include "gui/platform/InputState.h"

#include <cstdlib>

namespace
{
// Message thread only.
InputState::Snapshot* fake = nullptr;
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

bool InputState::pointer_is_at(juce::Point<int> screen)
{
    const juce::Point<int> now = pointer().roundToInt();
    return std::abs(now.x - screen.x) <= 1 && std::abs(now.y - screen.y) <= 1;
}

void InputState::move_pointer(juce::Point<int> screen)
{
    if (fake != nullptr)
        fake->pointer = screen.toFloat();
    else
        juce::Desktop::setMousePosition(screen);
}

void InputState::override_for_tests(Snapshot* snapshot) { fake = snapshot; }
