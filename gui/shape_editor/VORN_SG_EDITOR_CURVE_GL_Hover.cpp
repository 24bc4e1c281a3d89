// The curve editor's hover: while no button is held, the pointer shows what
// a press would do — the point, end or handle it would grab lights up, the
// cursor and the help text change, and the readout follows the pointer or
// the point. Also the click indicators that screen recordings show.
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/platform/InputState.h"
#include "gui/shape_editor/CurvePencil.h"
#include "shapes/VORN_SHAPE.h"

namespace
{
// Help texts of the point tool (`Help_Code`).
constexpr int kHelpDragPoint = 0;
constexpr int kHelpDragSelection = 1;
constexpr int kHelpAddPoint = 4;
constexpr int kHelpSelectPoints = 5;
constexpr int kHelpDragHandle = 6;
// Empty space highlights one of this many columns whatever the grid.
constexpr int kHoverColumns = 16;

bool marked(const VORN_SHAPE_SEGMENT& s) { return s.start_selected || s.handle_selected || s.end_selected; }
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseMove(float x, float y)
{
    CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    if (Click_Display)
        Shift_Held = InputState::modifiers().isShiftDown();
    if (g.Erase_Guard && x != g.Down_X && y != g.Down_Y)
        g.Erase_Guard = false;
    Show_Record = false;
    v.Hover_On_Point = v.Hover_Level_Line = false;
    v.Hover_X = x / v.View_Width_Px;
    v.Hover_Y = 1.0f - y / v.View_Height_Px;
    Hot_Point_A = Hot_Point_B = Hot_End_A = Hot_End_B = Hot_Handle_A = Hot_Handle_B = -1;
    Hover_Light_On = false;
    Point_Light_Active = 1.0f;
    if (g.Draw_Tool_On || g.Drawing)
    {
        hover_column(x, y);
        return;
    }
    hover_hit(x, y);
    if (v.Select_Mode && Select_Gestures != nullptr)
        if (const auto shown = Select_Gestures->hover(x, y))
            setMouseCursor(*shown);
}

void VORN_SG_EDITOR_CURVE_GL::GL_mouseEnter() { view_state.Mouse_Outside = false; }

void VORN_SG_EDITOR_CURVE_GL::GL_mouseExit()
{
    view_state.Mouse_Outside = true;
    gesture_state.Column_X1 = gesture_state.Column_X2 = 0.0f;
}

// The press's own hit test decides, so that what lights up is what a press grabs.
void VORN_SG_EDITOR_CURVE_GL::hover_hit(float x, float y)
{
    CurveViewState& v = view_state;
    const CurveGestureState& g = gesture_state;
    int result = hit_test(x, y);
    v.Hover_On_Selected_Point = v.Hover_On_Selected_Handle = false;
    if (result == VORN_SHAPE::kHitStart || result == VORN_SHAPE::kHitLastEnd)
    {
        const VORN_SHAPE_SEGMENT& s = Shape_Edit->segment(g.Hit_Index);
        const bool selected = result == VORN_SHAPE::kHitStart ? s.start_selected : s.end_selected;
        // Select mode grabs only selected points: any other is empty space to it.
        if (v.Select_Mode && ! selected)
            result = VORN_SHAPE::kHitNothing;
    }
    if (! v.Select_Mode)
        setMouseCursor(result == VORN_SHAPE::kHitCurve ? juce::MouseCursor::CrosshairCursor
                                                       : juce::MouseCursor::NormalCursor);
    switch (result)
    {
    case VORN_SHAPE::kHitNothing:
        hover_16_columns(x, y);
        // Select mode's zone names the help, so that one move posts one text.
        if (! v.Select_Mode)
            set_help(kHelpSelectPoints);
        break;
    case VORN_SHAPE::kHitCurve:
        set_help(kHelpAddPoint);
        break;
    case VORN_SHAPE::kHitStart:
    case VORN_SHAPE::kHitLastEnd:
        // Select mode's hover takes the selected points it grabs.
        if (! v.Select_Mode)
            hover_point();
        break;
    case VORN_SHAPE::kHitHandle:
        hover_handle();
        break;
    default:
        break;
    }
}

// A point or the last end in the point tool: the readout follows it, and an
// unselected one lights alone; a selected one lights with the selection.
void VORN_SG_EDITOR_CURVE_GL::hover_point()
{
    CurveViewState& v = view_state;
    const CurveGestureState& g = gesture_state;
    const VORN_SHAPE_SEGMENT& s = Shape_Edit->segment(g.Hit_Index);
    const bool end = g.Hit_Result == VORN_SHAPE::kHitLastEnd;
    v.Hover_On_Point = v.Hover_Level_Line = true;
    v.Hover_X = g.Hit_X;
    v.Hover_Y = g.Hit_Y;
    if (end ? s.end_selected : s.start_selected)
    {
        v.Hover_On_Selected_Point = true;
    }
    else
    {
        (end ? Hot_End_A : Hot_Point_A) = g.Hit_Index;
        Hover_Light_On = true;
    }
    set_help(marked(s) ? kHelpDragSelection : kHelpDragPoint);
}

void VORN_SG_EDITOR_CURVE_GL::hover_handle()
{
    const int index = gesture_state.Hit_Index;
    if (Shape_Edit->segment(index).handle_selected)
    {
        view_state.Hover_On_Selected_Handle = true;
    }
    else
    {
        Hot_Handle_A = index;
        Hover_Light_On = true;
    }
    set_help(kHelpDragHandle);
}

void VORN_SG_EDITOR_CURVE_GL::hover_16_columns(float x, float y)
{
    CurveGestureState& g = gesture_state;
    const float n = static_cast<float>(kHoverColumns);
    const int c = curve_pencil::column(x / view_state.View_Width_Px, kHoverColumns);
    g.Column_X1 = static_cast<float>(c) / n;
    g.Column_X2 = static_cast<float>(c + 1) / n;
    g.Row_Y = y / view_state.View_Height_Px;
}

void VORN_SG_EDITOR_CURVE_GL::show_click(juce::Point<float> position, bool right_button, bool double_click)
{
    if (! Click_Display)
        return;
    Click_Double = double_click;
    (right_button ? Click_Right_Fade : Click_Left_Fade) = 1.0f;
    Click_X = position.x;
    Click_Y = position.y;
}

void VORN_SG_EDITOR_CURVE_GL::follow_click(juce::Point<float> position)
{
    if (! Click_Display)
        return;
    Click_X = position.x;
    Click_Y = position.y;
    Shift_Held = InputState::modifiers().isShiftDown();
}
