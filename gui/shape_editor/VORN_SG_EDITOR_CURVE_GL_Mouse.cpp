// The curve editor's mouse gestures: picking, grabbing and dragging points,
// ends and handles, inserting on the curve, click-to-erase, the rectangle
// selection, the double-click commands and the wheel; the pencils and select
// mode take over where their tool is on, and the hover has a file of its own.
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/platform/InputState.h"
#include "gui/platform/UiClock.h"
#include "gui/shape_editor/CurveMoveGrids.h"
#include "shapes/VORN_SHAPE.h"

#include <algorithm>
#include <cmath>

namespace
{
// A grabbed point sticks to its start until the pointer leaves it by this many pixels.
constexpr float kDeadZonePx = 8.0f;
// A rectangle opens only once the pointer has left the press by more than this.
constexpr float kBandStartPx = 7.0f;
// The level a grab sets the snap hold to; a shake toggles the hold between this and 0.
constexpr int32_t kSnapHold = 3;
// Note snap: a semitone over eight octaves.
constexpr int kNoteGridSteps = 96;
// A shake: two reversals within this time, faster than this speed, at most one per repeat time.
constexpr uint32_t kShakeWindowMs = 139;
constexpr float kShakeSpeedPxPerMs = 0.5f;
constexpr uint32_t kShakeRepeatMs = 2000;
// The glow given to every start and end when a shake toggles the snap hold.
constexpr float kShakeFlash = 3.0f;
// A rectangle slightly larger than the area, so points on its edges are inside.
constexpr float kWholeArea = 1.0002f;
// The value that a double-click on a handle gives both c and d.
constexpr float kStraight = 0.5f;

constexpr int kHelpDragPoints = 2;

bool grabbed(const VORN_SHAPE_SEGMENT& s) { return s.drag_start || s.drag_end || s.drag_handle; }

void release_grabs(VORN_SHAPE& shape)
{
    for (auto& s : shape.segments)
        s->drag_start = s->drag_end = s->drag_handle = false;
}
}

// Maps a component position into view pixels by undoing the view scale around the centre. With
// width 400, View_Scale_X 2 and View_Width_Px 800, x 300 gives ((0.75 - 0.5) / 2 + 0.5) * 800 =
// 500.
juce::Point<float> VORN_SG_EDITOR_CURVE_GL::to_view(juce::Point<float> p) const
{
    const CurveViewState& v = view_state;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    return { ((p.x / w - 0.5f) / v.View_Scale_X + 0.5f) * v.View_Width_Px,
             ((p.y / h - 0.5f) / v.View_Scale_Y + 0.5f) * v.View_Height_Px };
}

void VORN_SG_EDITOR_CURVE_GL::mouseMove(const juce::MouseEvent& e)
{
    const auto p = to_view(e.position);
    GL_mouseMove(p.x, p.y);
}

void VORN_SG_EDITOR_CURVE_GL::mouseEnter(const juce::MouseEvent&) { GL_mouseEnter(); }

void VORN_SG_EDITOR_CURVE_GL::mouseExit(const juce::MouseEvent&) { GL_mouseExit(); }

void VORN_SG_EDITOR_CURVE_GL::mouseDown(const juce::MouseEvent& e)
{
    // The click indicator shows for any button, but only the left button reaches the gesture code.
    show_click(e.position, e.mods.isRightButtonDown(), false);
    const auto p = to_view(e.position);
    if (e.mods.isLeftButtonDown())
        GL_mouseDown(p.x, p.y);
}

void VORN_SG_EDITOR_CURVE_GL::mouseDrag(const juce::MouseEvent& e)
{
    follow_click(e.position);
    const auto p = to_view(e.position);
    const CurveGestureState& g = gesture_state;
    // Mouse_Last holds the position stored by the last press, so the drag code receives it as the
    // press point.
    GL_mouseDrag(p.x, p.y, static_cast<float>(e.getDistanceFromDragStartX()),
                 static_cast<float>(e.getDistanceFromDragStartY()), g.Mouse_Last[0], g.Mouse_Last[1]);
}

void VORN_SG_EDITOR_CURVE_GL::mouseUp(const juce::MouseEvent& e)
{
    const auto p = to_view(e.position);
    // Releases with neither the left nor the right flag set are dropped.
    if (e.mods.isLeftButtonDown() || e.mods.isRightButtonDown())
        GL_mouseUp(p.x, p.y, e.mouseWasDraggedSinceMouseDown(), e.mods.isRightButtonDown());
}

void VORN_SG_EDITOR_CURVE_GL::mouseDoubleClick(const juce::MouseEvent& e)
{
    show_click(e.position, e.mods.isRightButtonDown(), true);
    const auto p = to_view(e.position);
    if (e.mods.isLeftButtonDown())
        GL_mouseDoubleClick(p.x, p.y);
}

void VORN_SG_EDITOR_CURVE_GL::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    GL_mouseWheel(wheel.deltaY, wheel.isReversed);
}

void VORN_SG_EDITOR_CURVE_GL::plug_select_gestures(std::unique_ptr<CurveSelectGestures> gestures)
{
    Select_Gestures = std::move(gestures);
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseDown(float x, float y)
{
    CurveGestureState& g = gesture_state;
    g.Mouse_Last[0] = x;
    g.Mouse_Last[1] = y;
    // The guard survives a press that matches the last press in x or y, which keeps a double-click
    // from undoing the erase rule below.
    if (g.Erase_Guard && x != g.Down_X && y != g.Down_Y)
        g.Erase_Guard = false;
    g.Down_X = x;
    g.Down_Y = y;
    g.Drag_Last_X = x;
    g.Drag_Last_Dir = 0.0f;
    // The pencil paints before any hit test, so a point under the pointer is never grabbed.
    if (g.Draw_Tool_On)
    {
        start_stroke(x, y);
        return;
    }

    // The hit test runs even in select mode so that Hit_Result and Hit_Index are fresh for the
    // release and for a double click.
    const int result = hit_test(x, y);
    if (view_state.Select_Mode)
    {
        if (Select_Gestures != nullptr)
            Select_Gestures->press(x, y);
        return;
    }
    switch (result)
    {
    case VORN_SHAPE::kHitStart:
        grab_start_point(g.Hit_Index, x, y);
        break;
    case VORN_SHAPE::kHitLastEnd:
        grab_last_end(x);
        break;
    case VORN_SHAPE::kHitHandle:
        grab_handle(g.Hit_Index);
        break;
    case VORN_SHAPE::kHitCurve:
        // Inserting is press-and-drag: the new point is grabbed at once.
        Rubber_Band = true;
        setMouseCursor(juce::MouseCursor::NormalCursor);
        Shape_Edit->insert_point_in_segment(g.Hit_Index, g.Hit_X, g.Hit_Y, true);
        // The new point follows the hit segment; storing its index keeps release_grab from erasing
        // it on a click.
        g.Inserted_Index = g.Hit_Index + 1;
        Segment_Light_Active = true;
        Shape_Edit->Drag_Start_X1(g.Inserted_Index, std::trunc(view_state.View_Width_Px),
                                  std::trunc(view_state.View_Height_Px));
        view_state.Snap_Hold = kSnapHold;
        Drag_Glow = true;
        break;
    default:
        // A press on empty space arms the rectangle selection, which band_drag opens only after
        // enough horizontal travel.
        Rubber_Band = true;
        Generate_Move_All_Select_Grid(false);
        break;
    }
}

int VORN_SG_EDITOR_CURVE_GL::hit_test(float x, float y)
{
    const CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    const float w = std::trunc(v.View_Width_Px);
    const float h = std::trunc(v.View_Height_Px);
    // Resetting the index first keeps a miss from leaving a stale index behind.
    g.Hit_Index = -1;
    g.Hit_Result = Shape_Edit->get_X_Y_From_shape(x / v.View_Width_Px, y / h, w, h, g.Hit_X, g.Hit_Y, g.Hit_Index,
                                                  table(), v.Select_Mode);
    return g.Hit_Result;
}

void VORN_SG_EDITOR_CURVE_GL::grab_start_point(int index, float x, float y)
{
    CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    Shape_Edit->Drag_Start_X1(index, std::trunc(v.View_Width_Px), std::trunc(v.View_Height_Px));
    Hot_Point_A = Hot_End_A = Hot_End_B = Hot_Handle_A = Hot_Handle_B = -1;
    Hot_Point_B = index;
    start_grab(x);
    // Fills the snap lists for the point that was just grabbed, from the press position and the
    // point's own position.
    curve_move_grids::point_snap_lists(v, x, y, g.Hit_X, g.Hit_Y, g);
}

void VORN_SG_EDITOR_CURVE_GL::grab_last_end(float x)
{
    Shape_Edit->Drag_Start_Last_End(std::trunc(view_state.View_Width_Px), std::trunc(view_state.View_Height_Px));
    Hot_Point_A = Hot_Point_B = Hot_End_A = Hot_Handle_A = Hot_Handle_B = -1;
    Hot_End_B = Shape_Edit->count() - 1;
    start_grab(x);
}

// What every grab of a point or end starts: the glow, the snap hold and a fresh shake detection.
void VORN_SG_EDITOR_CURVE_GL::start_grab(float x)
{
    CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    Drag_Glow = true;
    Point_Light_Active = 1.0f;
    g.Axis_Lock = 0;
    v.Tilt = v.Tilt_Indicator = 0.0f;
    v.Snap_Hold = kSnapHold;
    // Sets the baseline for detect_shake; a zero toggle time lets the first shake toggle once the
    // clock has passed the repeat time.
    g.Shake_Reversal_Ms = UiClock::now();
    g.Shake_Toggle_Ms = 0;
    g.Shake_Reversal_X = x;
}

// A handle follows the pointer inside its segment's box; a selected one
// takes every other selected handle along.
void VORN_SG_EDITOR_CURVE_GL::grab_handle(int index)
{
    const float w = std::trunc(view_state.View_Width_Px);
    const float h = std::trunc(view_state.View_Height_Px);
    // A handle in a segment with zero width or height is not grabbed, because the pixel steps
    // below divide by both.
    const auto grabbable = [](const VORN_SHAPE_SEGMENT& s) { return s.curved && s.width != 0.0f && s.height != 0.0f; };
    const auto grab = [&](VORN_SHAPE_SEGMENT& s) {
        s.drag_handle = true;
        s.handle_origin[0] = s.c;
        s.handle_origin[1] = s.d;
        // The handle's change per pixel. A segment 0.25 wide in an 800 px view gives 1 / 200 =
        // 0.005 per pixel; the y step's sign follows whether the segment falls or rises.
        s.pixel_step[0] = 1.0f / (std::abs(s.width) * w);
        s.pixel_step[1] = (s.y1 > s.y2 ? 1.0f : -1.0f) / (std::abs(s.height) * h);
    };
    VORN_SHAPE_SEGMENT& hit = Shape_Edit->segment(index);
    if (! grabbable(hit))
        return;
    grab(hit);
    // Only a selected handle brings the other selected handles along; an unselected one moves
    // alone.
    if (hit.handle_selected)
        for (auto& s : Shape_Edit->segments)
            if (s.get() != &hit && s->handle_selected && grabbable(*s))
                grab(*s);
    Hot_Point_A = Hot_Point_B = Hot_End_A = Hot_End_B = Hot_Handle_A = -1;
    Hot_Handle_B = index;
    Point_Light_Active = 1.0f;
}

bool VORN_SG_EDITOR_CURVE_GL::anything_grabbed() const
{
    return std::any_of(Shape_Edit->segments.begin(), Shape_Edit->segments.end(),
                       [](const auto& s) { return grabbed(*s); });
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseDrag(float x, float y, float dx, float dy, float press_x, float press_y)
{
    // Each drag asks for a send at the next tick and leaves a range report for the release to
    // post. The pencil is checked first, then select mode, then grabs, then the rectangle.
    Post_Request = 2;
    Range_Report_Pending = true;
    if (gesture_state.Drawing)
    {
        stroke_drag(x, y);
        return;
    }
    if (view_state.Select_Mode)
    {
        if (Select_Gestures != nullptr)
            Select_Gestures->drag(x, y, dx, dy);
        return;
    }
    if (anything_grabbed())
        point_drag(x, dx, dy);
    else if (Rubber_Band)
        band_drag(x, y, dx, press_x, press_y);
}

void VORN_SG_EDITOR_CURVE_GL::point_drag(float x, float dx, float dy)
{
    const CurveViewState& v = view_state;
    detect_shake(x);
    set_help(kHelpDragPoints);

    const auto& segments = Shape_Edit->segments;
    const bool handle = std::any_of(segments.begin(), segments.end(), [](const auto& s) { return s->drag_handle; });
    // While the snap hold is on and no handle is grabbed, x offsets under 8 px become 0 and y
    // offsets do too when more than one point is selected. A dx of 5 becomes 0; a dx of 9 passes
    // unchanged.
    if (! handle && v.Snap_Hold != 0)
    {
        // Counts the selected starts plus the last end, which has no start of its own.
        const auto selected = std::count_if(segments.begin(), segments.end(),
                                            [](const auto& s) { return s->start_selected; })
                              + (segments.back()->end_selected ? 1 : 0);
        if (std::abs(dx) < kDeadZonePx)
            dx = 0.0f;
        if (std::abs(dy) < kDeadZonePx && selected > 1)
            dy = 0.0f;
    }
    // Grid snap uses the editor grid. Otherwise note snap, only while the hold is on, sets 96
    // vertical steps, and 0 leaves the axis free.
    int grid_x = 0, grid_y = 0;
    if (v.Grid_Snap)
    {
        grid_x = v.Grid_X;
        grid_y = v.Grid_Y;
    }
    else if (v.Note_Snap && v.Snap_Hold != 0)
    {
        grid_y = kNoteGridSteps;
    }
    Shape_Edit->Drag(dx, dy, grid_x, grid_y, v.Plain_Point_Move, v.Select_X1, v.Select_X2, 0.0f);
    Segment_Light_Active = true;
}

// A fast left-right shake toggles the snap hold, at most once per repeat time.
void VORN_SG_EDITOR_CURVE_GL::detect_shake(float x)
{
    CurveGestureState& g = gesture_state;
    const uint32_t now = UiClock::now();
    const float step = x - g.Drag_Last_X;
    // A reversal is a step whose sign is opposite to the last nonzero step. For example, a
    // reversal at 1000 ms and x 100 followed by one at 1100 ms and x 180 gives 80 / 100 = 0.8 px
    // per ms, which is above 0.5 inside the 139 ms window, so it toggles.
    if (g.Drag_Last_Dir * step < 0.0f)
    {
        if (now - g.Shake_Toggle_Ms > kShakeRepeatMs)
        {
            // At least 1 ms so the speed never divides by zero.
            const uint32_t elapsed = std::max<uint32_t>(1, now - g.Shake_Reversal_Ms);
            if (elapsed <= kShakeWindowMs
                && std::abs(x - g.Shake_Reversal_X) / static_cast<float>(elapsed) > kShakeSpeedPxPerMs)
            {
                view_state.Snap_Hold = view_state.Snap_Hold == kSnapHold ? 0 : kSnapHold;
                for (auto& s : Shape_Edit->segments)
                    s->start_glow = s->end_glow = kShakeFlash;
                Segment_Light_Active = true;
                g.Shake_Toggle_Ms = now;
            }
        }
        // Every reversal becomes the new baseline, whether or not it toggled.
        g.Shake_Reversal_Ms = now;
        g.Shake_Reversal_X = x;
    }
    // A zero step keeps the last direction, so a pause does not hide a reversal.
    if (step != 0.0f)
        g.Drag_Last_Dir = step;
    g.Drag_Last_X = x;
}

void VORN_SG_EDITOR_CURVE_GL::band_drag(float x, float y, float dx, float press_x, float press_y)
{
    CurveViewState& v = view_state;
    setMouseCursor(juce::MouseCursor::CrosshairCursor);
    // Only horizontal travel opens the rectangle; until then the drag only shows the crosshair.
    if (std::abs(dx) <= kBandStartPx)
        return;
    v.Band_Visible = true;
    const float x1 = press_x / v.View_Width_Px, y1 = press_y / v.View_Height_Px;
    const float x2 = x / v.View_Width_Px, y2 = y / v.View_Height_Px;
    v.Band_X1 = std::min(x1, x2);
    v.Band_X2 = std::max(x1, x2);
    v.Band_Y1 = std::min(y1, y2);
    v.Band_Y2 = std::max(y1, y2);
    const bool add = InputState::modifiers().isShiftDown();
    // Without shift the selection is rebuilt from the band on every event, so shrinking the band
    // deselects points.
    if (! add)
        Shape_Edit->clear_selection();
    const float width = v.Band_X2 - v.Band_X1, height = v.Band_Y2 - v.Band_Y1;
    // A rectangle with zero width or height selects nothing.
    if (width != 0.0f && height != 0.0f)
        Shape_Edit->Selection_Point_Select({ v.Band_X1, v.Band_Y1, width, height }, true, false, add);
    v.Plain_Point_Move = true;
    Point_Light_Active = 1.0f;
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseUp(float x, float y, bool moved, bool right_button)
{
    CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    // A pending range report is posted before the right button returns, so it is sent for either
    // button.
    if (Range_Report_Pending)
    {
        post_to_window(kNoRange);
        Range_Report_Pending = false;
    }
    if (right_button)
    {
        post_to_window(kRightRelease);
        return;
    }
    Flash_Index = 0;
    g.Mouse_Last[0] = x;
    g.Mouse_Last[1] = y;
    g.Axis_Lock = 0;
    v.Snap_Hold = 0;
    v.Tilt = v.Tilt_Indicator = 0.0f;
    Post_Request = 2;
    v.Start_Drag = false;
    Reselect_Left = Reselect_Right = false;
    if (v.Select_Mode)
        Generate_Move_All_Select_Grid(false);
    // A click that erased a point has already released everything.
    if (release_grab(x, y, moved))
        return;

    release_grabs(*Shape_Edit);
    Shape_Edit->Repare_in_case_lot_of_point_mess(false);
    Drag_Glow = false;
    g.Inserted_Index = -1;
    if (v.Select_Mode)
    {
        if (Select_Gestures != nullptr)
            Select_Gestures->release(moved);
    }
    else if (! moved && g.Hit_Result != VORN_SHAPE::kHitHandle)
    {
        Shape_Edit->clear_selection();
    }
    v.Band_Visible = false;
    // Ending a stroke keeps Rubber_Band as start_stroke left it.
    if (g.Drawing)
        end_stroke();
    else
        Rubber_Band = false;
}

// A click on a point with something grabbed erases that point unless it is
// selected or was just inserted, and ends the release; true when it did.
bool VORN_SG_EDITOR_CURVE_GL::release_grab(float x, float y, bool moved)
{
    if (! anything_grabbed())
        return false;
    Hot_Point_A = Hot_Point_B = Hot_End_A = Hot_End_B = Hot_Handle_A = Hot_Handle_B = -1;
    Point_Light_Active = 1.0f;
    // The highlights are cleared even when this returns false and GL_mouseUp does the normal
    // release.
    if (moved || hit_test(x, y) != VORN_SHAPE::kHitStart)
        return false;

    CurveGestureState& g = gesture_state;
    // A selected point or the point inserted by this press survives the click; the guard stops the
    // coming double-click from selecting everything.
    if (! Shape_Edit->segment(g.Hit_Index).start_selected && g.Hit_Index != g.Inserted_Index)
    {
        Shape_Edit->remove_point_X1(g.Hit_Index);
        g.Erase_Guard = true;
    }
    g.Inserted_Index = -1;
    release_grabs(*Shape_Edit);
    Shape_Edit->Repare_in_case_lot_of_point_mess(false);
    Drag_Glow = false;
    view_state.Band_Visible = false;
    Rubber_Band = false;
    return true;
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseDoubleClick(float x, float y)
{
    CurveGestureState& g = gesture_state;
    g.Mouse_Last[0] = x;
    g.Mouse_Last[1] = y;
    Post_Request = 2;
    if (g.Draw_Tool_On)
        return;
    const bool select_mode = view_state.Select_Mode && Select_Gestures != nullptr;
    // In select mode, resetting the start at the pointer takes priority over the hit-based
    // commands.
    if (select_mode && Select_Gestures->reset_start(x, y))
        return;
    // A fresh hit test is needed because the first click may have changed the shape.
    hit_test(x, y);
    if (double_click_hit())
        return;
    if (select_mode)
        Select_Gestures->toggle_range();
}

// The double-click command of what the hit test found; true when it erased
// the selected points, which ends the double click.
bool VORN_SG_EDITOR_CURVE_GL::double_click_hit()
{
    CurveViewState& v = view_state;
    const CurveGestureState& g = gesture_state;
    const int index = g.Hit_Index;
    switch (g.Hit_Result)
    {
    case VORN_SHAPE::kHitNothing:
        // Selects every point with a rectangle slightly larger than the area, unless the first
        // click erased a point.
        if (! g.Erase_Guard && v.Edit_Tool == kPointTool)
        {
            Shape_Edit->Selection_Point_Select({ 0.0f, 0.0f, kWholeArea, kWholeArea }, true, false, false);
            v.Plain_Point_Move = true;
            Point_Light_Active = 1.0f;
        }
        return false;
    case VORN_SHAPE::kHitStart:
        // Double-clicking the first point toggles the loop, and a selected point erases the
        // selection. If nothing is erased, the double click goes on to toggle_range in select
        // mode.
        if (index == 0)
            toggle_loop();
        else if (Shape_Edit->segment(index).start_selected)
            return erase_selected_points(index);
        return false;
    case VORN_SHAPE::kHitHandle:
        // Straightens the hit handle and every selected handle.
        for (int i = 0; i < Shape_Edit->count(); ++i)
        {
            VORN_SHAPE_SEGMENT& s = Shape_Edit->segment(i);
            if (i == index || s.handle_selected)
                s.c = s.d = kStraight;
        }
        return false;
    case VORN_SHAPE::kHitLastEnd:
        // The last end toggles the loop only when the shape has a single segment.
        if (Shape_Edit->count() == 1)
            toggle_loop();
        return false;
    default:
        return false;
    }
}

// Linking the ends puts the first point at x 0 on the last end's level.
void VORN_SG_EDITOR_CURVE_GL::toggle_loop()
{
    VORN_SHAPE& shape = *Shape_Edit;
    // Turning the loop off leaves the first point where it is.
    shape.LI = ! shape.LI;
    if (shape.LI)
        shape.segment(0).set_start(0.0f, shape.segments.back()->y2);
}

bool VORN_SG_EDITOR_CURVE_GL::erase_selected_points(int index)
{
    VORN_SHAPE& shape = *Shape_Edit;
    // If the hit point cannot be removed, the double click is not consumed.
    if (! shape.remove_point_X1(index))
        return false;
    // Each removal changes the indices after it: scan again from the start.
    for (int i = 1; i < shape.count();)
        i = shape.segment(i).start_selected && shape.remove_point_X1(i) ? 1 : i + 1;
    Shape_Edit->clear_selection();
    Point_Light_Active = 1.0f;
    return true;
}

// One grid step per whole unit of wheel travel, at most one per event.
void VORN_SG_EDITOR_CURVE_GL::GL_mouseWheel(float delta_y, bool reversed)
{
    float& travel = gesture_state.Wheel_Accumulator;
    // Travel is scaled by 4 and wrapped by one unit per event. A deltaY of 0.3 from 0 gives 1.2,
    // posts up and leaves 0.2. A deltaY of -0.05 gives -0.2, posts down and leaves 0.8, so any
    // negative total steps down.
    travel += 4.0f * (reversed ? -delta_y : delta_y);
    if (travel > 1.0f)
    {
        travel -= 1.0f;
        post_to_window(kWheelUp);
    }
    else if (travel < 0.0f)
    {
        travel += 1.0f;
        post_to_window(kWheelDown);
    }
}

void VORN_SG_EDITOR_CURVE_GL::set_help(int code)
{
    // Posting only on change means repeated hovers over the same target send the text once.
    if (code == gesture_state.Help_Code)
        return;
    gesture_state.Help_Code = code;
    post_to_window(kShowHelp);
}
