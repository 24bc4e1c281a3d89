#pragma once

#include <cstdint>
#include <vector>

// What the curve editor's mouse gestures keep between events: the last hit
// test, the press, the grab's snap hold and shake detection, the pencil
// stroke and its column, and the wheel. Message thread only; positions are
// view pixels unless named as fractions.
struct CurveGestureState
{
    // The last hit test: a VORN_SHAPE::Hit code, its segment and position
    // (x 0..1, level 0..1 upwards).
    int32_t Hit_Result = 0;
    int32_t Hit_Index = -1;
    float Hit_X = 0.0f;
    float Hit_Y = 0.0f;
    // The point the current press inserted on the curve, -1 none: a click
    // never erases it.
    int32_t Inserted_Index = -1;
    // A click has just erased a point; until the pointer leaves that spot a
    // double click selects nothing.
    bool Erase_Guard = false;

    float Mouse_Last[2] = { 0.0f, 0.0f };   // the last press, release or double click
    float Down_X = 0.0f;
    float Down_Y = 0.0f;

    // Shake detection of a grab: x at the previous event, the last non-zero
    // step, and where and when the pointer last reversed or the hold toggled.
    float Drag_Last_X = 0.0f;
    float Drag_Last_Dir = 0.0f;
    uint32_t Shake_Reversal_Ms = 0;
    uint32_t Shake_Toggle_Ms = 0;
    float Shake_Reversal_X = 0.0f;

    // Snap positions of a grabbed point (grid lines and its own start), and
    // where it was at the press.
    std::vector<float> Snap_X_List;
    std::vector<float> Snap_Y_List;
    float Drag_Start_Px_X = 0.0f;
    float Drag_Start_Px_Y = 0.0f;
    int32_t Axis_Lock = 0;   // select mode's global move: 0 undecided, 1 horizontal, 2 vertical
    float Start_At_Down = 0.0f;   // the shape's phase offset when the START marker was grabbed

    // Pencils: a pencil is chosen, a stroke runs, the point painted last, and
    // the column and row painted or under the pointer (fractions, row downwards).
    bool Draw_Tool_On = false;
    bool Drawing = false;
    float Draw_Last_X = 0.0f;
    float Draw_Last_Y = 0.0f;
    float Column_X1 = 0.0f;
    float Column_X2 = 0.0f;
    float Row_Y = 1.0f;

    int32_t Help_Code = -1;           // the help text the window shows
    float Wheel_Accumulator = 0.5f;   // a whole unit of wheel travel is one grid step
};
