#pragma once

#include "gui/platform/UiClock.h"

// Holds the editor's clock for its lifetime; tests step it by hand.
class FakeClock
{
public:
    explicit FakeClock(uint32_t start_ms = 100000) : now(start_ms) { UiClock::set_for_tests(now); }
    ~FakeClock() { UiClock::release_for_tests(); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advance(uint32_t ms)
    {
        now += ms;
        UiClock::set_for_tests(now);
    }

    uint32_t now;
};
