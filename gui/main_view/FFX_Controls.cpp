/*
 * Turns the front panel's knob and button edits into host parameter writes, copies host values
 * back into the elements, and cuts a button grid into cell rectangles. Set_Parameter_from_GUI
 * snaps a value to the element's steps and writes it inside the host's change gesture, while
 * FFX_mirror_host_params copies host values into elements on each call. The two share force_update
 * on each VORN_HOST_PARAM: a drag's start sets it and its end clears it, so mirroring leaves that
 * parameter alone for the whole drag. FFX_button_grid reads a grid's counts from its style values,
 * and FFX_button_cells lays out the rectangles from them.
 */
#include "gui/main_view/FFX_Controls.h"

#include "chain/UnitValue.h"
#include "chain/VORN_HOST_PARAM.h"
#include "engine/FFX_Element.h"

#include <algorithm>
#include <cmath>

namespace
{
// Display values of a knob and a button grid.
constexpr int kStepsValue = 48;            // step count / 100
constexpr int kGridExtraValue = 15;        // extra row cells / 9
constexpr int kGridColsValue = 16;         // (columns - 1) / 9
constexpr int kGridRowsValue = 17;         // (rows - 1) / 9
constexpr int kGridMarginXValue = 18;
constexpr int kGridMarginYValue = 19;
constexpr int kGridLargeValue = 20;        // above 0.5: the three counts are tenths
constexpr float kCellMargin = 0.35f;       // share of a cell a full margin takes on each side

// A host parameter's value in 0..1. A float parameter goes through its own range; a choice gives
// its index over the last index, with the first exactly 0 and the last exactly 1. Example: index 2
// of 5 choices gives 2 * 0.25 = 0.5. An index past the list is held to the last one, and a list of
// one choice or none gives 0.
float normalised_value(const VORN_HOST_PARAM& param)
{
    if (! param.is_choice)
        return param.float_param->convertTo0to1(param.float_param->get());
    const int n = param.choice->choices.size();
    const int i = std::min(param.choice->getIndex(), n - 1);
    if (n <= 1 || i <= 0)
        return 0.0f;
    return i == n - 1 ? 1.0f : static_cast<float>(i) * (1.0f / static_cast<float>(n - 1));
}

// setValue alone does not reach the parameter's listeners; the second call passes them the same
// value.
void set_and_notify(juce::RangedAudioParameter& parameter, float v)
{
    parameter.setValue(v);
    parameter.sendValueChangedMessageToListeners(v);
}

void write_parameter(VORN_HOST_PARAM& param, juce::RangedAudioParameter& parameter, int mode, float v)
{
    // mode is an FFX_GestureMode; any other value writes nothing.
    switch (mode)
    {
        case FFX_SET: set_and_notify(parameter, v); break;
        case FFX_BEGIN_AND_SET:
            parameter.beginChangeGesture();
            set_and_notify(parameter, v);
            // force_update stays true until FFX_END. Meanwhile FFX_mirror_host_params skips this
            // parameter and Set_Parameter_from_GUI writes the element directly.
            param.force_update = true;
            break;
        case FFX_END:
            parameter.endChangeGesture();
            param.force_update = false;
            break;
        // A click opens and closes its own gesture and leaves force_update as it was.
        case FFX_BEGIN_SET_END:
            parameter.beginChangeGesture();
            set_and_notify(parameter, v);
            parameter.endChangeGesture();
            break;
        default: break;
    }
}
}

bool FFX_shows_value_as_text(const FFX_Element& element) { return element.label[0] == '+' || element.label[0] == '*'; }

int FFX_step_count(const FFX_Element& element)
{
    // The style entry holds steps over 100, so 0.5 gives floor(50.0) = 50 steps. Entries at or
    // outside 0..1, NaN among them since it fails both comparisons, and counts below 3 all mean a
    // continuous knob.
    const float entry = element.style[kStepsValue];
    if (! (entry > 0.0f && entry < 1.0f))
        return 0;
    const int steps = static_cast<int>(std::floor(100.0f * entry));
    return steps >= 3 ? steps : 0;
}

float FFX_quantise(float v, int steps)
{
    if (steps < 3)
        return v;
    // Rounds to the nearest of g = steps - 1 intervals by adding half an interval before the
    // floor. With 5 steps g = 4, and v = 0.6 gives floor((0.6 + 0.125) * 4) = floor(2.9) = 2, so
    // 0.5. v at or below 0, or NaN, gives k = 0.
    const int g = steps - 1;
    int k = 0;
    if (v >= 1.0f)
        k = g;
    else if (v > 0.0f)
        k = std::clamp(static_cast<int>(std::floor((v + 0.5f / static_cast<float>(g)) * static_cast<float>(g))), 0, g);
    // The ends come back as exact constants rather than k / g.
    if (k == g)
        return 1.0f;
    return k == 0 ? 0.0f : static_cast<float>(k) * (1.0f / static_cast<float>(g));
}

bool Set_Parameter_from_GUI(std::vector<FFX_Element*>* elements, std::vector<VORN_HOST_PARAM*>* host_params,
                            int index, int mode, float value)
{
    // Null lists and an index outside elements give false. Past this check, the text flag is
    // returned however the write goes.
    if (host_params == nullptr || elements == nullptr || index < 0 || static_cast<size_t>(index) >= elements->size())
        return false;
    FFX_Element* element = (*elements)[static_cast<size_t>(index)];
    if (element == nullptr)
        return false;
    const bool result = FFX_shows_value_as_text(*element);
    const int32_t hp_index = element->host_param_index;
    // An element bound to no host parameter still reports its text flag, so the caller repaints
    // it.
    if (hp_index < 0 || static_cast<size_t>(hp_index) >= host_params->size())
        return result;
    const float v = FFX_quantise(unit_value(value), FFX_step_count(*element));
    VORN_HOST_PARAM* param = (*host_params)[static_cast<size_t>(hp_index)];
    if (param == nullptr || param->parameter() == nullptr)
        return result;
    write_parameter(*param, *param->parameter(), mode, v);
    // Only a float parameter inside a drag gesture updates the element here. A follower takes only
    // value_in and keeps its own value_out and value_follow.
    if (! param->is_choice && param->force_update)
    {
        element->value_in = v;
        if (! param->follower)
        {
            element->value_out = v;
            element->value_follow = v;
        }
    }
    return result;
}

void FFX_mirror_host_params(std::vector<FFX_Element*>& elements, const std::vector<VORN_HOST_PARAM*>& host_params)
{
    for (const VORN_HOST_PARAM* param : host_params)
    {
        // A parameter under the front panel's gesture, or whose sg_index names no element, is
        // passed over.
        if (param == nullptr || param->parameter() == nullptr || param->force_update)
            continue;
        if (param->sg_index < 0 || static_cast<size_t>(param->sg_index) >= elements.size())
            continue;
        FFX_Element* element = elements[static_cast<size_t>(param->sg_index)];
        const float v = normalised_value(*param);
        // An unchanged value is skipped, so an element is written only when the host's value
        // differs from it.
        if (element == nullptr || element->value_in == v)
            continue;
        element->value_in = v;
        // A choice moves all three values at once; a float knob gets only value_in here.
        if (param->is_choice)
        {
            element->value_out = v;
            element->value_follow = v;
        }
    }
}

FFX_ButtonGrid FFX_button_grid(const FFX_Element& grid)
{
    // With the large flag each count is read in tenths and multiplied by 10 before FFX_grid_steps.
    // Columns and rows are one more than their steps; the extra row's count is its steps alone.
    const float scale = grid.style[kGridLargeValue] > 0.5f ? 10.0f : 1.0f;
    FFX_ButtonGrid g;
    g.extra = FFX_grid_steps(scale * grid.style[kGridExtraValue]);
    g.cols = FFX_grid_steps(scale * grid.style[kGridColsValue]) + 1;
    g.rows = FFX_grid_steps(scale * grid.style[kGridRowsValue]) + 1;
    g.margin_x = grid.style[kGridMarginXValue];
    g.margin_y = grid.style[kGridMarginYValue];
    return g;
}

void FFX_button_cells(const FFX_Element& grid, const FFX_ButtonGrid& g, std::vector<FFX_Cell>& cells)
{
    cells.clear();
    // The extra row counts as a row only when it has cells.
    const int row_count = g.rows + (g.extra > 0 ? 1 : 0);
    // A count product of zero or below leaves cells empty and avoids dividing by zero below.
    if (row_count * g.cols <= 0)
        return;
    const float cw = grid.w / static_cast<float>(g.cols);
    const float ch = grid.h / static_cast<float>(row_count);
    // The margin is kCellMargin of a cell's size per unit of margin_x or margin_y, taken off on
    // both sides of each cell.
    const float mx = kCellMargin * cw * g.margin_x;
    const float my = kCellMargin * ch * g.margin_y;
    auto add_cell = [&](float x, float y) { cells.push_back({ x, y, cw - 2.0f * mx, ch - 2.0f * my }); };
    // The extra row sits just below the g.rows regular rows.
    const float extra_y = static_cast<float>(g.rows) * ch + my + grid.y;
    for (int i = 0; i < g.extra; ++i)
    {
        // Fewer extra cells than columns keep the column width and are centred: 2 cells under 4
        // columns shift right by (4 - 2) * 0.5 = one cell width. Otherwise they are spaced evenly
        // across the grid's width, each still cw wide.
        if (g.extra < g.cols)
            add_cell(static_cast<float>(i) * cw + mx + static_cast<float>(g.cols - g.extra) * 0.5f * cw + grid.x,
                     extra_y);
        else
            add_cell((grid.w / static_cast<float>(g.extra)) * static_cast<float>(i) + mx + grid.x, extra_y);
    }
    // Starting at r = g.rows - 1, the largest y, numbers the bottom regular row first, right after
    // the extra row.
    for (int r = g.rows - 1; r >= 0; --r)
        for (int c = 0; c < g.cols; ++c)
            add_cell(static_cast<float>(c) * cw + mx + grid.x, static_cast<float>(r) * ch + my + grid.y);
}

std::vector<std::unique_ptr<FFX_Element>> get_Button_Sub_Element(const FFX_Element& grid, int cols, int rows,
                                                                  int extra, float margin_x, float margin_y)
{
    std::vector<FFX_Cell> rectangles;
    // Building through FFX_button_cells keeps these cells in the same order and numbering as the
    // drawn ones. Each element starts from the grid and only its rectangle is replaced.
    FFX_button_cells(grid, { extra, cols, rows, margin_x, margin_y }, rectangles);
    std::vector<std::unique_ptr<FFX_Element>> cells;
    for (const FFX_Cell& r : rectangles)
    {
        auto cell = std::make_unique<FFX_Element>(&grid);
        cell->x = r.x;
        cell->y = r.y;
        cell->w = r.w;
        cell->h = r.h;
        cells.push_back(std::move(cell));
    }
    return cells;
}
