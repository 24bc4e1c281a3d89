#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

// The real-time input the editor reads outside of its mouse and key
// callbacks: modifier keys, keys held down and the pointer. Tests replace it.
class InputState
{
public:
    struct Snapshot
    {
        juce::ModifierKeys modifiers;
        std::set<int> keys_down;   // juce::KeyPress key codes
        juce::Point<float> pointer;
    };

    static juce::ModifierKeys modifiers();
    static bool is_key_down(int key_code);
    // The main pointer's position on the screen.
    static juce::Point<float> pointer();
    // True while the main pointer stands where an event saw it (to a pixel's
    // rounding): asked of the window system, so a move whose events are not
    // read yet counts.
    static bool pointer_is_at(juce::Point<int> screen);
    // Moves the main pointer to `to` only while it still stands at `from`
    // (to a pixel's rounding), checked and moved in one step where the window
    // system allows it.
    static void move_pointer_from(juce::Point<int> from, juce::Point<int> to);

    // While set, every read answers from `snapshot` and a move changes its
    // pointer (not owned; null releases).
    static void override_for_tests(Snapshot* snapshot);
};
