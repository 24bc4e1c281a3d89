// The curve editor's pencils: a stroke paints the shape column by column
// with a line, a flat step or the "+" pencil's stamp.
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "gui/shape_editor/CurvePencil.h"
#include "shapes/SHAPE_DRAW_Data.h"
#include "shapes/VORN_SHAPE.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The line pencil leaves slivers at level 0 where two of its lines meet.
constexpr float kSliver = 0.001f;
constexpr int kHelpDraw = 3;
}

// Nothing is painted at the press: the first drag event paints.
void VORN_SG_EDITOR_CURVE_GL::start_stroke(float x, float y)
{
    CurveGestureState& g = gesture_state;
    g.Drawing = true;
    g.Draw_Last_X = x;
    g.Draw_Last_Y = y;
    Shape_Edit->clear_selection();
    Point_Light_Active = 1.0f;
    Rubber_Band = false;
    view_state.Plain_Point_Move = false;
    view_state.Select_Mode = false;
}

void VORN_SG_EDITOR_CURVE_GL::stroke_drag(float x, float y)
{
    CurveGestureState& g = gesture_state;
    const float px = std::trunc(x);
    const float py = std::trunc(y);
    const float d = px - g.Draw_Last_X;
    const float half_column = 0.5f * view_state.View_Width_Px / static_cast<float>(view_state.Grid_X);
    const int k = curve_pencil::steps(d, half_column);
    if (k == 1)
    {
        paint_step(px, py);
        if (view_state.Edit_Tool == kLinePencil)
            clean_after_line_pencil();
    }
    else
    {
        const float kf = static_cast<float>(k);
        for (int j = 1; j <= k; ++j)
            paint_step(g.Draw_Last_X + static_cast<float>(j) * d / kf,
                       g.Draw_Last_Y + static_cast<float>(j) * (py - g.Draw_Last_Y) / kf);
    }
    g.Draw_Last_X = px;
    g.Draw_Last_Y = py;
    for (auto& s : Shape_Edit->segments)
    {
        if (s->x1 > s->x2)
            std::swap(s->x1, s->x2);
        s->measure();
    }
    Segment_Light_Active = true;
}

void VORN_SG_EDITOR_CURVE_GL::paint_step(float x, float y)
{
    const CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    const int n = v.Grid_X;
    const float x01 = x / v.View_Width_Px;
    const int c = curve_pencil::column(x01, n);
    g.Column_X1 = static_cast<float>(c) / static_cast<float>(n);
    g.Column_X2 = static_cast<float>(c + 1) / static_cast<float>(n);
    g.Row_Y = curve_pencil::painted_row(y / v.View_Height_Px, v.Grid_Snap, v.Grid_Y);
    const float level = 1.0f - g.Row_Y;
    switch (v.Edit_Tool)
    {
    case kLinePencil:
        Shape_Edit->draw_step_Lin(g.Column_X1, g.Column_X2, x01, level, table());
        break;
    case kPlusPencil:
        // The four negative shifts leave the stamp's curves as they are.
        Draw_Data->Insert_Step(c, std::clamp(level, 0.0f, 1.0f), -1.0f, -1.0f, -1.0f, -1.0f, table(), 1.0f, 0.0f,
                               Shape_Edit.get(), n);
        break;
    case kStepPencil:
        Shape_Edit->draw_step_H(g.Column_X1, g.Column_X2, level, table());
        break;
    default:
        break;
    }
}

void VORN_SG_EDITOR_CURVE_GL::end_stroke()
{
    gesture_state.Drawing = false;
    if (view_state.Edit_Tool == kLinePencil)
        clean_after_line_pencil();
    Post_Request = 2;
}

// Removes every sliver but the first segment; each removal changes the
// indices after it, so the scan starts again.
void VORN_SG_EDITOR_CURVE_GL::clean_after_line_pencil()
{
    VORN_SHAPE& shape = *Shape_Edit;
    const auto sliver = [](const VORN_SHAPE_SEGMENT& s) {
        return s.width < kSliver && s.y1 < kSliver && s.y2 < kSliver;
    };
    for (int i = 1; i < shape.count();)
    {
        const int before = shape.count();
        if (sliver(shape.segment(i)))
            shape.remove_point_X1(i);
        i = shape.count() < before ? 1 : i + 1;
    }
}

// The hover highlight never offsets the column and shows only rows 0..Grid_Y - 1.
void VORN_SG_EDITOR_CURVE_GL::hover_column(float x, float y)
{
    const CurveViewState& v = view_state;
    CurveGestureState& g = gesture_state;
    const int n = v.Grid_X;
    const int c = curve_pencil::column(x / v.View_Width_Px, n);
    g.Column_X1 = static_cast<float>(c) / static_cast<float>(n);
    g.Column_X2 = static_cast<float>(c + 1) / static_cast<float>(n);
    g.Row_Y = curve_pencil::hover_row(y / v.View_Height_Px, v.Grid_Snap, v.Grid_Y);
    set_help(kHelpDraw);
}
