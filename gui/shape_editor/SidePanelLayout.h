#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the side panel of the shape editor puts its children, worked out from
// its size alone. The tool grid has ten rows of a tenth of the button area;
// each cell is a row and a range of fractions of the usable width.
namespace SidePanelLayout
{
constexpr int kButtons = 30;

struct Cell
{
    int row;         // 0 to 9, -1 for a button without a cell
    float from, to;  // fractions of the usable width
};

// The cell of tool button `id` (row -1 for the "+" pencil and the morph mode).
Cell button_cell(int id);
constexpr Cell kKnobACell{ 4, 0.0f, 0.2f };
constexpr Cell kKnobBCell{ 4, 0.2f, 0.4f };

struct Layout
{
    int header;               // height of each of the two header lines
    bool grid;                // false: the buttons and knobs keep their bounds
    std::array<juce::Rectangle<int>, kButtons> buttons;   // empty for a button without a cell
    juce::Rectangle<int> knob_a, knob_b;
    juce::Rectangle<int> help_strip;
    juce::Rectangle<int> close_cross;
    juce::Rectangle<int> morph_strip;
    juce::Rectangle<int> caption_label;
    juce::Rectangle<int> mode_selector;
};

// floor(7 h / 100): the height of the name line and of the switch line.
int header_height(int h);
// The header strip that switches editors: both lines without the close cross.
juce::Rectangle<int> header_strip(int w, int h);
// The layout of a panel w x h (both at least 1).
Layout compute(int w, int h);
}
