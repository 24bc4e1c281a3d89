#pragma once

// One segment of the views' drawing copy of a shape: the six curve values
// with the editing highlights the views draw.
struct VORN_SHAPE_SEGMENT_Short
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float c = 0.5f;
    float d = 0.5f;
    float x2 = 1.0f;
    float y2 = 1.0f;
    bool curved = false;
    bool start_selected = false;
    bool handle_selected = false;
    bool end_selected = false;
    float start_select_glow = 0.0f;
    float handle_select_glow = 0.0f;
    float end_select_glow = 0.0f;
    float control_x = 0.0f;   // absolute x of the control point: x1 + c * (x2 - x1)
    float control_y = 0.0f;   // absolute y of the control point: y1 + d * (y2 - y1)
    float start_glow = 0.0f;
    float end_glow = 0.0f;
};
