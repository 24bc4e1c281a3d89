#pragma once

// What the front panel's knobs and buttons do to their host parameters, and
// how a button grid is cut into cells. Message thread only, but for the
// cells' rectangles, which the render thread draws.

#include "engine/FFX_Element.h"

#include <memory>
#include <vector>

struct VORN_HOST_PARAM;

// How Set_Parameter_from_GUI wraps its write in the host's change gesture.
enum FFX_GestureMode : int
{
    FFX_SET = 0,               // set only (inside a gesture already begun)
    FFX_BEGIN_AND_SET = 1,     // a drag starts
    FFX_END = 2,               // a drag ends
    FFX_BEGIN_SET_END = 3      // a single click: a whole gesture
};

// True when the element's label shows its value as text ("+" or "*" first).
bool FFX_shows_value_as_text(const FFX_Element& element);

// Steps of a stepped knob (3 to 99), or 0 for a continuous knob.
int FFX_step_count(const FFX_Element& element);

// Value 0..1 snapped to the nearest of `steps` positions (a continuous knob
// for steps 0); exactly 0 and 1 at the ends.
float FFX_quantise(float value, int steps);

// Copies the host's values into the knobs they drive, so that automation
// shows at once; a knob under the front panel's own gesture keeps its value.
void FFX_mirror_host_params(std::vector<FFX_Element*>& elements, const std::vector<VORN_HOST_PARAM*>& host_params);

// Writes value (held within 0..1 and snapped to the element's steps) to the
// host parameter of elements[index] as mode says. Inside a gesture a float
// knob takes the value at once; a choice is brought back by the engine.
// Returns true when the element's label shows its value as text ("+" or "*"
// first), which the caller then repaints.
bool Set_Parameter_from_GUI(std::vector<FFX_Element*>* elements, std::vector<VORN_HOST_PARAM*>* host_params,
                            int index, int mode, float value);

// The geometry of a button grid, as its display values give it.
struct FFX_ButtonGrid
{
    int extra = 0;   // cells of an extra row below the grid
    int cols = 1;
    int rows = 1;
    float margin_x = 0.0f;
    float margin_y = 0.0f;
};

// The largest grid the display values can give: every count at most
// kFFXMaxGridSteps.
constexpr int kMaxButtonCells = kFFXMaxGridSteps + (kFFXMaxGridSteps + 1) * (kFFXMaxGridSteps + 1);

FFX_ButtonGrid FFX_button_grid(const FFX_Element& grid);

// The rectangle of one cell of a button grid, in fractions of the front
// panel like the grid's own.
struct FFX_Cell
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// Replaces `cells` by the grid's cells: the extra row first, then the rows
// from the bottom up, left to right; the index of a cell is its button
// number. Empty when the grid has no cell. With room for kMaxButtonCells
// reserved it never allocates, so the render thread can call it every frame.
void FFX_button_cells(const FFX_Element& grid, const FFX_ButtonGrid& g, std::vector<FFX_Cell>& cells);

// The same cells, each an element copied from the grid without its shape.
std::vector<std::unique_ptr<FFX_Element>> get_Button_Sub_Element(const FFX_Element& grid, int cols, int rows, int extra, float margin_x, float margin_y);
