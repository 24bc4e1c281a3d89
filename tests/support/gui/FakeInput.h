/*
 * Installs its own snapshot as the input state when built and removes the override when destroyed,
 * so tests set modifiers, held keys and the pointer directly.
 */
#pragma once

#include "gui/platform/InputState.h"

// Replaces the real-time modifiers, keys and pointer for its lifetime.
class FakeInput
{
public:
    FakeInput() { InputState::override_for_tests(&state); }
    ~FakeInput() { InputState::override_for_tests(nullptr); }
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void hold(juce::ModifierKeys modifiers) { state.modifiers = modifiers; }
    void key(int key_code, bool down)
    {
        if (down)
            state.keys_down.insert(key_code);
        else
            state.keys_down.erase(key_code);
    }
    void point_at(juce::Point<float> screen) { state.pointer = screen; }

    InputState::Snapshot state;
};
