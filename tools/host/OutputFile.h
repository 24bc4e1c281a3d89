#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A stream that writes `file` from its start, with the missing folders above
// it made and an older file of that name removed (a FileOutputStream onto an
// existing file appends to it); null when the file cannot be opened.
std::unique_ptr<juce::FileOutputStream> open_output_file(const juce::File& file);

// Why open_output_file could not write `file`: it is a folder, or a folder
// above it can be neither made nor written in; empty when it could. Asked
// before the work whose result goes there, it leaves nothing behind.
juce::String output_file_problem(const juce::File& file);
