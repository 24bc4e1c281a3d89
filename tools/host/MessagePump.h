#pragma once

#include <functional>

// Runs the JUCE message loop in short slices, each at least as long as the
// last check of `done` took, until `done` holds or `timeout_ms` passes, so
// that no wait can hang; true when `done` held.
bool pump_until(const std::function<bool()>& done, int timeout_ms);

// Runs the message loop for `ms` milliseconds.
void pump_for(int ms);
