#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "MessagePump.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/GlParentSpy.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A curve area of 400 x 200 view pixels.
constexpr float kHoverW = 400.0f;
constexpr float kHoverH = 200.0f;

struct HoverPt
{
    float x;
    float y;
};

// A zigzag whose inner points sit at 0.25, 0.5 and 0.75; the last end is at level 0.4.
const std::vector<HoverPt> kHoverZigzag { { 0.0f, 0.2f }, { 0.25f, 0.8f }, { 0.5f, 0.2f }, { 0.75f, 0.8f }, { 1.0f, 0.4f } };

juce::MouseCursor cursor(juce::MouseCursor::StandardCursorType type) { return juce::MouseCursor(type); }

// The curve editor in a window that records its messages, bound to the
// zigzag on a 5 x 5 grid; positions are the shape's (x, level).
struct CurveHover : ::testing::Test
{
    CurveHover() : editor(nullptr, &bezier, { 1, 2 })
    {
        auto shape = std::make_unique<VORN_SHAPE_Store>();
        for (size_t i = 1; i < kHoverZigzag.size(); ++i)
            shape->push_segment({ kHoverZigzag[i - 1].x, kHoverZigzag[i - 1].y, 0.5f, 0.5f, kHoverZigzag[i].x, kHoverZigzag[i].y });
        sg.shapes.clear();
        sg.shapes.push_back(std::move(shape));
        sg.block->SG_GRID_X = 5;
        sg.block->SG_GRID_Y = 5;
        editor.update_SG_Current(&sg);
        clock.advance(3);
        editor.tick(clock.now);
        editor.view().View_Width_Px = kHoverW;
        editor.view().View_Height_Px = kHoverH;
    }

    static float px(float x01) { return x01 * kHoverW; }
    static float py(float level) { return (1.0f - level) * kHoverH; }
    void hover(float x01, float level) { editor.GL_mouseMove(px(x01), py(level)); }
    void hover_on_curve(float x01) { hover(x01, shape().get_value_at_X_Position(x01, bezier)); }
    int help() { return editor.gesture().Help_Code; }
    VORN_SHAPE& shape() { return *editor.working_shape(); }

    // Help messages that reached the window.
    long help_messages()
    {
        pump_for(30);
        return std::count(window.messages.begin(), window.messages.end(), VORN_SG_EDITOR_CURVE_GL::kShowHelp);
    }

    FakeClock clock;
    FakeInput input;
    fast_Bezier bezier;
    SG sg;
    VORN_SG_EDITOR_CURVE_GL editor;
    GlParentSpy window { editor };
};
}

TEST_F(CurveHover, OverTheCurveTheCrosshairOffersToAddAPointAndEmptySpaceShowsOneOfSixteenColumns)
{
    hover_on_curve(0.05f);   // on the first segment, away from its handle
    EXPECT_EQ(editor.getMouseCursor(), cursor(juce::MouseCursor::CrosshairCursor));
    EXPECT_EQ(help(), 4);
    EXPECT_EQ(editor.gesture().Hit_Result, VORN_SHAPE::kHitCurve);

    // The grid has five columns; the highlight has sixteen all the same.
    hover(0.3f, 0.05f);
    EXPECT_EQ(editor.getMouseCursor(), cursor(juce::MouseCursor::NormalCursor));
    EXPECT_EQ(help(), 5);
    EXPECT_FLOAT_EQ(editor.gesture().Column_X1, 0.25f);
    EXPECT_FLOAT_EQ(editor.gesture().Column_X2, 0.3125f);
    EXPECT_FLOAT_EQ(editor.gesture().Row_Y, 0.95f);
    EXPECT_FLOAT_EQ(editor.view().Hover_X, 0.3f);
    EXPECT_FLOAT_EQ(editor.view().Hover_Y, 0.05f);

    // The pointer leaving the editor hides the highlight.
    editor.GL_mouseExit();
    EXPECT_EQ(editor.gesture().Column_X2, 0.0f);
    EXPECT_TRUE(editor.view().Mouse_Outside);
}

TEST_F(CurveHover, TheHelpTextIsPostedOncePerChangeNotOnEveryMove)
{
    hover_on_curve(0.05f);
    hover_on_curve(0.06f);
    hover(0.3f, 0.05f);
    hover(0.31f, 0.06f);
    hover(0.32f, 0.05f);
    hover_on_curve(0.05f);
    EXPECT_EQ(help_messages(), 3);   // 4, 5, 4

    // In select mode a move over empty space names only its zone.
    editor.view().Select_Mode = true;
    window.messages.clear();
    hover(0.3f, 0.05f);
    hover(0.31f, 0.05f);
    EXPECT_EQ(help(), 7);
    EXPECT_EQ(help_messages(), 1);
}

TEST_F(CurveHover, WhatLightsUnderThePointerIsWhatAPressGrabs)
{
    // Segment 1's handle bent away from its line, so that it can be hit alone.
    VORN_SHAPE_SEGMENT& bent = shape().segment(1);
    bent.c = 0.2f;
    bent.d = 0.9f;
    bent.curved = true;
    bent.measure();
    const HoverPt handle { bent.x1 + bent.c * bent.width, bent.y1 + bent.d * bent.height };

    using Editor = VORN_SG_EDITOR_CURVE_GL;
    struct Case { const char* what; HoverPt at; int32_t Editor::*hover; int32_t Editor::*press; int index; int help; };
    const Case cases[] = {
        { "inner point", { 0.5f, 0.2f }, &Editor::Hot_Point_A, &Editor::Hot_Point_B, 2, 0 },
        { "last end", { 1.0f, 0.4f }, &Editor::Hot_End_A, &Editor::Hot_End_B, 3, 0 },
        { "handle", handle, &Editor::Hot_Handle_A, &Editor::Hot_Handle_B, 1, 6 },
    };
    for (const Case& c : cases)
    {
        hover(c.at.x, c.at.y);
        EXPECT_EQ(editor.*c.hover, c.index) << c.what;
        EXPECT_TRUE(editor.Hover_Light_On) << c.what;
        EXPECT_EQ(help(), c.help) << c.what;
        EXPECT_EQ(editor.getMouseCursor(), cursor(juce::MouseCursor::NormalCursor)) << c.what;
        const int lit = (editor.Hot_Point_A >= 0) + (editor.Hot_End_A >= 0) + (editor.Hot_Handle_A >= 0);
        EXPECT_EQ(lit, 1) << c.what;

        editor.GL_mouseDown(px(c.at.x), py(c.at.y));
        EXPECT_EQ(editor.*c.press, c.index) << c.what;
        editor.GL_mouseUp(px(c.at.x), py(c.at.y), true, false);
    }
}

TEST_F(CurveHover, APointTheReadoutFollowsLightsAloneUnlessItIsSelected)
{
    hover(0.502f, 0.21f);
    EXPECT_TRUE(editor.view().Hover_On_Point);
    EXPECT_TRUE(editor.view().Hover_Level_Line);
    EXPECT_FLOAT_EQ(editor.view().Hover_X, 0.5f);
    EXPECT_FLOAT_EQ(editor.view().Hover_Y, 0.2f);

    // A marked segment (here its handle) offers to drag the selection, yet the point lights alone.
    shape().segment(2).handle_selected = true;
    hover(0.5f, 0.2f);
    EXPECT_EQ(help(), 1);
    EXPECT_EQ(editor.Hot_Point_A, 2);

    // A selected point lights with the whole selection.
    shape().segment(2).start_selected = true;
    hover(0.5f, 0.2f);
    EXPECT_EQ(help(), 1);
    EXPECT_EQ(editor.Hot_Point_A, -1);
    EXPECT_FALSE(editor.Hover_Light_On);
    EXPECT_TRUE(editor.view().Hover_On_Selected_Point);

    // A move away clears every light and the readout's point.
    hover(0.3f, 0.05f);
    EXPECT_FALSE(editor.view().Hover_On_Point);
    EXPECT_FALSE(editor.view().Hover_On_Selected_Point);
}

TEST_F(CurveHover, WithAPencilTheHoverShowsTheGridColumnAndNoHitTestRuns)
{
    editor.gesture().Draw_Tool_On = true;
    editor.gesture().Hit_Result = -1;
    hover(0.5f, 0.2f);   // on a point
    EXPECT_EQ(help(), 3);
    EXPECT_EQ(editor.gesture().Hit_Result, -1);
    EXPECT_FLOAT_EQ(editor.gesture().Column_X1, 0.4f);
    EXPECT_EQ(editor.Hot_Point_A, -1);
}

TEST_F(CurveHover, ClickIndicatorsFollowOnlyWithClickDisplay)
{
    editor.Click_Display = false;
    editor.show_click({ 50.0f, 60.0f }, false, true);
    EXPECT_EQ(editor.Click_Left_Fade, 0.0f);

    editor.Click_Display = true;
    editor.show_click({ 50.0f, 60.0f }, false, true);
    EXPECT_EQ(editor.Click_Left_Fade, 1.0f);
    EXPECT_TRUE(editor.Click_Double);
    editor.show_click({ 70.0f, 80.0f }, true, false);
    EXPECT_EQ(editor.Click_Right_Fade, 1.0f);
    EXPECT_FALSE(editor.Click_Double);

    input.hold(juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    editor.follow_click({ 90.0f, 95.0f });
    EXPECT_EQ(editor.Click_X, 90.0f);
    EXPECT_EQ(editor.Click_Y, 95.0f);
    EXPECT_TRUE(editor.Shift_Held);

    // The rings and "SHIFT DOWN" fade by elapsed time.
    clock.advance(100);
    editor.tick(clock.now);
    EXPECT_NEAR(editor.Click_Left_Fade, 1.0f - 0.34f, 1e-5f);
    EXPECT_NEAR(editor.Shift_Fade, 0.34f, 1e-5f);
}
