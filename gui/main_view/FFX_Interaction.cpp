/*
 * Answers the front panel's pointer questions as plain functions of element geometry, values and
 * labels. Hit tests scale an element's fractional rectangle by the view's W and H pixels.
 * FFX_find_hit tries each reacting element in list order and dispatches by kind to a rectangle, a
 * knob disc or a button cell. The drag helpers turn pixel motion into knob values, and the note
 * and morph helpers snap values to notes or shape slots.
 */
#include "gui/main_view/FFX_Interaction.h"

#include "engine/FFX_Element.h"
#include "engine/scale_modes.h"
#include "gui/main_view/FFX_Controls.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kKnobRadius = 0.3f;        // share of the knob's width the disc takes
constexpr float kDragPerPixel = 0.0058f;   // a continuous knob crosses its range in about 172 px
constexpr float kFinePerPixel = 0.0001f;
constexpr float kStepReference = 15.0f;    // a knob of 15 steps moves as a continuous one
constexpr int kNotes = 127;

// Only shapes, morph shapes, knobs and button grids take the pointer; FFX_find_hit passes over
// every other kind.
bool reacts(const FFX_Element& e)
{
    return e.kind == FFX_KIND_SHAPE || e.kind == FFX_KIND_MORPH_SHAPE || e.kind == FFX_KIND_KNOB
        || e.kind == FFX_KIND_BUTTONS;
}

bool hits(const FFX_Element& e, float W, float H, juce::Point<int> at)
{
    switch (e.kind)
    {
        case FFX_KIND_SHAPE:
        case FFX_KIND_MORPH_SHAPE: return FFX_hits_rectangle(e, W, H, at);
        case FFX_KIND_KNOB: return FFX_hits_knob(e, W, H, at);
        case FFX_KIND_BUTTONS: return FFX_hit_cell(e, W, H, at) >= 0;
        default: return false;
    }
}
}

bool FFX_hits_rectangle(const FFX_Element& e, float W, float H, juce::Point<int> at)
{
    const float px = static_cast<float>(at.x), py = static_cast<float>(at.y);
    // Half-open: the left and top edges hit but the right and bottom ones do not, so two
    // rectangles sharing an edge do not both take it.
    return e.x * W <= px && px < e.x * W + e.w * W && e.y * H <= py && py < e.y * H + e.h * H;
}

bool FFX_hits_knob(const FFX_Element& e, float W, float H, juce::Point<int> at)
{
    // The centre is scaled by W and H separately, while the radius is scaled by W alone, so the
    // disc stays round in pixels when W and H differ.
    const float dx = static_cast<float>(at.x) - (e.x + e.w * 0.5f) * W;
    const float dy = static_cast<float>(at.y) - (e.y + e.h * 0.5f) * H;
    return std::sqrt(dx * dx + dy * dy) < FFX_knob_radius(e, W);
}

float FFX_knob_radius(const FFX_Element& e, float W) { return kKnobRadius * e.w * W; }

int FFX_hit_cell(const FFX_Element& grid, float W, float H, juce::Point<int> at)
{
    const FFX_ButtonGrid g = FFX_button_grid(grid);
    // A one-cell grid answers on its whole rectangle rather than on a margin-inset cell.
    if (g.cols * g.rows < 2)
        return FFX_hits_rectangle(grid, W, H, at) ? 0 : -1;
    // Cells come in FFX_button_cells order, so the index of the first hit is the button number.
    const auto cells = get_Button_Sub_Element(grid, g.cols, g.rows, g.extra, g.margin_x, g.margin_y);
    for (size_t j = 0; j < cells.size(); ++j)
        if (FFX_hits_rectangle(*cells[j], W, H, at))
            return static_cast<int>(j);
    return -1;
}

int FFX_find_hit(const std::vector<FFX_Element*>& elements, float W, float H, juce::Point<int> at)
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i] != nullptr && reacts(*elements[i]) && hits(*elements[i], W, H, at))
            return static_cast<int>(i);
    return -1;
}

float FFX_drag_sensitivity(bool fine, int steps)
{
    if (fine)
        return kFinePerPixel;
    // Fewer steps drag faster. 5 steps give 0.0058 * 15 / 5 = 0.0174 per pixel, so a step of 0.25
    // takes about 14 px. Knobs of more than 15 steps drag slower than a continuous one.
    return steps >= 3 ? kDragPerPixel * (kStepReference / static_cast<float>(steps)) : kDragPerPixel;
}

FFX_DragResult FFX_drag(float start, int dy, float sensitivity)
{
    const float d = static_cast<float>(dy) * sensitivity;
    // A positive dy (downward) lowers the value. Past a limit the reference is reset so that start
    // - d equals that limit. Example: start 0.1 and d 0.3 clamp to 0, and start becomes 0.3, so
    // any smaller later d raises the value at once.
    const float v = std::clamp(start - d, 0.0f, 1.0f);
    if (v == 0.0f)
        start = d;
    else if (v == 1.0f)
        start = 1.0f + d;
    return { v, start };
}

bool FFX_is_note_knob(const char* label)
{
    return juce::String::fromUTF8(label).upToFirstOccurrenceOf(":", false, false).containsIgnoreCase("Note");
}

float FFX_note_octave(float value, bool up)
{
    int n = 0;
    // Rounds the value to a note 0..127, adding half of 1/127 before the floor: 0.3 gives
    // floor(38.1 + 0.5) = 38. The note then moves by kOctave, is clamped, and maps back with exact
    // 0 and 1 at the ends.
    if (value >= 1.0f)
        n = kNotes;
    else if (value > 0.0f)
        n = std::clamp(static_cast<int>(std::floor((value + 1.0f / 254.0f) * kNotes)), 0, kNotes);
    n = std::clamp(n + (up ? kOctave : -kOctave), 0, kNotes);
    if (n == kNotes)
        return 1.0f;
    return n == 0 ? 0.0f : static_cast<float>(n) * (1.0f / kNotes);
}

bool FFX_asks_morph_menu(bool fine, juce::Point<float> down, juce::Point<float> up, const char* label)
{
    // The distance is rounded to whole pixels. The marker may stand anywhere in the label, in any
    // case.
    return fine && juce::roundToInt(down.getDistanceFrom(up)) == 0
        && juce::String::fromUTF8(label).containsIgnoreCase("MORPHMENUSRC1");
}

FFX_MorphInsert FFX_morph_insert(int count, float position)
{
    // With m = count - 2, the position is rounded to the nearest of m intervals, and the knob
    // points at k + 1 over count. Example: count 5 and position 0.4 give floor((0.4 + 1/6) * 3) =
    // 1, and knob 2/5 = 0.4. Fewer than three shapes give k = 0; fewer than two, or k + 1 at
    // count, give knob 1.
    int k = 0;
    if (count >= 3)
    {
        const int m = count - 2;
        if (position >= 1.0f)
            k = m;
        else if (position > 0.0f)
            k = std::clamp(static_cast<int>(std::floor((position + 0.5f / static_cast<float>(m)) * static_cast<float>(m))), 0, m);
    }
    float knob = 1.0f;
    if (count >= 2 && k + 1 < count)
        knob = std::clamp(static_cast<float>(k + 1) / static_cast<float>(count), 0.0f, 1.0f);
    return { k, knob };
}
