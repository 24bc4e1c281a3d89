#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the shape-editor window puts its three panels and which separator
// lines it paints, for a window of W x H whose curve view takes the share
// `split` of the width. Lengths round to the nearest integer, halves to the
// even neighbour.
struct ShapeEditorLayout
{
    bool valid = false;   // false for an empty window: nothing moves, nothing is painted
    juce::Rectangle<int> curve, panel, library;
    bool library_shown = false;
    std::vector<juce::Rectangle<float>> lines;   // dark grey, drawn over the black fill

    static ShapeEditorLayout compute(int W, int H, float split, bool library_shown);
};
