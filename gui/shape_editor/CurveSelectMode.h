#pragma once

#include "gui/shape_editor/CurveGestureState.h"
#include "gui/shape_editor/CurveSelectGestures.h"
#include "gui/shape_editor/CurveViewState.h"
#include "shapes/ShapeBlockOperation.h"
#include "shapes/VORN_SHAPE.h"

#include <cstdint>
#include <functional>
#include <vector>

// The curve editor's select mode: the user picks an x range of the shape
// and, through grips around it, moves, copies, repeats or stretches the
// block, moves its edges, moves its points together with an axis lock and a
// tilt, or drags the shape's START marker. Every position snaps to the
// editor's select or block grid unless Shift is held.
//
// The editor runs the steps every tool shares and hands select mode's part
// of each gesture over here; this works on the editor's shape and state
// through the references of `Editor`. Positions x, y are view pixels (the
// curve area's top left is 0, 0; y downwards); dx, dy the pointer's
// distance from the press in whole component pixels. Shift is read in real
// time from InputState.
class CurveSelectMode : public CurveSelectGestures
{
public:
    // The zone under the pointer (`Hover_Target`), and the grip it offers.
    enum Zone
    {
        kZoneNone = 0,
        kZoneMove = 2,
        kZoneCopy = 3,
        kZoneMiddle = 4,
        kZoneReselectLeft = 5,
        kZoneRepeatLeft = 6,
        kZoneExpandLeft = 7,
        kZoneReselectRight = 8,
        kZoneRepeatRight = 9,
        kZoneExpandRight = 10,
        kZoneStart = 11,
        kZoneOutside = 12,
    };

    // Help texts the window shows for select mode (`Help_Code`).
    enum Help
    {
        kHelpSelectPoints = 5,
        kHelpSelectBlock = 7,
        kHelpGlobalMove = 8,
        kHelpChooseAxis = 9,
        kHelpVertical = 10,
        kHelpHorizontal = 11,
        kHelpMoveBlock = 12,
        kHelpCopyBlock = 13,
        kHelpReselectLeft = 14,   // zones 5 to 10 give 14 to 19 in order
        kHelpSetStart = 20,
        kHelpRepeatFull = 21,   // a repeat edge past where the copies fit
    };

    // What select mode reads and changes of the curve editor.
    struct Editor
    {
        VORN_SHAPE& shape;
        CurveViewState& view;
        CurveGestureState& gestures;
        const fast_Bezier& bezier;
        std::vector<float>& select_grid;
        std::vector<float>& block_grid;
        float& range_steps;
        bool& rubber_band;
        bool& reselect_left;
        bool& reselect_right;
        float& point_light_active;
        bool& segment_light_active;
        bool& drag_glow;
        int32_t& hot_point_b;
        int32_t& hot_end_b;
        std::function<void(int)> post_to_window;
        // Shows help text code (`Help_Code`) unless it is already shown.
        std::function<void(int)> set_help;
    };

    explicit CurveSelectMode(Editor editor);

    // The zone at u (0..1 across the curve area) and g (0..1 down it) for
    // the range x1..x2 and the shape's phase offset st; the first matching
    // rule wins.
    static int zone_at(float u, float g, float x1, float x2, float st);
    // The entry of grid nearest to x (the first of equally near ones); 0.5
    // for an empty grid.
    static float snap_to_list(float x, const std::vector<float>& grid);

    // The pointer moves with no button held: the zone, the snapped pointer
    // readout, the help text and the cursor, from the editor's hit test.
    std::optional<juce::MouseCursor::StandardCursorType> hover(float x, float y) override;
    // The cursor over a zone: the pointing hand over a selected point that a
    // press would grab, else by the grip; none over the middle band.
    static std::optional<juce::MouseCursor::StandardCursorType> cursor_for(bool on_selected_point, int zone);
    // A left press: grabs a selected point, takes a block's copies, starts
    // the range band, an edge or the START marker.
    void press(float x, float y) override;
    void drag(float x, float y, float dx, float dy) override;
    // Settles the range after a drag; a click clears it with a flash.
    void release(bool moved) override;
    // A double click on the START marker's grip above the curve area sets ST to 0.
    bool reset_start(float x, float y) override;
    // Selects everything when no range is set, else clears the range.
    void toggle_range() override;

    float Repeat_Edge = 0.0f;
    int32_t Repeat_Mark_Index = 0;   // last written mark
    ShapeBlockOperation block;

private:
    // A point or the last end under the pointer (the only hits select mode takes).
    struct PointHit
    {
        int result = 0;   // VORN_SHAPE::Hit
        int index = -1;
        float x = 0.0f;
        float y = 0.0f;   // level, upwards
        bool on_point() const { return result == VORN_SHAPE::kHitStart || result == VORN_SHAPE::kHitLastEnd; }
    };

    float snap_select(float x) const;
    float snap_band_end(float x01) const;
    // The editor's last hit test (a press's or a hover's).
    PointHit last_hit() const;
    bool selected(const PointHit& hit) const;
    bool has_range() const;
    bool hover_on_selected_point(const PointHit& hit);
    void press_zone(int zone);
    void begin_block(int zone);
    void grab(const PointHit& hit, float x, float y);
    bool points_grabbed() const;   // points or the end, and no handle

    void drag_block(float dx);
    void write_repeat_mark(float from, float to);
    void show_repeat_help(int zone, bool past_reach);
    void drag_start_marker(float dx);
    void move_points(float x, float y, float dx, float dy);
    void drag_band(float x, float dx);
    void drag_edge(bool left, float x, float dx);
    void select_inside_band();

    void settle_range();
    void clear_range_with_flash();
    void enter_select_settings();
    void reselect();
    void build_select_grid(bool with_pointer);
    void build_block_grid();

    Editor ed;
    bool after_double_click = false;
};
