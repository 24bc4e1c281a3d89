#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// JUCE's millisecond counter, for the classes that take their clock as a
// function so that tests can give them their own.
inline uint32_t juce_clock() { return juce::Time::getMillisecondCounter(); }
