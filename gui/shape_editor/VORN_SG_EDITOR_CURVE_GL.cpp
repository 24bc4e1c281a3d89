/*
 * Draws and animates a shape generator's curve in an OpenGL view. It keeps an editable working
 * shape loaded from the generator's current shape, a record shape drawn in its place while
 * following the engine, and a short drawing copy rebuilt under a lock for the render side. A timer
 * tick runs only while the window is shown and the view is enabled and visible. Each tick reads
 * the generator's block, rebuilds the drawing copy, posts pending shape sends to the parent
 * window, moves every fade level by the elapsed time and publishes a copy of the view state. It
 * then asks the GL context for a frame, at most once per kFrameEveryMs. Select-mode gestures are
 * handed over as a CurveSelectMode built from this view's shape, state and grids.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/platform/UiClock.h"
#include "gui/shape_editor/CurveColours.h"
#include "gui/shape_editor/CurveMoveGrids.h"
#include "gui/shape_editor/CurveSelectMode.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Short.h"

#include <algorithm>
#include <cmath>

namespace
{
// juce::Random::nextInt(n) returns 0 to n-1, so each generator seed lies between 0 and 999998.
constexpr int kSeedRange = 999999;
// Fractions of the component width: the curve area's width, and its margin on every side.
constexpr float kAreaScale = 0.946f;
// The area width plus a margin on each side fills the width exactly: 0.946 + 2 × 0.027 = 1.0.
constexpr float kMargin = 0.027f;
// Effect-parameter values that bound the fill under the curve.
constexpr int kUnderGradient1 = 18;
constexpr int kUnderGradient2 = 19;
// Note readout: steps of a semitone over eight octaves.
constexpr float kNoteSteps = 96.0f;

// Level rates, per second.
constexpr float kOpenRate = 5.5f;
// A rate of 5.5 takes a level from 0 to 1 in about 0.18 s, 4.9 takes about 0.2 s, and 0.76 takes
// about 1.3 s.
constexpr float kSelectModeRate = 5.5f;
constexpr float kGridSnapRate = 7.0f;
constexpr float kFadeRate = 4.9f;
constexpr float kFlashIndexRate = 0.76f;
constexpr float kRepeatMarkRate = 2.9f;
constexpr float kBannerRate = 2.9f;
constexpr float kLevelLineRate = 2.9f;
constexpr float kGlowUpRate = 12.0f;
constexpr float kGlowDownRate = 5.0f;
constexpr float kOutsideRate = 1.3f;
constexpr float kClickRate = 3.4f;
constexpr float kZoneEdgeUpRate = 8.9f;
constexpr float kZoneUpRate = 6.3f;
constexpr float kSegmentFlashRate = 3.9f;
constexpr float kPointLightUpRate = 8.0f;
constexpr float kPointLightDownRate = 4.0f;
constexpr float kReadoutRate = 9.9f;

// Moves level towards target (0 or 1) at up or down per second, within 0..1;
// true when it moved.
bool move_towards(float& level, bool target, float up, float down, float dt)
{
    // Example: from 0.3 with target true, up 5.5 and dt 0.1, the level becomes 0.85 and the
    // function returns true. At 1.0 with target true, the clamp keeps 1.0 and it returns false, so
    // callers repaint only while a level moves.
    const float before = level;
    level = std::clamp(target ? level + up * dt : level - down * dt, 0.0f, 1.0f);
    return level != before;
}

bool move_towards(float& level, bool target, float rate, float dt) { return move_towards(level, target, rate, rate, dt); }

// Shape_Edit and Shape_Record both start as this one-segment shape until a generator's shape is
// loaded over them.
std::unique_ptr<VORN_SHAPE> one_straight_segment()
{
    auto shape = std::make_unique<VORN_SHAPE>();
    shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f));
    return shape;
}

// The drawing copy: the six values, the curved flag, selection, light and
// flash levels and the handle point of every segment, with LI, ST and SP.
void copy_to_short(const VORN_SHAPE& shape, VORN_SHAPE_Short& target)
{
    target.segments.clear();
    target.segments.reserve(shape.segments.size());
    for (const auto& s : shape.segments)
    {
        VORN_SHAPE_SEGMENT_Short d;
        d.x1 = s->x1;
        d.y1 = s->y1;
        d.c = s->c;
        d.d = s->d;
        d.x2 = s->x2;
        d.y2 = s->y2;
        d.curved = s->curved;
        d.start_selected = s->start_selected;
        d.handle_selected = s->handle_selected;
        d.end_selected = s->end_selected;
        d.start_select_glow = s->start_select_glow;
        d.handle_select_glow = s->handle_select_glow;
        d.end_select_glow = s->end_select_glow;
        // c and d are fractions along the segment's span. Example: x1 0.2, x2 0.6 and c 0.5 give
        // control_x 0.4.
        d.control_x = s->x1 + s->c * (s->x2 - s->x1);
        d.control_y = s->y1 + s->d * (s->y2 - s->y1);
        d.start_glow = s->start_glow;
        d.end_glow = s->end_glow;
        target.segments.push_back(d);
    }
    target.LI = shape.LI;
    target.ST = shape.ST;
    target.SP = shape.SP;
}

// (x + y)^2 + y^2 of the display's position, wrapping as 32-bit arithmetic does.
int monitor_signature(juce::Rectangle<int> area)
{
    // Unsigned arithmetic makes the overflow wrap defined. Example: a display at x 1920, y 0 gives
    // 1920² = 3686400. The value keys the frame gate to the display the view is on.
    const auto s = static_cast<uint32_t>(area.getX() + area.getY());
    const auto y = static_cast<uint32_t>(area.getY());
    return static_cast<int>(s * s + y * y);
}
}

VORN_SG_EDITOR_CURVE_GL::Seeds VORN_SG_EDITOR_CURVE_GL::Seeds::random()
{
    juce::Random& system = juce::Random::getSystemRandom();
    return { system.nextInt64(), system.nextInt64() };
}

VORN_SG_EDITOR_CURVE_GL::VORN_SG_EDITOR_CURVE_GL(SG* sg, const fast_Bezier* bezier, Seeds seeds)
    : SG_Current(sg), Bezier(bezier), Shape_Edit(one_straight_segment()), Shape_Record(one_straight_segment()),
      Shape_Short(std::make_unique<VORN_SHAPE_Short>()), render_random(seeds.render)
{
    // The generator seeds come from Seed_Source, so a fixed Seeds value gives the same generator
    // seeds on every construction.
    Seed_Source.setSeed(seeds.generators);
    for (size_t i = 0; i < Random_Gen.size(); ++i)
    {
        Random_Seed[i] = Seed_Source.nextInt(kSeedRange);
        Random_Gen[i].setSeed(Random_Seed[i]);
    }
    if (SG_Current != nullptr)
    {
        Current_Shape_Index = SG_Current->current_shape();
        load_working_shape();
    }
    // The select gestures are plugged in after Shape_Edit exists and the working shape has loaded,
    // because they are given that shape. Their messages and help codes come back through
    // post_to_window and set_help.
    plug_select_gestures(std::make_unique<CurveSelectMode>(CurveSelectMode::Editor {
        *Shape_Edit, view_state, gesture_state, table(), Select_Grid, Block_Grid, Range_Steps, Rubber_Band,
        Reselect_Left, Reselect_Right, Point_Light_Active, Segment_Light_Active, Drag_Glow, Hot_Point_B, Hot_End_B,
        [this](int message) { post_to_window(message); }, [this](int code) { set_help(code); } }));
    // The monitor area is read first so the frame gate starts from the current display's
    // signature.
    read_monitor_area();
    frame_gate = CurveFrameGate(monitor_signature_now);
    Last_Tick_Ms = UiClock::now();
    setOpaque(true);
    setSize(100, 100);

    // Continuous repainting is off, so frames come only from tick's triggerRepaint. A swap
    // interval of 1 ties swaps to the display refresh where the driver allows it.
    openGLContext.setRenderer(this);
    openGLContext.setComponentPaintingEnabled(false);
    openGLContext.setContinuousRepainting(false);
    openGLContext.setSwapInterval(1);
    gl_attachment.attach();
    // This may start the timer and run a first tick immediately. That is why it comes after the GL
    // context is set up.
    follow_showing();
}

// The context goes first, so that no frame runs against what follows.
VORN_SG_EDITOR_CURVE_GL::~VORN_SG_EDITOR_CURVE_GL()
{
    // Stopping the timer first keeps any tick from triggering a repaint while the context
    // detaches.
    stopTimer();
    gl_attachment.detach();
}

// An editor made without the window's table reads a table of its own (the
// rows are shared by every table of the process).
const fast_Bezier& VORN_SG_EDITOR_CURVE_GL::table() const
{
    // This static is built on the first call that finds no table, then reused for the rest of the
    // process.
    static const fast_Bezier own;
    return Bezier != nullptr ? *Bezier : own;
}

// An empty shape list keeps the working shape as it is.
void VORN_SG_EDITOR_CURVE_GL::load_working_shape()
{
    // An out-of-range index or a null stored shape leaves Shape_Edit as it was.
    if (SG_Current == nullptr || Current_Shape_Index < 0
        || static_cast<size_t>(Current_Shape_Index) >= SG_Current->shapes.size())
        return;
    const VORN_SHAPE_Store* stored = SG_Current->shapes[(size_t) Current_Shape_Index].get();
    if (stored == nullptr)
        return;
    stored->update_to_SHAPE(*Shape_Edit);
    Shape_Edit->Repare_in_case_lot_of_point_mess(false);
}

// A null generator is stored but leaves the IDs, the shape and Note_Snap as they were.
void VORN_SG_EDITOR_CURVE_GL::update_SG_Current(SG* sg)
{
    SG_Current = sg;
    if (sg == nullptr)
        return;
    const SG_PARAM_BLOCK& b = *sg->block;
    SG_ID[0] = b.ID_RK;
    SG_ID[1] = b.ID_LV;
    SG_ID[2] = b.ID_FX;
    SG_ID[3] = b.ID_SG;
    const int index = sg->current_shape();
    const bool changed = index != Current_Shape_Index;
    Current_Shape_Index = index;
    load_working_shape();
    if (view_state.Select_Mode)
        Reselect();
    if (changed)
        Generate_Move_All_Select_Grid(false);
    // Note snap is on when the generator's final label contains ":ANSNAP:", matched ignoring case.
    view_state.Note_Snap = juce::String::fromUTF8(b.SG_FINAL_LABEL).containsIgnoreCase(":ANSNAP:");
}

void VORN_SG_EDITOR_CURVE_GL::reset_SG_SHAPE_SELECT()
{
    Flash_Index = -1;
    const int index = SG_Current != nullptr ? SG_Current->current_shape() : 0;
    const bool changed = index != Current_Shape_Index;
    Current_Shape_Index = index;
    load_working_shape();
    // The capture snapshot is taken after the load, so it holds the newly selected shape. It is
    // retaken only when the index changed.
    if (changed)
        Snapshot_for_Capture();
    if (view_state.Select_Mode)
        Reselect();
    if (changed)
        Generate_Move_All_Select_Grid(false);
}

void VORN_SG_EDITOR_CURVE_GL::Snapshot_for_Capture()
{
    Shape_Capture = Shape_Edit != nullptr ? std::make_unique<VORN_SHAPE>(*Shape_Edit) : nullptr;
}

void VORN_SG_EDITOR_CURVE_GL::set_scale(int scale_mask, int root_note)
{
    view_state.Scale_Mask = scale_mask;
    view_state.Scale_Root = root_note;
}

// A new shape generator: no hover, no range and nothing selected.
void VORN_SG_EDITOR_CURVE_GL::reset_interaction()
{
    CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    g.Column_X1 = g.Column_X2 = 0.0f;
    // The gesture row resets to 1.0, while columns, hover and selection return to 0.
    g.Row_Y = 1.0f;
    g.Axis_Lock = 0;
    g.Start_At_Down = 0.0f;
    v.Hover_X = v.Hover_Y = 0.0f;
    v.Hover_On_Point = v.Hover_Level_Line = v.Hover_In_Block = false;
    v.Hover_Point_Fade = v.Hover_Line_Fade = v.Block_Zone_Fade = 0.0f;
    v.Select_X1 = v.Select_X2 = 0.0f;
    v.Start_Drag = false;
    v.Clear_Flash = v.Cleared_X1 = v.Cleared_X2 = 0.0f;
    Shape_Edit->clear_selection();
}

// The morph knob held or released: the edited shape shows again.
void VORN_SG_EDITOR_CURVE_GL::set_morph_knob_held(bool) { Show_Record = false; }

void VORN_SG_EDITOR_CURVE_GL::set_follow_curve(const VORN_SHAPE_Store* shape)
{
    if (shape == nullptr)
    {
        Show_Record = false;
        return;
    }
    // While the record shape is shown, rebuild_drawing_copy draws it instead of the working shape.
    // Edits still go to Shape_Edit.
    shape->update_to_SHAPE(*Shape_Record);
    Shape_Record->Repare_in_case_lot_of_point_mess(false);
    Show_Record = true;
}

void VORN_SG_EDITOR_CURVE_GL::set_edited_SP(float sp) { Shape_Edit->SP = sp; }

void VORN_SG_EDITOR_CURVE_GL::mark_shapes_replaced()
{
    // The endpoint glows start at 1 and flash_segments lowers them at 3.9 per second, so they fade
    // in about 0.26 s.
    for (auto& s : Shape_Edit->segments)
        s->start_glow = s->end_glow = 1.0f;
    Segment_Light_Active = true;
}

// A static curve reads at its phase point, a running one at its play position.
void VORN_SG_EDITOR_CURVE_GL::set_read_position(float position, float shape_value, float final_value)
{
    CurveViewState& v = view_state;
    v.Engine_Value = final_value;
    // SG_Mode 0 reads at a phase point. Any other mode moves only the play position.
    if (v.SG_Mode == 0)
    {
        v.Phase_X = position;
        v.Phase_Y = shape_value;
    }
    else
    {
        v.Play_Position = position;
    }
}

void VORN_SG_EDITOR_CURVE_GL::set_playing(bool playing) { view_state.Playing = playing; }

void VORN_SG_EDITOR_CURVE_GL::set_cover_level(float level) { cover_level = level; }

void VORN_SG_EDITOR_CURVE_GL::resized()
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    CurveViewState& v = view_state;
    // Example: w 400 and h 300 give a width of 378.4 px, a height of 300 − 2 × 0.027 × 400 = 278.4
    // px and View_Scale_Y 0.928. A zero size leaves the previous values.
    v.View_Scale_X = kAreaScale;
    v.View_Width_Px = kAreaScale * w;
    v.View_Height_Px = h - 2.0f * kMargin * w;
    v.View_Scale_Y = v.View_Height_Px / h;
}

void VORN_SG_EDITOR_CURVE_GL::Generate_Move_All_Select_Grid(bool with_pointer)
{
    const CurveViewState& v = view_state;
    curve_move_grids::build_select_grid(*Shape_Edit, v.Grid_X, with_pointer, v.Hover_X, v.Select_X1, v.Select_X2,
                                        Select_Grid);
}

void VORN_SG_EDITOR_CURVE_GL::Generate_Move_All_Block_Grid()
{
    const CurveViewState& v = view_state;
    curve_move_grids::build_block_grid(*Shape_Edit, v.Grid_X, v.Select_X1, v.Select_X2, Block_Grid);
}

void VORN_SG_EDITOR_CURVE_GL::Reselect()
{
    // Points light only when reselect reports a change.
    if (curve_move_grids::reselect(*Shape_Edit, view_state, Select_Grid))
        Point_Light_Active = 1.0f;
}

void VORN_SG_EDITOR_CURVE_GL::timerCallback() { tick(UiClock::now()); }

void VORN_SG_EDITOR_CURVE_GL::set_window_shown(bool shown)
{
    if (shown == window_shown)
        return;
    window_shown = shown;
    follow_showing();
}

// The tick serves only a view that can show: while the shape editor is
// closed (disabled), the library covers the view or the window is hidden,
// its timer rests. Shown again, the view takes the shape as it is now and
// draws it at once.
void VORN_SG_EDITOR_CURVE_GL::follow_showing()
{
    // The timer is started or stopped only when the wanted state differs from whether it runs, so
    // repeated calls do nothing.
    const bool wanted = window_shown && isEnabled() && isVisible();
    if (wanted == isTimerRunning())
        return;
    if (! wanted)
        return stopTimer();
    startTimer(kTickMs);
    const uint32_t now = UiClock::now();
    // The last frame request is set back by one frame interval, so the immediate tick passes the
    // frame check and draws at once.
    last_frame_request_ms = now - static_cast<uint32_t>(kFrameEveryMs);
    tick(now);
}

void VORN_SG_EDITOR_CURVE_GL::read_monitor_area()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(getScreenBounds()))
        Monitor_Area = display->totalArea;
    monitor_signature_now = monitor_signature(Monitor_Area);
}

void VORN_SG_EDITOR_CURVE_GL::tick(uint32_t now_ms)
{
    // A disabled or hidden view returns before Last_Tick_Ms is updated. The next dt then covers
    // the whole gap, and the clamp in move_towards lands every level on its target.
    if (! isEnabled() || ! isVisible())
        return;
    read_monitor_area();
    // Unsigned subtraction keeps dt right across a wrap of the millisecond clock.
    const float dt = static_cast<float>(now_ms - Last_Tick_Ms) / 1000.0f;
    Last_Tick_Ms = now_ms;
    if (Click_Display)
    {
        const bool left = move_towards(Click_Left_Fade, false, kClickRate, dt);
        const bool right = move_towards(Click_Right_Fade, false, kClickRate, dt);
        if (left || right)
            repaint();
        if (move_towards(Shift_Fade, Shift_Held, kClickRate, dt))
            repaint();
    }
    // Range reports go out even on ticks where the frame still holds the view.
    if (Range_Report_Pending)
        report_range();

    // A frame that holds the view past the bound keeps this tick's time for the next one.
    if (! gl_hand_over.begin_update())
    {
        carried_dt += dt;
        return;
    }
    const float elapsed = dt + carried_dt;
    carried_dt = 0.0f;
    copy_from_SG();
    rebuild_drawing_copy();
    // Post_Request 1 sends the shape quietly and 2 sends it normally. Resetting it to 0 makes each
    // request send once; paste_range sets 2.
    if (Post_Request == 1)
        post_to_window(kSendShapeAtRelease);
    else if (Post_Request == 2)
        post_to_window(kSendShape);
    Post_Request = 0;
    move_levels(elapsed);
    if (view_state.Select_Mode)
        move_select_levels(elapsed);
    flash_segments(elapsed);
    light_points(elapsed);
    read_note(elapsed);
    move_towards(view_state.Selected_Point_Fade, view_state.Hover_On_Selected_Point, kReadoutRate, elapsed);
    // The view is published after every level has moved, inside the hand-over, so a frame never
    // sees a half-updated state.
    publish_frame();
    gl_hand_over.end_update();

    // A frame is requested only while the view is showing, not paused and attached, and at least
    // kFrameEveryMs after the last request. The overlay image is painted before the GL repaint.
    if (isShowing() && ! paint_paused && gl_attachment.attached() && now_ms - last_frame_request_ms >= static_cast<uint32_t>(kFrameEveryMs))
    {
        last_frame_request_ms = now_ms;
        paint_overlay_image();
        openGLContext.triggerRepaint();
    }
}

void VORN_SG_EDITOR_CURVE_GL::report_range()
{
    const CurveViewState& v = view_state;
    // With no grid (Grid_X ≤ 0), Range_Steps keeps its last value but is still reported.
    if (v.Grid_X > 0)
    {
        // The selection width is counted in grid columns. Example: grid 16 with a selection from
        // 0.25 to 0.5 gives 4. Block ops 2 and 3 give the signed offset from Block_X1 instead.
        if (Rubber_Band || Reselect_Left || Reselect_Right || (v.Block_Op >= 5 && v.Block_Op <= 10))
            Range_Steps = v.Select_X2 == v.Select_X1 ? 0.0f : std::abs(v.Select_X2 - v.Select_X1) * v.Grid_X;
        else if (v.Block_Op == 2 || v.Block_Op == 3)
            Range_Steps = v.Select_X1 == v.Block_X1 ? 0.0f : (v.Select_X1 - v.Block_X1) * v.Grid_X;
        else
            Range_Steps = 0.0f;
    }
    post_to_window(Range_Steps != 0.0f ? kRangeColumns : kNoRange);
}

// Messages to the window go to the parent, as every child of the window does.
void VORN_SG_EDITOR_CURVE_GL::post_to_window(int message)
{
    // Without a parent, the message is dropped.
    if (auto* window = getParentComponent())
        window->postCommandMessage(message);
}

void VORN_SG_EDITOR_CURVE_GL::copy_from_SG()
{
    CurveViewState& v = view_state;
    if (SG_Current != nullptr)
    {
        const SG_PARAM_BLOCK& b = *SG_Current->block;
        // SG_clamp_grid bounds both grid values. A change in the clamped X grid rebuilds both move
        // grids at once.
        const int32_t grid_x = SG_clamp_grid(b.SG_GRID_X);
        const bool grid_changed = grid_x != v.Grid_X;
        v.Grid_X = grid_x;
        if (grid_changed)
        {
            Generate_Move_All_Select_Grid(false);
            Generate_Move_All_Block_Grid();
        }
        v.Grid_Y = SG_clamp_grid(b.SG_GRID_Y);
        v.Grid_Snap = b.SG_GRID_SNAP == 1;
        v.SG_Mode = b.SG_MODE;
        refresh_curve_colours(b, v);
        v.Under_Gradient_1 = b.FFX_PARAM[kUnderGradient1];
        v.Under_Gradient_2 = b.FFX_PARAM[kUnderGradient2];
    }
    // LI is copied from the working shape even when no generator is set.
    v.Shape_LI = Shape_Edit->LI;
}

void VORN_SG_EDITOR_CURVE_GL::rebuild_drawing_copy()
{
    // The lock keeps the render side from reading the short copy while it is rewritten.
    if (! short_hand_over.begin_update())
        return;   // the frame still reads the copy: the next tick rebuilds it
    {
        const juce::ScopedLock lock(Short_Lock);
        copy_to_short(Show_Record ? *Shape_Record : *Shape_Edit, *Shape_Short);
    }
    short_hand_over.end_update();
}

void VORN_SG_EDITOR_CURVE_GL::move_levels(float dt)
{
    CurveViewState& v = view_state;
    move_towards(v.Open_Fade, true, kOpenRate, dt);
    if (move_towards(v.Select_Mode_Fade, v.Select_Mode, kSelectModeRate, dt))
        repaint();
    move_towards(v.Grid_Snap_Fade, v.Grid_Snap, kGridSnapRate, dt);
    move_towards(v.Select_Fade, v.Select_Mode, kFadeRate, dt);
    if (Flash_Level > 0.0f)
    {
        move_towards(Flash_Level, false, kFlashIndexRate, dt);
        // When the flash dies out, the SMOOTH press count ends, so the next press starts again
        // from -1.
        if (Flash_Level == 0.0f)
            Flash_Index = -1;
    }
    move_towards(v.Range_Hint_Fade, v.Range_Hint, kFadeRate, dt);
    move_towards(v.Clear_Flash, false, kFadeRate, dt);

    move_towards(v.Band_Fade, v.Band_Visible, kFadeRate, dt);
    if (move_towards(Banner_Fade, Banner_Hover >= 0, kBannerRate, dt))
        repaint();
    move_towards(v.Selection_Fade, v.Plain_Point_Move, kFadeRate, dt);
    move_towards(v.Hover_Point_Fade, v.Hover_On_Point, kFadeRate, dt);
    // Outside select mode, the block hover is forced off so its zone fades out.
    if (! v.Select_Mode)
        v.Hover_In_Block = false;
    move_towards(v.Block_Zone_Fade, v.Hover_In_Block, kFadeRate, dt);
    move_towards(v.Hover_Line_Fade, v.Hover_Level_Line, kLevelLineRate, dt);
    move_towards(Drag_Glow_Level, Drag_Glow, kGlowUpRate, kGlowDownRate, dt);
    move_towards(v.Outside_Fade, v.Mouse_Outside, kOutsideRate, dt);
}

void VORN_SG_EDITOR_CURVE_GL::move_select_levels(float dt)
{
    CurveViewState& v = view_state;
    // Repeat marks only decay here. Other code raises them.
    for (float& level : v.Repeat_Mark_Level)
        move_towards(level, false, kRepeatMarkRate, dt);
    const int t = v.Hover_Target;
    // Hover targets 5 to 7 light the left zone and 8 to 10 the right zone. 2 and 3 light the block
    // zone, with 2 for move and 3 for copy. 6 and 9 light repeat, and 7 and 10 light expand.
    move_towards(v.Zone_Left_Fade, t >= 5 && t <= 7, kZoneEdgeUpRate, kFadeRate, dt);
    move_towards(v.Zone_Right_Fade, t >= 8 && t <= 10, kZoneEdgeUpRate, kFadeRate, dt);
    move_towards(v.Zone_Block_Fade, t == 2 || t == 3, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Move_Fade, t == 2, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Copy_Fade, t == 3, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Expand_L_Fade, t == 7, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Expand_R_Fade, t == 10, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Repeat_L_Fade, t == 6, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Zone_Repeat_R_Fade, t == 9, kZoneUpRate, kFadeRate, dt);
    move_towards(v.Block_Op_Fade, v.Block_Op == 2 || v.Block_Op == 3, kZoneUpRate, kFadeRate, dt);
}

// A dragged point glows with the drag; every other flash dies away.
void VORN_SG_EDITOR_CURVE_GL::flash_segments(float dt)
{
    if (! Segment_Light_Active)
        return;
    // The flag is cleared, then set again by any glow still dragged or still fading. Once every
    // glow reaches 0, the segments are skipped until someone sets the flag again.
    Segment_Light_Active = false;
    auto flash = [&](float& level, bool dragged) {
        if (dragged)
        {
            // A dragged endpoint copies Drag_Glow_Level, which rises at 12 and falls at 5 per
            // second.
            level = Drag_Glow_Level;
            Segment_Light_Active = true;
        }
        else if (level > 0.0f)
        {
            level = std::max(0.0f, level - kSegmentFlashRate * dt);
            Segment_Light_Active = true;
        }
    };
    for (auto& s : Shape_Edit->segments)
    {
        flash(s->start_glow, s->drag_start);
        flash(s->end_glow, s->drag_end);
    }
}

void VORN_SG_EDITOR_CURVE_GL::light_points(float dt)
{
    if (Point_Light_Active == 0.0f)
        return;
    // This uses the same pattern as the segment flash. Points stop updating once no glow moved
    // during a tick.
    Point_Light_Active = 0.0f;
    auto light = [&](float& level, bool lit) {
        if (move_towards(level, lit, kPointLightUpRate, kPointLightDownRate, dt))
            Point_Light_Active = 1.0f;
    };
    for (int i = 0; i < Shape_Edit->count(); ++i)
    {
        VORN_SHAPE_SEGMENT& s = Shape_Edit->segment(i);
        // Besides selection, the A and B hot indices also light a point.
        light(s.start_select_glow, s.start_selected || i == Hot_Point_A || i == Hot_Point_B);
        light(s.handle_select_glow, s.handle_selected || i == Hot_Handle_A || i == Hot_Handle_B);
        light(s.end_select_glow, s.end_selected || i == Hot_End_A || i == Hot_End_B);
    }
}

// In note-snap mode the hot point's level reads as a semitone step.
void VORN_SG_EDITOR_CURVE_GL::read_note(float dt)
{
    Note_Readout_On = false;
    if (view_state.Note_Snap)
    {
        // The first hot point or hot end found supplies the readout, and the loop stops there.
        for (int i = 0; i < Shape_Edit->count() && ! Note_Readout_On; ++i)
        {
            const VORN_SHAPE_SEGMENT& s = Shape_Edit->segment(i);
            const bool point = i == Hot_Point_A || i == Hot_Point_B;
            if (! point && i != Hot_End_A && i != Hot_End_B)
                continue;
            const float x = point ? s.x1 : s.x2;
            const float y = point ? s.y1 : s.y2;
            // Example: y 0.5 gives step floor(96 × 0.5) = 48, and y 1.0 gives 96. A new step
            // triggers a repaint.
            const int step = static_cast<int>(std::floor(kNoteSteps * y));
            if (step != Note_Step)
                repaint();
            Note_Step = step;
            Note_Readout_X = x;
            Note_Readout_Y = y;
            Note_Readout_On = true;
        }
    }
    if (move_towards(Note_Readout_Fade, Note_Readout_On, kReadoutRate, dt))
        repaint();
}

// The render side reads this copy, not view_state, so gestures can change view_state between
// frames.
void VORN_SG_EDITOR_CURVE_GL::publish_frame() { frame_view = view_state; }
