/*
 * Reports the modifier keys, the keys held down and the pointer's screen position from the live
 * system, or from the snapshot while override_for_tests has set one.
 */
#include "gui/InputState.h"

namespace
{
// Message thread only.
const InputState::Snapshot* fake = nullptr;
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

// Stores only the pointer, so the snapshot must outlive its use; null returns to live input.
void InputState::override_for_tests(const Snapshot* snapshot) { fake = snapshot; }
