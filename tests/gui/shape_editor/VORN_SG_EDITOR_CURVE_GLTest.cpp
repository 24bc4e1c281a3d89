/*
 * Drives one curve editor through its tick loop and input handlers against an SG generator, and
 * checks the state the editor exposes rather than what it draws. Time comes from a FakeClock that
 * the fixture advances and passes to tick, so every fade and flash level can be checked against
 * exact elapsed milliseconds. Tests write generator fields such as grid counts, colour slots,
 * label text and mode into the SG's parameter block, then tick or call update_SG_Current so the
 * editor picks them up. Messages the editor posts to a GlParentSpy parent are checked only after
 * pump_until or pump_for runs the message loop.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "MessagePump.h"
#include "RampShapes.h"
#include "gui/shape_editor/LevelColor.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/fast_Bezier.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/GlParentSpy.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Gives each test a visible editor bound to a three-shape generator; the expectations below tie
// shape i of that generator to i + 1 segments.
struct CurveEditor : ::testing::Test
{
    // The editor gets the fixture's sg, no fast_Bezier table and the fixed seeds kSeeds; every
    // editor a test ticks is made visible first, as `other` and `select_editor` are below.
    CurveEditor() : sg(sg_of(3)), editor(sg.get(), nullptr, kSeeds) { editor.setVisible(true); }

    FakeClock clock;   // before the editor, which reads it for its first tick

    // Ticks every `step` ms for `ms` ms after the last tick. The clock moves
    // with the ticks, so that the editor's own timer, running while a test
    // pumps messages, sees no time pass.
    void run_for(uint32_t ms, uint32_t step = 3)
    {
        // The loop runs ceil(ms / step) ticks, so run_for(10) with the default step ticks four
        // times and moves the clock 12 ms, not 10, while run_for(90, 3) gives exactly 30 ticks.
        for (uint32_t t = 0; t < ms; t += step)
            tick_after(step);
    }
    void tick_after(uint32_t ms)
    {
        // The clock moves before tick, so the editor sees the full `ms` as elapsed since its
        // previous tick.
        clock.advance(ms);
        editor.tick(clock.now);
    }

    // sg is declared before editor because members initialise in declaration order and the
    // editor's constructor is handed sg.get().
    std::unique_ptr<SG> sg;
    VORN_SG_EDITOR_CURVE_GL editor;
};
}

TEST_F(CurveEditor, BindingEditsTheShapeAtTheMorphPositionRepaired)
{
    // With three shapes, morph 0.75 selects index 2 and 0.2 selects index 0, which fits rounding
    // morph × (count − 1): 0.75 × 2 = 1.5 → 2 and 0.2 × 2 = 0.4 → 0.
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.75f;
    editor.update_SG_Current(sg.get());
    EXPECT_EQ(editor.current_shape_index(), 2);
    EXPECT_EQ(editor.working_shape()->count(), 3);

    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.2f;
    // Here reset_SG_SHAPE_SELECT, not update_SG_Current, re-reads the morph input, and moving to a
    // new index also fills capture_shape with that shape.
    editor.reset_SG_SHAPE_SELECT();
    EXPECT_EQ(editor.current_shape_index(), 0);
    EXPECT_EQ(editor.working_shape()->count(), 1);
    ASSERT_NE(editor.capture_shape(), nullptr);   // a new index takes a snapshot
    EXPECT_EQ(editor.capture_shape()->count(), 1);
}

TEST_F(CurveEditor, AnEmptyShapeListLeavesAUsableWorkingShape)
{
    // Even with the shape list emptied, the editor must keep index 0 and a working shape of at
    // least one segment after several ticks.
    sg->shapes.clear();
    editor.update_SG_Current(sg.get());
    editor.reset_SG_SHAPE_SELECT();
    run_for(10);
    EXPECT_EQ(editor.current_shape_index(), 0);
    EXPECT_GE(editor.working_shape()->count(), 1);

    // An editor built with no generator at all starts from one default segment that starts at x 0
    // and ends at level 1.
    VORN_SG_EDITOR_CURVE_GL unbound(nullptr, nullptr, kSeeds);
    ASSERT_EQ(unbound.working_shape()->count(), 1);
    const VORN_SHAPE_SEGMENT& s = unbound.working_shape()->segment(0);
    EXPECT_EQ(s.x1, 0.0f);
    EXPECT_EQ(s.y2, 1.0f);
}

TEST_F(CurveEditor, NoteSnapFollowsTheLabelTagInAnyCase)
{
    // The tag is found between other colon-separated names, and removing it from the label turns
    // snapping off again at the next update_SG_Current.
    SG_copy_text(sg->block->SG_FINAL_LABEL, "Pitch:ansnap:Volume");
    editor.update_SG_Current(sg.get());
    EXPECT_TRUE(editor.view().Note_Snap);
    SG_copy_text(sg->block->SG_FINAL_LABEL, "Pitch:Volume");
    editor.update_SG_Current(sg.get());
    EXPECT_FALSE(editor.view().Note_Snap);
}

TEST_F(CurveEditor, GridCountsFromTheGeneratorAreBroughtIntoTwoToSixtyFour)
{
    struct Case { int32_t x, y, grid_x, grid_y; };
    // Each case is x, y, then the counts expected after clamping to 2..64: 0 and −3 rise to 2, 65
    // and 1000 fall to 64, 12 and 7 pass through, and −2147483647 also ends at 2.
    for (const Case& c : { Case { 0, -3, 2, 2 }, Case { 1, 65, 2, 64 }, Case { 12, 7, 12, 7 }, Case { -2147483647, 1000, 2, 64 } })
    {
        sg->block->SG_GRID_X = c.x;
        sg->block->SG_GRID_Y = c.y;
        tick_after(3);
        EXPECT_EQ(editor.view().Grid_X, c.grid_x) << c.x;
        EXPECT_EQ(editor.view().Grid_Y, c.grid_y) << c.y;
        // Whatever the counts, the select grid must come out non-empty and hold only finite
        // positions.
        EXPECT_FALSE(editor.select_grid().empty());
        for (float x : editor.select_grid())
            EXPECT_TRUE(std::isfinite(x));
    }
}

TEST_F(CurveEditor, AGridChangeRebuildsBothMoveGridsInOneTickAndNoChangeRebuildsNone)
{
    // A count of 4 gives lines every quarter, and both move grids hold them after one tick.
    sg->block->SG_GRID_X = 4;
    tick_after(3);
    EXPECT_EQ(editor.select_grid(), (std::vector<float> { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }));
    EXPECT_EQ(editor.block_grid(), (std::vector<float> { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }));

    // A new inner point is not in the lists until something rebuilds them.
    editor.working_shape()->insert_point_in_segment(0, 0.1f, 0.5f, false);
    // A tick with an unchanged grid count leaves both lists alone, so the new point at x 0.1 is
    // still missing and each list keeps five entries.
    tick_after(3);
    EXPECT_EQ(editor.select_grid().size(), 5u);
    EXPECT_EQ(editor.block_grid().size(), 5u);

    // Changing the count rebuilds both lists in that one tick: grid 2 gives 0, 0.5 and 1, and the
    // point adds 0.1, giving the four sorted positions below.
    sg->block->SG_GRID_X = 2;
    tick_after(3);
    EXPECT_EQ(editor.select_grid(), (std::vector<float> { 0.0f, 0.1f, 0.5f, 1.0f }));
    EXPECT_EQ(editor.block_grid(), (std::vector<float> { 0.0f, 0.1f, 0.5f, 1.0f }));
}

TEST_F(CurveEditor, ColoursComeFromTheSlotsAndTheLevelColourWhenShownAsKindFive)
{
    SG_PARAM_BLOCK& b = *sg->block;
    // With every colour slot zero, kind 5 draws grid and fill in the level colour of
    // SG_COLOR_DEFAULT, 3 here, over a black background.
    std::fill(std::begin(b.SG_COLOR_), std::end(b.SG_COLOR_), 0u);
    b.SG_GUI_SHOWS_AS = 5;
    b.SG_COLOR_DEFAULT = 3;
    tick_after(3);
    const CurveViewState& v = editor.view();
    const juce::Colour level = _get_Level_Color(3);
    EXPECT_EQ(v.Colour_Background, juce::Colours::black);
    EXPECT_EQ(v.Colour_Grid, level);
    EXPECT_EQ(v.Colour_Grid_Snap, level);
    EXPECT_EQ(v.Colour_Fill, level);
    EXPECT_EQ(v.Colour_Fill_Select, level);
    EXPECT_TRUE(v.Fill_From_Level);
    EXPECT_EQ(v.Colour_Line, juce::Colour(0xFFDDDDDDu));
    EXPECT_EQ(v.Colour_Level_Bar, juce::Colours::darkgrey.withAlpha((juce::uint8) 0x80));

    // A non-zero slot replaces its default: slot 1 sets the background and slot 3 the fill, and a
    // fill from a slot turns Fill_From_Level off.
    b.SG_COLOR_[1] = 0xFF102030u;
    b.SG_COLOR_[3] = 0xFF405060u;
    tick_after(3);
    EXPECT_EQ(v.Colour_Background, juce::Colour(0xFF102030u));
    EXPECT_EQ(v.Colour_Fill, juce::Colour(0xFF405060u));
    EXPECT_FALSE(v.Fill_From_Level);

    b.SG_GUI_SHOWS_AS = 2;   // the fixed palette, whatever the slots hold
    tick_after(3);
    EXPECT_EQ(v.Colour_Background, juce::Colour(0xFF0D0D0Du));
    EXPECT_EQ(v.Colour_Grid, juce::Colour(0xFF2D2D2Du));
    EXPECT_EQ(v.Colour_Fill, juce::Colours::seagreen);
    EXPECT_EQ(v.Colour_Line, juce::Colours::white);
    EXPECT_TRUE(v.Fill_From_Level);
}

TEST_F(CurveEditor, ADraggedRangeReportsItsColumnsAndAnEmptyRangeReportsNone)
{
    // The spy becomes the editor's parent, so the range reports arrive as messages it records.
    GlParentSpy window(editor);
    sg->block->SG_GRID_X = 16;
    tick_after(3);
    // With 16 columns, a rubber band from 0.5 back to 0.25 spans 0.25 × 16 = 4 columns, reported
    // without sign; equal ends give 0.
    editor.Range_Report_Pending = true;
    editor.Rubber_Band = true;
    editor.view().Select_X1 = 0.5f;
    editor.view().Select_X2 = 0.25f;
    tick_after(3);
    EXPECT_FLOAT_EQ(editor.Range_Steps, 4.0f);
    editor.view().Select_X2 = 0.5f;
    tick_after(3);
    EXPECT_EQ(editor.Range_Steps, 0.0f);

    editor.Rubber_Band = false;   // a block move counts signed columns from where it started
    // The expected −4 equals 16 × (0.5 − 0.75), the grid count times the signed distance from
    // Block_X1 to the range end at 0.5.
    editor.view().Block_Op = 2;
    editor.view().Block_X1 = 0.75f;
    tick_after(3);
    EXPECT_FLOAT_EQ(editor.Range_Steps, -4.0f);
    editor.Range_Report_Pending = false;   // the drag ends
    // The three posted messages arrive only through the message loop; pumping 20 ms more checks
    // that no fourth one follows.
    pump_until([&] { return window.messages.size() >= 3; }, 1000);
    pump_for(20);
    EXPECT_EQ(window.messages, (std::vector<int> { 5091, 5092, 5091 }));
}

TEST_F(CurveEditor, ARequestToSendTheShapeIsPostedOnceByTheNextTick)
{
    GlParentSpy window(editor);
    // Each request value posts once by the next tick and is reset to 0: two ticks at 2 still post
    // only once, and values 2 and 1 post different messages.
    editor.Post_Request = 2;
    tick_after(3);
    tick_after(3);
    editor.Post_Request = 1;
    tick_after(3);
    EXPECT_EQ(editor.Post_Request, 0);
    pump_until([&] { return window.messages.size() >= 2; }, 1000);
    pump_for(20);
    EXPECT_EQ(window.messages, (std::vector<int> { 5005, 5004 }));
}

TEST_F(CurveEditor, AfterTwoSecondsDisabledOneTickKeepsEveryLevelWithinItsRange)
{
    // The spy is the ancestor whose enabled state the editor checks while ticking.
    GlParentSpy window(editor);
    CurveViewState& v = editor.view();
    v.Select_Mode = true;
    v.Hover_Target = 6;
    v.Block_Op = 3;
    v.Clear_Flash = 1.0f;
    v.Mouse_Outside = true;
    editor.Drag_Glow = true;
    editor.Flash_Level = 1.0f;
    editor.Flash_Index = 2;
    // These settings drive every checked fade towards 1 except Zone_Copy_Fade, and the flash
    // fields towards 0 and −1.
    tick_after(3);
    window.setEnabled(false);
    tick_after(1000);   // a disabled ancestor: nothing moves, not even the clock
    // Nothing moved during the disabled second, so Open_Fade is still close to its start.
    EXPECT_LT(v.Open_Fade, 0.1f);
    window.setEnabled(true);
    // One 1000 ms tick at the 4.9 per second rate measured for Select_Fade below would carry a
    // level to 4.9, so the exact 1.0 and 0.0 values show each checked level is clamped to its
    // range.
    tick_after(1000);
    for (float level : { v.Open_Fade, v.Select_Fade, v.Select_Mode_Fade, v.Zone_Left_Fade, v.Zone_Repeat_L_Fade,
                         v.Block_Op_Fade, v.Outside_Fade, editor.Drag_Glow_Level })
        EXPECT_EQ(level, 1.0f);
    EXPECT_EQ(v.Zone_Copy_Fade, 0.0f);
    EXPECT_EQ(v.Clear_Flash, 0.0f);
    EXPECT_EQ(editor.Flash_Level, 0.0f);
    EXPECT_EQ(editor.Flash_Index, -1);
}

TEST_F(CurveEditor, LevelsMoveByElapsedTimeWhateverTheTickRate)
{
    CurveViewState& v = editor.view();
    v.Select_Mode = true;
    // 30 ticks of 3 ms make 90 ms, and 4.9 per second over 0.09 s gives 0.441.
    run_for(90, 3);
    const float fine = v.Select_Fade;
    // A second editor built now starts from clock.now, so two coarse ticks 30 and 90 ms later
    // cover the same 90 ms and must reach the same level.
    VORN_SG_EDITOR_CURVE_GL other(sg.get(), nullptr, kSeeds);
    other.setVisible(true);
    other.view().Select_Mode = true;
    other.tick(clock.now + 30);
    other.tick(clock.now + 90);
    EXPECT_NEAR(fine, 4.9f * 0.09f, 1e-4f);
    EXPECT_NEAR(other.view().Select_Fade, fine, 1e-4f);
}

TEST_F(CurveEditor, ReplacedShapesFlashAndTheFlashesDieAway)
{
    // Marking sets start_glow to 1 on every segment of the working shape.
    editor.mark_shapes_replaced();
    for (const auto& s : editor.working_shape()->segments)
        EXPECT_EQ(s->start_glow, 1.0f);
    // 100 ms takes 0.39 off the glow, a rate of 3.9 per second, and the active flag is still set.
    tick_after(100);
    EXPECT_NEAR(editor.working_shape()->segment(0).start_glow, 1.0f - 0.39f, 1e-5f);
    EXPECT_TRUE(editor.Segment_Light_Active);
    // After 403 ms in all, 3.9 × 0.403 exceeds 1, so the glows reach 0 and the active flag is
    // cleared.
    tick_after(300);
    tick_after(3);
    EXPECT_EQ(editor.working_shape()->segment(0).end_glow, 0.0f);
    EXPECT_FALSE(editor.Segment_Light_Active);
}

TEST_F(CurveEditor, AHotPointLightsUpAndTheNoteReadoutShowsItsStep)
{
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 1.0f;
    // Upper-case ANSNAP also turns the note readout on, and morph 1 binds the three-segment shape
    // whose points sit at thirds of the width.
    SG_copy_text(sg->block->SG_FINAL_LABEL, "Note:ANSNAP:");
    editor.update_SG_Current(sg.get());
    ASSERT_EQ(editor.working_shape()->count(), 3);
    editor.Hot_Point_A = 2;
    // Point 2 is hot, so after 50 ms its select glow is 0.4, a rate of 8 per second, while its
    // neighbour stays at 0.
    editor.Point_Light_Active = 1.0f;
    tick_after(50);
    EXPECT_NEAR(editor.working_shape()->segment(2).start_select_glow, 0.4f, 1e-5f);
    EXPECT_EQ(editor.working_shape()->segment(1).start_select_glow, 0.0f);
    EXPECT_TRUE(editor.Note_Readout_On);
    EXPECT_EQ(editor.Note_Step, 64);   // floor(96 x 2/3)

    editor.Hot_Point_A = -1;
    editor.Hot_End_B = 2;   // the last end, at its own level
    tick_after(3);
    // The last end sits at x 1, so its step is 96 × 1 and the readout is placed at x 1.
    EXPECT_EQ(editor.Note_Step, 96);
    EXPECT_FLOAT_EQ(editor.Note_Readout_X, 1.0f);
}

TEST_F(CurveEditor, ResizingSetsTheCurveAreaAndAnEmptySizeKeepsIt)
{
    // The curve area is 0.946 of the width wide, and the height less 0.054 of the width high:
    // 0.946 × 1179 ≈ 1115.3 and 295 − 63.7 ≈ 231.3, a y scale of about 0.784.
    editor.setSize(1179, 295);
    const CurveViewState& v = editor.view();
    EXPECT_FLOAT_EQ(v.View_Width_Px, 0.946f * 1179.0f);
    EXPECT_FLOAT_EQ(v.View_Height_Px, 295.0f - 0.054f * 1179.0f);
    EXPECT_FLOAT_EQ(v.View_Scale_Y, v.View_Height_Px / 295.0f);
    // A zero width leaves the last computed area in place.
    editor.setSize(0, 295);
    EXPECT_FLOAT_EQ(v.View_Width_Px, 0.946f * 1179.0f);
}

TEST_F(CurveEditor, RandomGeneratorsAreSeededFromTheInjectedSeed)
{
    VORN_SG_EDITOR_CURVE_GL same(nullptr, nullptr, kSeeds);
    VORN_SG_EDITOR_CURVE_GL other(nullptr, nullptr, { 99, 5678 });
    // For equal injected seeds every generator gets the same seed, within 0..999998, and the same
    // first number; a different injected seed changes generator 0.
    for (int i = 0; i < VORN_SG_EDITOR_CURVE_GL::kRandomGenerators; ++i)
    {
        EXPECT_EQ(editor.random_seed(i), same.random_seed(i));
        EXPECT_GE(editor.random_seed(i), 0);
        EXPECT_LT(editor.random_seed(i), 999999);
        EXPECT_EQ(editor.random_generator(i).nextInt(), same.random_generator(i).nextInt());
    }
    EXPECT_NE(editor.random_seed(0), other.random_seed(0));
}

TEST_F(CurveEditor, ReselectMarksThePointsOfTheRangeAndRebuildsTheSelectGrid)
{
    // Morph 1 binds the three-segment shape, so a range from 1/3 to 1 covers the starts of
    // segments 1 and 2 and the end of segment 2, but not the start of segment 0 at x 0.
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 1.0f;
    editor.update_SG_Current(sg.get());
    CurveViewState& v = editor.view();
    v.Select_Mode = true;
    v.Select_X1 = 1.0f / 3.0f;
    v.Select_X2 = 1.0f;
    editor.Reselect();
    const VORN_SHAPE& shape = *editor.working_shape();
    EXPECT_FALSE(shape.segment(0).start_selected);
    EXPECT_TRUE(shape.segment(1).start_selected);
    EXPECT_TRUE(shape.segment(2).start_selected);
    EXPECT_TRUE(shape.segment(2).end_selected);
    EXPECT_FALSE(shape.segment(1).handle_selected);   // select mode leaves the handles
    // Reselect also rebuilds the select grid, which now holds the selected point at 1/3.
    EXPECT_NE(std::find(editor.select_grid().begin(), editor.select_grid().end(), 1.0f / 3.0f), editor.select_grid().end());

    // An empty range clears every point mark.
    v.Select_X1 = v.Select_X2 = 0.0f;
    editor.Reselect();
    for (const auto& s : shape.segments)
        EXPECT_FALSE(s->start_selected || s->end_selected);
}

TEST_F(CurveEditor, EngineRecordsShowTheFollowedShapeAndTheRunningState)
{
    // A followed curve is shown only while the morph knob counts as held; releasing the knob or
    // passing nullptr hides it.
    VORN_SHAPE_Store follow = *ramp_shape(5);
    editor.set_follow_curve(&follow);
    EXPECT_TRUE(editor.shows_record());
    editor.set_morph_knob_held(false);
    EXPECT_FALSE(editor.shows_record());
    editor.set_follow_curve(&follow);
    editor.set_follow_curve(nullptr);
    EXPECT_FALSE(editor.shows_record());

    // In mode 1, set_read_position stores its first argument as Play_Position and its third as
    // Engine_Value.
    sg->block->SG_MODE = 1;
    tick_after(3);
    editor.set_read_position(0.3f, 0.7f, 0.4f);
    EXPECT_EQ(editor.view().Play_Position, 0.3f);
    EXPECT_EQ(editor.view().Engine_Value, 0.4f);
    // The mode change takes effect at the next tick; afterwards Play_Position keeps its mode-1
    // value of 0.3.
    sg->block->SG_MODE = 0;
    tick_after(3);
    // The cross-hair sits on the shape; the output-level bar shows the final value.
    editor.set_read_position(0.6f, 0.2f, 0.9f);
    EXPECT_EQ(editor.view().Phase_X, 0.6f);
    EXPECT_EQ(editor.view().Phase_Y, 0.2f);
    EXPECT_EQ(editor.view().Engine_Value, 0.9f);
    EXPECT_EQ(editor.view().Play_Position, 0.3f);
}

TEST_F(CurveEditor, ANewShapeGeneratorStartsWithNoHoverColumnRangeAxisLockOrStartGrab)
{
    CurveViewState& v = editor.view();
    CurveGestureState& g = editor.gesture();
    g.Column_X1 = 0.25f;
    g.Column_X2 = 0.5f;
    g.Row_Y = 0.3f;
    g.Axis_Lock = 2;
    g.Start_At_Down = 0.4f;
    v.Hover_X = v.Hover_Y = 0.5f;
    v.Hover_On_Point = v.Hover_Level_Line = v.Hover_In_Block = true;
    v.Hover_Point_Fade = v.Hover_Line_Fade = v.Block_Zone_Fade = 1.0f;
    v.Select_X1 = 0.25f;
    v.Select_X2 = 0.75f;
    v.Start_Drag = true;
    v.Clear_Flash = v.Cleared_X1 = v.Cleared_X2 = 0.5f;
    editor.working_shape()->segments[0]->start_selected = true;

    // reset_interaction clears the gesture fields, hover state, range, drag start, clear flash and
    // point marks; Row_Y alone returns to 1 rather than 0.
    editor.reset_interaction();

    EXPECT_EQ(g.Column_X1, 0.0f);
    EXPECT_EQ(g.Column_X2, 0.0f);
    EXPECT_EQ(g.Row_Y, 1.0f);
    EXPECT_EQ(g.Axis_Lock, 0);
    EXPECT_EQ(g.Start_At_Down, 0.0f);
    EXPECT_EQ(v.Hover_X + v.Hover_Y, 0.0f);
    EXPECT_FALSE(v.Hover_On_Point || v.Hover_Level_Line || v.Hover_In_Block);
    EXPECT_EQ(v.Hover_Point_Fade + v.Hover_Line_Fade + v.Block_Zone_Fade, 0.0f);
    EXPECT_EQ(v.Select_X1 + v.Select_X2, 0.0f);
    EXPECT_FALSE(v.Start_Drag);
    EXPECT_EQ(v.Clear_Flash + v.Cleared_X1 + v.Cleared_X2, 0.0f);
    EXPECT_FALSE(editor.working_shape()->segments[0]->start_selected);
}

namespace
{
// A left-button event at a component position, for a press at `down`.
juce::MouseEvent mouse_at(juce::Component& c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    // All three time stamps are the same instant and the click count is 1; `dragged` tells the
    // handlers whether the pointer has moved since the press.
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now,
                            1, dragged);
}
}

// 1000 x 527 pixels: a curve area of 946 x 473 view pixels from (27, 27).
TEST_F(CurveEditor, ABlockDraggedWithTheMouseInSelectModeStreamsTheShapeToTheWindow)
{
    FakeInput input;
    fast_Bezier table;
    // A separate one-shape generator with 16 columns and its own fast_Bezier table, so the drag
    // can be checked against shape values.
    auto one_ramp = sg_of(1);
    one_ramp->block->SG_GRID_X = 16;
    VORN_SG_EDITOR_CURVE_GL select_editor(one_ramp.get(), &table, kSeeds);
    select_editor.setVisible(true);
    GlParentSpy window(select_editor);
    // At 1000 × 527 the curve area is 0.946 × 1000 = 946 wide and 527 − 54 = 473 high, offset 27
    // on both axes.
    select_editor.setSize(1000, 527);
    select_editor.tick(clock.now + 3);
    CurveViewState& v = select_editor.view();
    // Tool 4 in select mode with a band from 0.25 to 0.5, and Reselect marks the points in that
    // band before the press.
    v.Edit_Tool = 4;
    v.Select_Mode = true;
    v.Select_X1 = v.Band_X1 = 0.25f;
    v.Select_X2 = v.Band_X2 = 0.5f;
    select_editor.Reselect();

    // The press lands at x 0.4 of the area, inside the band, and 0.875 of the height down, which
    // hovers target 2.
    const juce::Point<float> down { 27.0f + 0.4f * 946.0f, 27.0f + 0.875f * 473.0f };
    select_editor.mouseMove(mouse_at(select_editor, down, down, false));
    EXPECT_EQ(v.Hover_Target, 2);
    select_editor.mouseDown(mouse_at(select_editor, down, down, false));
    // 95 px is 95 / 946 ≈ 0.100 of the width, 1.6 of the 16 columns; both range ends moving by
    // 0.125 shows the move is rounded to two whole columns.
    select_editor.mouseDrag(mouse_at(select_editor, down + juce::Point<float>(95.0f, 0.0f), down, true));
    select_editor.tick(clock.now + 6);
    select_editor.mouseUp(mouse_at(select_editor, down + juce::Point<float>(95.0f, 0.0f), down, true));
    select_editor.tick(clock.now + 9);

    EXPECT_FLOAT_EQ(v.Select_X1, 0.375f);
    EXPECT_FLOAT_EQ(v.Select_X2, 0.625f);
    EXPECT_NEAR(select_editor.working_shape()->get_value_at_X_Position(0.3f, table), 0.0f, 1e-5f);
    EXPECT_NEAR(select_editor.working_shape()->get_value_at_X_Position(0.5f, table), 0.375f, 1e-5f);
    pump_until([&] { return std::count(window.messages.begin(), window.messages.end(), 5005) >= 2; }, 1000);
    EXPECT_EQ(std::count(window.messages.begin(), window.messages.end(), 5005), 2);
    EXPECT_EQ(std::count(window.messages.begin(), window.messages.end(), 5087), 1);
}
