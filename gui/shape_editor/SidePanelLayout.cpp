#include "gui/shape_editor/SidePanelLayout.h"
#include "gui/gl/DrawMath.h"

#include <algorithm>
#include <cmath>

namespace
{
using SidePanelLayout::Cell;

// One row per tool button id.
constexpr std::array<Cell, SidePanelLayout::kButtons> kCells{ {
    { 2, 0.0f, 0.75f },    // point editor
    { 2, 0.75f, 1.0f },    // line pencil
    { 3, 0.75f, 1.0f },    // step pencil
    { -1, 0.0f, 0.0f },    // "+" pencil
    { 4, 0.4f, 0.65f },    // toggle 4
    { 3, 0.0f, 0.75f },    // select mode
    { 0, 0.0f, 0.5f },     // snap
    { 1, 0.0f, 0.375f },   // grid X
    { 1, 0.375f, 0.625f }, // grid link
    { 1, 0.625f, 1.0f },   // grid Y
    { -1, 0.0f, 0.0f },    // morph mode
    { 8, 0.75f, 1.0f },    // random re-order
    { 7, 0.75f, 1.0f },    // random curve
    { 6, 0.75f, 1.0f },    // random sequence
    { 5, 0.75f, 1.0f },    // randomize
    { 5, 0.0f, 0.25f },    // smooth
    { 5, 0.25f, 0.5f },    // normalize
    { 6, 0.0f, 0.25f },    // double
    { 6, 0.25f, 0.5f },    // mirror
    { 7, 0.5f, 0.75f },    // chop on grid X
    { 8, 0.5f, 0.75f },    // chop all shapes
    { 7, 0.0f, 0.25f },    // roll left
    { 7, 0.25f, 0.5f },    // roll right
    { 5, 0.5f, 0.75f },    // flip vertical
    { 6, 0.5f, 0.75f },    // flip horizontal
    { 8, 0.0f, 0.25f },    // copy
    { 8, 0.25f, 0.5f },    // paste
    { 0, 0.5f, 1.0f },     // load morph shape
    { 9, 0.5f, 1.0f },     // save morph shape
    { 9, 0.0f, 0.5f },     // capture
} };

constexpr int kHelpRow = 4;

// Nearest integer, halves to even.
juce::Rectangle<int> nearest(float x, float y, float w, float h) { return { round_int(x), round_int(y), round_int(w), round_int(h) }; }

// The tool grid of a panel: top and height of the button area, side margin
// and usable width.
struct Grid
{
    int top, area;
    float margin, usable;

    juce::Rectangle<int> cell(const Cell& c) const
    {
        const float row_height = 0.1f * (float) area;
        const float inset = 0.035f * row_height;
        const float x1 = margin + c.from * usable;
        const float x2 = margin + c.to * usable;
        const float y = (float) top + 0.1f * (float) c.row * (float) area;
        return nearest(x1 + inset, y + 1.2f * inset, std::max(x2 - x1 - 2.0f * inset, 0.0f),
                       std::max(row_height - 2.4f * inset, 0.0f));
    }
};
}

namespace SidePanelLayout
{
Cell button_cell(int id) { return kCells.at((size_t) id); }

int header_height(int h) { return 7 * h / 100; }

juce::Rectangle<int> header_strip(int w, int h)
{
    const int c = header_height(h);
    return { 0, 0, w - c, 2 * c };
}

Layout compute(int w, int h)
{
    Layout layout{};
    const int c = header_height(h);
    layout.header = c;
    const int top = 15 * h / 100;
    const float margin = 0.03f * (float) (w - 2);
    const Grid grid{ top, h - top, margin, (float) (w - 2) - 1.6f * margin };
    layout.grid = grid.area > 39 && grid.usable >= 10.0f;
    if (layout.grid)
    {
        for (size_t id = 0; id < kCells.size(); ++id)
            if (kCells[id].row >= 0)
                layout.buttons[id] = grid.cell(kCells[id]);
        layout.knob_a = grid.cell(kKnobACell);
        layout.knob_b = grid.cell(kKnobBCell);
    }
    const float row_height = 0.1f * (float) grid.area;
    const float inset = 0.01f * row_height;
    layout.help_strip = nearest(inset, (float) top + 0.1f * (float) kHelpRow * (float) grid.area + 1.2f * inset,
                                std::max((float) (w - 2) - 2.0f * inset, 0.0f), std::max(row_height - 2.4f * inset, 0.0f));
    layout.close_cross = { w - c + 4, 4, c - 9, c - 9 };
    layout.morph_strip = { w - 2, c, 2, h - c };
    layout.caption_label = nearest(0.01f * (float) w, 0.15f * (float) h, 0.4f * (float) w, 0.06f * (float) h);
    layout.mode_selector = nearest(0.0f, 0.0f, 0.233f * (float) w, 0.029f * (float) h);
    return layout;
}
}
