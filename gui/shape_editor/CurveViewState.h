#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// What a curve-editor frame draws from besides the shape: geometry, grid,
// colours, the engine's running state and the animation levels. The message
// thread keeps one, changes it from its timer, mouse handlers and the
// engine's records, and publishes a copy to the render thread once per tick
// under the hand-over, so that a frame never reads a value being written.
struct CurveViewState
{
    static constexpr int kRepeatMarks = 48;

    // Curve-area geometry, fractions of the component and view pixels.
    float View_Scale_X = 0.946f;
    float View_Scale_Y = 0.8514f;
    float View_Width_Px = 300.0f;
    float View_Height_Px = 300.0f;

    // Grid and tools
    int32_t Edit_Tool = 0;   // 0 points, 1 line pencil, 2 step-insert pencil, 3 step pencil, 4 select
    int32_t Grid_X = 16;
    int32_t Grid_Y = 16;
    bool Grid_Snap = false;
    float Grid_Snap_Fade = 0.0f;
    int32_t SG_Mode = 0;
    bool Shape_LI = false;
    bool Note_Snap = false;
    int32_t Scale_Mask = 0;
    int32_t Scale_Root = 0;

    // Colours, refreshed every tick
    juce::Colour Colour_Background;
    juce::Colour Colour_Grid;
    juce::Colour Colour_Grid_Snap;
    juce::Colour Colour_Fill;
    juce::Colour Colour_Fill_Select;
    bool Fill_From_Level = false;
    juce::Colour Colour_Line;
    juce::Colour Colour_Accent;
    juce::Colour Colour_Level_Bar;

    // What the engine reports of the running shape generator
    float Engine_Value = 0.0f;
    float Phase_X = 0.0f;
    float Phase_Y = 0.0f;
    float Play_Position = 0.0f;
    bool Playing = false;
    float Under_Gradient_1 = 0.0f;
    float Under_Gradient_2 = 0.0f;

    // Pointer and guides (view pixels and the shape's 0..1 space)
    float Hover_X = 0.0f;
    float Hover_Y = 0.0f;
    float Tilt = 0.0f;
    float Tilt_Indicator = 0.0f;
    int32_t Snap_Hold = 0;
    float Hover_Point_Fade = 0.0f;
    bool Hover_On_Point = false;
    float Hover_Line_Fade = 0.0f;
    bool Hover_Level_Line = false;
    float Block_Zone_Fade = 0.0f;
    bool Hover_In_Block = false;
    bool Hover_On_Selected_Point = false;
    bool Hover_On_Selected_Handle = false;
    float Selected_Point_Fade = 0.0f;

    // Opening, cover and outside
    float Open_Fade = 0.0f;
    float Outside_Fade = 0.0f;
    bool Mouse_Outside = false;

    // Select mode
    bool Select_Mode = false;
    float Select_Mode_Fade = 0.0f;
    float Select_Fade = 0.0f;
    int32_t Hover_Target = 0;
    bool Start_Drag = false;
    float Select_X1 = 0.0f;
    float Select_X2 = 0.0f;
    float Clear_Flash = 0.0f;
    float Cleared_X1 = 0.0f;
    float Cleared_X2 = 0.0f;
    int32_t Block_Op = 0;   // 2 move, 3 copy, 6 and 9 repeat, 7 and 10 expand; 0 none
    float Block_X1 = 0.0f;
    float Block_X2 = 0.0f;
    float Repeat_Mark_X1[kRepeatMarks] = {};
    float Repeat_Mark_X2[kRepeatMarks] = {};
    float Repeat_Mark_Level[kRepeatMarks] = {};
    bool Range_Hint = false;
    float Range_Hint_Fade = 0.0f;
    float Zone_Left_Fade = 0.0f;
    float Zone_Right_Fade = 0.0f;
    float Zone_Block_Fade = 0.0f;
    float Zone_Move_Fade = 0.0f;
    float Zone_Copy_Fade = 0.0f;
    float Block_Op_Fade = 0.0f;
    float Zone_Expand_L_Fade = 0.0f;
    float Zone_Expand_R_Fade = 0.0f;
    float Zone_Repeat_L_Fade = 0.0f;
    float Zone_Repeat_R_Fade = 0.0f;
    bool Plain_Point_Move = true;
    float Selection_Fade = 0.0f;

    // Rubber band (y measured downwards)
    float Band_X1 = 0.0f;
    float Band_Y1 = 0.0f;
    float Band_X2 = 0.0f;
    float Band_Y2 = 0.0f;
    bool Band_Visible = false;
    float Band_Fade = 0.0f;
};
