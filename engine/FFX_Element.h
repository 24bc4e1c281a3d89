#pragma once

#include "engine/SharedFloat.h"
#include "shapes/SG_PARAM_BLOCK.h"

#include <cstdint>

class VORN_SHAPE_Store;

// Element kinds of the front panel, in drawing terms.
enum FFX_Kind : int32_t
{
    FFX_KIND_NONE = 0,
    FFX_KIND_BACK = 1,
    FFX_KIND_PLAQUE = 2,
    FFX_KIND_PLAQUE2 = 3,
    FFX_KIND_SHAPE = 7,
    FFX_KIND_MORPH_SHAPE = 8,
    FFX_KIND_SHAPE_NONE = 9,
    FFX_KIND_KNOB = 15,
    FFX_KIND_KNOB_B = 16,           // drawn as a knob
    FFX_KIND_KNOB_ONE_LIGHT = 17,   // a knob whose value shows as one light even without steps
    FFX_KIND_BUTTONS = 21,
    FFX_KIND_FRONT = 27
};

// The animation state of a front-panel element: the two newest trail points
// of its value and their glow.
struct FFX_Trace
{
    float x[2] = {};
    float y[2] = {};
    float glow[2] = {};
    int32_t next_slot = 0;         // the slot overwritten next; the newest point is in the other
    uint8_t has_position = 0;
    uint8_t playing = 0;
};

// One display record of the front panel: what the main view needs to draw
// one master entry. The engine creates it; the vector carried by command 510
// owns it, and then the main view. Colour components are 0 to 255.
struct FFX_Element
{
    FFX_Element() = default;
    ~FFX_Element();
    // A copy in every field but the shape, which stays with the source: the
    // cells of a button grid are such copies.
    explicit FFX_Element(const FFX_Element* source);
    FFX_Element& operator=(const FFX_Element&) = delete;

    int32_t level = -1;
    int32_t number = -1;
    int32_t host_param_index = -1;
    int32_t kind = FFX_KIND_NONE;
    float x = 0.0f, y = 0.0f, w = 0.1f, h = 0.04f;   // fractions of the front panel
    int32_t grid_x = 16, grid_y = 16;
    int32_t shape_count = 1;
    float label_x = 0.5f, label_y = 0.5f, label_size = 0.0f, label_font = 0.0f;
    float unit_x = 0.0f, unit_y = 0.0f, unit_size = 0.0f, unit_font = 0.0f;
    float proportion = 1.0f;
    float colours[kSGColourCount][4] = {};   // red, green, blue, alpha
    float style[kSGDisplayValueCount] = {};
    uint8_t groups[kSGDisplayGroupCount] = {};
    // The message thread sets these while the render thread draws them.
    SharedFloat value_in;
    SharedFloat value_out;
    SharedFloat value_follow;
    float value_default = 0.0f;
    int32_t unit = 0;
    int32_t lock_group = -1;
    char label[kSGTextSize] = {};
    char value_text[kSGTextSize] = {};
    char value_text_2[kSGTextSize] = {};
    float value_text_timer = 0.0f;
    FFX_Trace trace;
    VORN_SHAPE_Store* shape = nullptr;   // owned copy of the shape drawn (kinds 7 and 8)

private:
    // Copies every field, the shape pointer too: only the copy that drops
    // the shape is public.
    FFX_Element(const FFX_Element&) = default;
};

// A button grid's count from one of its style values: floor(9 v), 0 for a
// value that is no positive number, at most kFFXMaxGridSteps, so that no
// document makes a grid of more than 91 x 91 buttons.
constexpr int kFFXMaxGridSteps = 90;
int FFX_grid_steps(float v);

// Splits a stored ARGB word into red, green, blue and alpha, 0 to 255 each.
void FFX_colour_components(uint32_t argb, float (&rgba)[4]);
