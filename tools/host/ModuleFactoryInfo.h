#pragma once

#include <juce_core/juce_core.h>

// Reads the class registry of a VST3 module straight from its factory, the
// way a host scans it: factory vendor, and per class its id, name, category,
// sub-categories, vendor, version and SDK version.
// Returns false with `error` filled when the module cannot be read.
bool read_module_factory(const juce::String& bundle_path, juce::String& info, juce::String& error);
