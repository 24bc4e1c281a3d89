#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The program names a VST3 plug-in lists, read through its unit info as a
// validator reads them. JUCE's own hosting shows programs only when the
// plug-in has a program-change parameter, which a single program does not get.
juce::StringArray read_program_names(juce::AudioPluginInstance& instance);
