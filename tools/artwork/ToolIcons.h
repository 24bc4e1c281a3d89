#pragma once

#include <juce_graphics/juce_graphics.h>

// The pictograms of the shape editor's tool buttons, each drawn in a 64 x 64
// cell: lines to stroke and shapes to fill (arrowheads, pencil tips).
namespace ToolIcons
{
constexpr int kCells = 22;
constexpr int kCellSize = 64;
constexpr float kLine = 4.0f;

struct Pictogram
{
    juce::Path strokes;
    juce::Path fills;
};

// Cell 0 two overlapping squares with a "+", 1 pencil over a curve, 2 pencil
// over steps, 3 pointer, 4 chain link, 5 three vertical lines, 6 three
// horizontal lines, 7 grid, 8 and 9 dotted arrows left and right, 10 arrows up
// and down, 11 arrows right and left, 12 two squares over a double arrow, 13
// mirrored triangles over a double arrow, 14 two pages, 15 clipboard, 16 and
// 17 open folders with an arrow up and down, 18 a wave between arrows up and
// down, 19 a smooth wave, 20 and 21 curved arrows turning left and right.
Pictogram pictogram(int cell);
}
