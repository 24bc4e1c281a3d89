#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// PNG files for a reader to look at after a test: written to the build's
// screenshots folder under `name`.png.
juce::File screenshots_folder();
bool save_png(const juce::Image& image, const juce::String& name);
// A software-painted component's own rendering.
juce::Image snapshot(juce::Component& component);
