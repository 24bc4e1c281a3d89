#pragma once

// One segment of an editable shape: the curve from (x1, y1) to (x2, y2) with
// its controls, plus the selection, highlight and drag state of the curve
// editor. All coordinates lie in 0..1, y upwards.
class VORN_SHAPE_SEGMENT
{
public:
    // Every value is clamped to 0..1; x1 and x2 are exchanged when out of order.
    VORN_SHAPE_SEGMENT(float x1, float y1, float c, float d, float x2, float y2);
    // Copy; with rotate the geometry is turned by a quarter (x becomes y and
    // y becomes 1 - x). Selection travels only with keep_selection.
    VORN_SHAPE_SEGMENT(const VORN_SHAPE_SEGMENT& source, bool rotate, bool keep_selection);

    VORN_SHAPE_SEGMENT(const VORN_SHAPE_SEGMENT&) = delete;
    VORN_SHAPE_SEGMENT& operator=(const VORN_SHAPE_SEGMENT&) = delete;

    // Recomputes width, height and curved from the coordinates.
    void measure();
    // Clamps the two points to 0..1, orders the x values and measures.
    void clamp_order_measure();
    // Moves the start or end point (non-finite values keep the old ones),
    // then clamps, orders and measures.
    void set_start(float x, float y);
    void set_end(float x, float y);
    // Sets c and d so that the control point sits at (hx, hy) in shape coordinates.
    void place_control_point(float hx, float hy);
    void clear_selection();
    // Set the start or end point within the limits, snapped to the grid
    // (a grid count below 2 means no grid on that axis).
    void set_XY1_with_limit(float x, float y, float xmin, float xmax, float ymin, float ymax, int grid_x, int grid_y);
    void set_XY2_with_limit(float x, float y, float xmin, float xmax, float ymin, float ymax, int grid_x, int grid_y);

    // Controls (c, d) of the box from (x1, y1) to (x2, y2) whose control
    // point lies nearest to (hx, hy); both results in 0..1.
    static void place_control(float hx, float hy, float x1, float y1, float x2, float y2, float& c, float& d);

    // Geometry
    float x1;
    float y1;
    float c;   // control x as a fraction of the width
    float d;   // control y as a fraction of the height
    float x2;
    float y2;
    float width = 0.0f;    // x2 - x1, never negative
    float height = 0.0f;   // y2 - y1, signed
    bool curved = false;   // only a curved segment offers its handle to the pointer

    // Clean-up and highlights
    bool remove_mark = false;
    float start_glow = 0.0f;
    float end_glow = 0.0f;

    // Drag state, captured when a drag starts
    bool drag_start = false;
    bool drag_end = false;
    bool drag_handle = false;
    float start_origin[2] = {0.0f, 0.0f};
    float end_origin[2] = {0.0f, 0.0f};
    float handle_origin[2] = {0.0f, 0.0f};
    float pixel_step[2] = {1.0f, 1.0f};
    float start_limits[4] = {0.0f, 1.0f, 0.0f, 1.0f};   // xmin, xmax, ymin, ymax
    float end_limits[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    int follower = -1;   // segment whose end follows this start point, -1 for none

    // Selection
    bool start_selected = false;
    bool handle_selected = false;
    bool end_selected = false;
    float start_select_glow = 0.0f;
    float handle_select_glow = 0.0f;
    float end_select_glow = 0.0f;
};
