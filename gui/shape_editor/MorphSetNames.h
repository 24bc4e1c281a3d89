#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// How the shape library gathers saved shape files into morph sets: a file
// named base + "_0" opens a set, and the files base + "_1" to base + "_9"
// join it in suffix order. A missing suffix leaves no gap; a file without
// its "_0" belongs to no set.
namespace MorphSetNames
{
// For names in library order: per set, the positions of its files, the
// "_0" file first. Each file joins at most one set.
std::vector<std::vector<int>> group(const std::vector<juce::String>& names);
}
