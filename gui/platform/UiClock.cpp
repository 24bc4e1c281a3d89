#include "gui/platform/UiClock.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace
{
// Read from the message and OpenGL threads, set by tests.
std::atomic<bool> held{ false };
std::atomic<uint32_t> held_ms{ 0 };
}

uint32_t UiClock::now()
{
    return held.load() ? held_ms.load() : juce::Time::getMillisecondCounter();
}

void UiClock::set_for_tests(uint32_t ms)
{
    held_ms.store(ms);
    held.store(true);
}

void UiClock::release_for_tests() { held.store(false); }
