#pragma once

#include <cstdint>

// The editor's one millisecond counter. Every time read of the editor goes
// through here, so that tests can step time without sleeping.
class UiClock
{
public:
    // JUCE's millisecond counter, or the time a test set.
    static uint32_t now();

    // Holds the clock at `ms` until it is set again or released.
    static void set_for_tests(uint32_t ms);
    static void release_for_tests();
};
