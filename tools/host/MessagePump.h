#pragma once

#include <functional>

// Runs the JUCE message loop in short slices, each at least as long as the
// last check of `done` took, until `done` holds or `timeout_ms` passes, so
// that no wait can hang; true when `done` held.
bool pump_until(const std::function<bool()>& done, int timeout_ms);

// Runs the message loop for `ms` milliseconds.
void pump_for(int ms);

// Runs the message loop as a DAW's GUI thread does, asleep until an event
// arrives, for `ms` milliseconds. The polls of pump_for, a millisecond's
// sleep between passes, would alone wake the thread a thousand times a
// second.
void wait_for_events(int ms);
