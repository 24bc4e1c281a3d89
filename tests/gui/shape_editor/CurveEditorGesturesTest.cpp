/*
 * Tests the curve editor's pointer gestures on a shape: inserting, erasing, dragging and snapping
 * points, shake release of a snap hold, rectangle selection, double clicks, handle bending, wheel
 * steps, pencil tools, and how often edits are sent. CurveGestures binds the editor to an SG
 * holding one shape built from points. It fixes the view at 400 x 200 pixels and drives time with
 * a FakeClock. Gestures are written in shape terms and turned into pixels by px and py, with y
 * counted down from the top. Each case first calls bind, which replaces the shape and grid, so
 * looped cases start from the same state.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"

#include "MessagePump.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/GlParentSpy.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct CurvePt
{
    float x;
    float y;
};

// A curve area of 400 x 200 view pixels: one pixel is 0.0025 across and 0.005 up.
constexpr float kCurveW = 400.0f;
// px and py use these same values, and bind writes them into the view, so gestures and view agree.
constexpr float kCurveH = 200.0f;

// A zigzag whose inner points sit at 0.25, 0.5 and 0.75.
const std::vector<CurvePt> kCurveZigzag { { 0.0f, 0.2f }, { 0.25f, 0.8f }, { 0.5f, 0.2f }, { 0.75f, 0.8f }, { 1.0f, 0.4f } };

// Each point after the first closes a segment from the previous point with its handle at 0.5, 0.5,
// a straight line; n points give n - 1 segments.
std::unique_ptr<VORN_SHAPE_Store> store_of(const std::vector<CurvePt>& p)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (size_t i = 1; i < p.size(); ++i)
        shape->push_segment({ p[i - 1].x, p[i - 1].y, 0.5f, 0.5f, p[i].x, p[i].y });
    return shape;
}

// The curve editor bound to a shape generator with one shape; every gesture
// is given as shape positions (x, level) turned into view pixels, or as
// pixel offsets from the press.
struct CurveGestures : ::testing::Test
{
    CurveGestures() : sg(std::make_unique<SG>()), editor(nullptr, &bezier, { 1, 2 }) { editor.setVisible(true); }

    // The grid defaults to 16 x 16 without snap. The view size is written after the first tick
    // that follows update_SG_Current.
    void bind(const std::vector<CurvePt>& points, int grid_x = 16, int grid_y = 16, bool snap = false)
    {
        sg->shapes.clear();
        sg->shapes.push_back(store_of(points));
        sg->block->SG_GRID_X = grid_x;
        sg->block->SG_GRID_Y = grid_y;
        sg->block->SG_GRID_SNAP = snap ? 1 : 0;
        editor.update_SG_Current(sg.get());
        tick();
        editor.view().View_Width_Px = kCurveW;
        editor.view().View_Height_Px = kCurveH;
    }
    void tick()
    {
        // 3 ms per tick, small beside the 10 ms and longer gaps the shake tests add.
        clock.advance(3);
        editor.tick(clock.now);
    }

    // x from 0 to 1 maps to 0..400 px. Level 1 is the top and level 0 the bottom, so level 0.2
    // gives py 160.
    static float px(float x01) { return x01 * kCurveW; }
    static float py(float level) { return (1.0f - level) * kCurveH; }

    void press_at(float x, float y)
    {
        // The press position is kept so that drags can be given as offsets from it.
        down = { x, y };
        editor.GL_mouseDown(x, y);
    }
    void press(float x01, float level) { press_at(px(x01), py(level)); }
    // A drag event dx, dy pixels from the press.
    void drag_by(float dx, float dy) { editor.GL_mouseDrag(down.x + dx, down.y + dy, dx, dy, down.x, down.y); }
    // Releases where the editor last recorded the pointer; moved tells it whether the gesture was
    // a drag.
    void release(bool moved) { editor.GL_mouseUp(last_x(), last_y(), moved, false); }
    void click(float x01, float level)
    {
        press(x01, level);
        // Releases at the press point and reports no movement.
        editor.GL_mouseUp(px(x01), py(level), false, false);
    }
    // As JUCE delivers one: two clicks, then the double click.
    void double_click(float x01, float level)
    {
        click(x01, level);
        click(x01, level);
        editor.GL_mouseDoubleClick(px(x01), py(level));
    }
    float last_x() { return editor.gesture().Mouse_Last[0]; }
    float last_y() { return editor.gesture().Mouse_Last[1]; }

    // Level of the working shape at x, evaluated with the same bezier the editor was given.
    float value(float x) { return editor.working_shape()->get_value_at_X_Position(x, bezier); }
    VORN_SHAPE& shape() { return *editor.working_shape(); }
    int count() { return shape().count(); }

    FakeClock clock;
    FakeInput input;
    fast_Bezier bezier;
    std::unique_ptr<SG> sg;
    VORN_SG_EDITOR_CURVE_GL editor;
    CurvePt down { 0.0f, 0.0f };
};

// Command messages the editor posted, once they arrived.
std::vector<int> received(GlParentSpy& window, size_t at_least)
{
    // Waits up to a second for at least at_least posts, then 20 ms more so that surplus posts
    // would show.
    pump_until([&] { return window.messages.size() >= at_least; }, 1000);
    pump_for(20);
    return window.messages;
}
}

TEST_F(CurveGestures, APressOnTheCurveAndAReleaseWithoutMovingInsertAPointAndKeepIt)
{
    // A press off the line, released without moving, inserts a point near 0.3 and leaves the
    // line's levels unchanged. No erase guard is set, and Inserted_Index is back to -1.
    bind({ { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    click(0.3f, 0.31f);   // off the handle, which a straight segment has on its curve
    ASSERT_EQ(count(), 2);
    EXPECT_NEAR(shape().segment(1).x1, 0.3f, 0.01f);
    EXPECT_NEAR(value(0.3f), 0.3f, 0.01f);
    EXPECT_NEAR(value(0.65f), 0.65f, 0.01f);
    EXPECT_FALSE(editor.gesture().Erase_Guard);
    EXPECT_EQ(editor.gesture().Inserted_Index, -1);
}

TEST_F(CurveGestures, AClickErasesAnUnselectedPointButNeverASelectedOneOrTheFirst)
{
    struct Case { const char* name; int point; bool selected; int count_after; float level_at_half; bool guard; };
    // Erasing inner point 2 leaves 3 segments and level 0.8 at x 0.5, between 0.25, 0.8 and 0.75,
    // 0.8. A selected point survives. The first point survives too, but the click still sets
    // Erase_Guard.
    const Case cases[] = {
        { "unselected inner point", 2, false, 3, 0.8f, true },
        { "selected inner point", 2, true, 4, 0.2f, false },
        { "first point", 0, false, 4, 0.2f, true },
    };
    for (const Case& c : cases)
    {
        bind(kCurveZigzag);
        editor.GL_mouseMove(1.0f, 1.0f);   // away from the last click: its erase guard ends
        shape().segment(c.point).start_selected = c.selected;
        // The click lands exactly on the chosen point.
        click(kCurveZigzag[(size_t) c.point].x, kCurveZigzag[(size_t) c.point].y);
        EXPECT_EQ(count(), c.count_after) << c.name;
        EXPECT_NEAR(value(0.5f), c.level_at_half, 1e-4f) << c.name;
        EXPECT_EQ(editor.gesture().Erase_Guard, c.guard) << c.name;
    }
}

TEST_F(CurveGestures, AGrabbedPointStaysPutWithinEightPixelsAcrossAndMovesFreelyUpAndDownAlone)
{
    struct Case { float dx, dy; bool two_selected; float x, level; };
    // Point 2 is grabbed at 0.5, 0.2. Alone, it ignores 7 px sideways but moves 8 px (8 x 0.0025 =
    // 0.02), and it rises at once (7 x 0.005 = 0.035). With a second point selected, the 8 px dead
    // zone holds vertically too.
    const Case cases[] = {
        { 7.0f, 0.0f, false, 0.5f, 0.2f },      { 8.0f, 0.0f, false, 0.52f, 0.2f },
        { -7.0f, -7.0f, false, 0.5f, 0.235f },  { 0.0f, -7.0f, true, 0.5f, 0.2f },
        { 0.0f, -8.0f, true, 0.5f, 0.24f },     { -8.0f, 0.0f, true, 0.48f, 0.2f },
    };
    for (const Case& c : cases)
    {
        bind(kCurveZigzag);
        shape().segment(2).start_selected = c.two_selected;
        shape().segment(3).start_selected = c.two_selected;
        press(0.5f, 0.2f);
        drag_by(c.dx, c.dy);
        EXPECT_NEAR(shape().segment(2).x1, c.x, 1e-5f) << c.dx << ", " << c.dy;
        EXPECT_NEAR(shape().segment(2).y1, c.level, 1e-5f) << c.dx << ", " << c.dy;
        release(true);
        // No snap hold is left after any release.
        EXPECT_EQ(editor.view().Snap_Hold, 0);
    }
}

TEST_F(CurveGestures, AMiddleButtonReleaseLeavesALeftDragRunning)
{
    editor.setSize((int) kCurveW, (int) kCurveH);
    bind(kCurveZigzag);
    press(0.5f, 0.2f);
    drag_by(0.0f, -20.0f);
    // A middle-button release through the JUCE handler must not end the left drag; the next -40 px
    // drag still lifts the point to 0.2 + 40 x 0.005 = 0.4.
    editor.mouseUp(mouse_event(editor, juce::ModifierKeys(juce::ModifierKeys::middleButtonModifier)));
    drag_by(0.0f, -40.0f);   // the point is still held
    EXPECT_NEAR(shape().segment(2).y1, 0.4f, 1e-5f);
    release(true);
}

TEST_F(CurveGestures, DragsSnapToTheGridAndStayBetweenTheNeighbours)
{
    struct Case { const char* name; float dx, dy; bool snap; float x, level; };
    // With snap, x and level round to the nearest quarter. For example, -60, -50 px gives 0.35 and
    // 0.45, which land on 0.25 and 0.5. Without snap the point follows the pointer but is clamped
    // between its neighbours at 0.25 and 0.75, and at level 1.
    const Case cases[] = {
        { "a 4 x 4 grid puts 0.48 on 0.5", -8.0f, 0.0f, true, 0.5f, 0.25f },
        { "0.45 lies nearer 0.5 than 0.25", -20.0f, -10.0f, true, 0.5f, 0.25f },
        { "0.35 on 0.25, level 0.45 on 0.5", -60.0f, -50.0f, true, 0.25f, 0.5f },
        { "without the grid the point follows", -60.0f, -50.0f, false, 0.35f, 0.45f },
        { "never past the right neighbour", 300.0f, 0.0f, false, 0.75f, 0.2f },
        { "never past the left neighbour", -300.0f, 0.0f, false, 0.25f, 0.2f },
        { "never above the top", 0.0f, -400.0f, false, 0.5f, 1.0f },
    };
    for (const Case& c : cases)
    {
        bind(kCurveZigzag, 4, 4, c.snap);
        press(0.5f, 0.2f);
        drag_by(c.dx, c.dy);
        release(true);
        EXPECT_NEAR(shape().segment(2).x1, c.x, 1e-5f) << c.name;
        EXPECT_NEAR(shape().segment(2).y1, c.level, 1e-5f) << c.name;
        // The previous segment's end and this segment's start must stay one shared point, and the
        // first point stays at x 0.
        EXPECT_EQ(shape().segment(1).x2, shape().segment(2).x1) << c.name;
        EXPECT_EQ(shape().segment(0).x1, 0.0f) << c.name;
    }
}

TEST_F(CurveGestures, AFastShakeReleasesTheHoldAndASecondWithinTwoSecondsDoesNothing)
{
    bind(kCurveZigzag);
    const float x0 = px(0.5f);
    press(0.5f, 0.2f);
    struct Event { uint32_t after_ms; float dx; int32_t hold; };
    // After the first move away Snap_Hold reads 3. A fast reversal drops it to 0, and a second
    // shake within 2 s changes nothing. Later the hold returns only with a fast turn, not one 200
    // ms after the last.
    const Event events[] = {
        { 10, 40.0f, 3 },   // away to the right
        { 10, 30.0f, 0 },   // back: 30 px in 20 ms since the press, a shake
        { 10, 5.0f, 0 },    // free of the dead zone
        { 10, 40.0f, 0 },   // a second shake within 2 s
        { 10, 10.0f, 0 },
        { 2100, 50.0f, 0 },  // later, slow
        { 200, 20.0f, 0 },   // too slow: 200 ms since the last turn
        { 10, 40.0f, 3 },    // fast again: the hold is back
    };
    for (const Event& e : events)
    {
        clock.advance(e.after_ms);
        drag_by(e.dx, 0.0f);
        EXPECT_EQ(editor.view().Snap_Hold, e.hold) << "at " << e.dx;
    }
    // The point ends 40 px right of its start, matching the last event's offset.
    EXPECT_NEAR(shape().segment(2).x1 * kCurveW, x0 + 40.0f, 1e-3f);
    EXPECT_GT(shape().segment(0).start_glow, 2.9f);   // the last toggle flashed every segment
}

TEST_F(CurveGestures, NoteSnapMovesInSemitonesUntilAShakeFreesThePoint)
{
    bind(kCurveZigzag);
    editor.view().Note_Snap = true;
    press(0.5f, 0.2f);
    // Note snap rounds levels to steps of 1/96. A 13 px lift gives 0.2 + 0.065 = 0.265, and the
    // nearest step lies within half a step of that, hence the 1/192 tolerance.
    drag_by(0.0f, -13.0f);   // to 0.265
    const float held = shape().segment(2).y1;
    EXPECT_NEAR(held * 96.0f, std::round(held * 96.0f), 1e-3f);
    EXPECT_NEAR(held, 0.265f, 1.0f / 192.0f);

    clock.advance(10);
    drag_by(40.0f, -13.0f);
    clock.advance(10);
    drag_by(20.0f, -13.0f);   // a shake
    // Once the shake frees the point, the level follows the pointer exactly, back to the unsnapped
    // 0.265.
    ASSERT_EQ(editor.view().Snap_Hold, 0);
    EXPECT_NEAR(shape().segment(2).y1, 0.265f, 1e-5f);
}

TEST_F(CurveGestures, ARectangleNarrowerThanEightPixelsSelectsNothingAndBothDirectionsSelectAlike)
{
    // Start, handle and end flags of every segment in order, so that two selections can be
    // compared directly.
    const auto selection = [this] {
        std::vector<bool> flags;
        for (const auto& s : shape().segments)
            flags.insert(flags.end(), { s->start_selected, s->handle_selected, s->end_selected });
        return flags;
    };
    bind(kCurveZigzag);
    // A band 7 px wide is not shown and selects nothing. Widened to span 0.2..0.6, it selects the
    // points at 0.25 and 0.5 and segment 1's handle.
    press_at(px(0.2f), 2.0f);
    drag_by(7.0f, 196.0f);
    EXPECT_FALSE(editor.view().Band_Visible);
    const std::vector<bool> none = selection();
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);

    drag_by(px(0.6f) - px(0.2f), 196.0f);
    release(true);
    const std::vector<bool> rightwards = selection();
    EXPECT_TRUE(shape().segment(1).start_selected);
    EXPECT_TRUE(shape().segment(2).start_selected);
    EXPECT_FALSE(shape().segment(3).start_selected);
    EXPECT_TRUE(shape().segment(1).handle_selected);   // the handle at 0.375

    // Rebinding clears the selection before the same rectangle is drawn right to left and bottom
    // to top.
    bind(kCurveZigzag);
    press_at(px(0.6f), 198.0f);
    drag_by(px(0.2f) - px(0.6f), -196.0f);
    release(true);
    EXPECT_EQ(selection(), rightwards);
}

TEST_F(CurveGestures, ADoubleClickOnEmptySpaceSelectsEverythingButNotRightAfterAnErase)
{
    bind(kCurveZigzag);
    // On empty space, a double click selects every start and handle and the last end.
    double_click(0.1f, 0.95f);
    for (const auto& s : shape().segments)
    {
        EXPECT_TRUE(s->start_selected);
        EXPECT_TRUE(s->handle_selected);
    }
    EXPECT_TRUE(shape().segments.back()->end_selected);

    bind(kCurveZigzag);
    click(0.5f, 0.2f);   // erases the point
    ASSERT_EQ(count(), 3);
    // Right after the click erased the point there, a double click on that spot selects nothing.
    double_click(0.5f, 0.2f);
    for (const auto& s : shape().segments)
        EXPECT_FALSE(s->start_selected || s->handle_selected || s->end_selected);
}

TEST_F(CurveGestures, DoubleClicksOnTheFirstPointToggleTheLinkAndLinkingMovesItToTheLastLevel)
{
    bind(kCurveZigzag);
    // Linking sets LI and moves the first point's level to the last point's level, 0.4. Unlinking
    // clears LI and leaves that level.
    double_click(0.0f, 0.2f);
    EXPECT_TRUE(shape().LI);
    EXPECT_EQ(shape().segment(0).x1, 0.0f);
    EXPECT_FLOAT_EQ(shape().segment(0).y1, 0.4f);
    double_click(0.0f, 0.4f);
    EXPECT_FALSE(shape().LI);
    EXPECT_FLOAT_EQ(shape().segment(0).y1, 0.4f);
}

TEST_F(CurveGestures, ADoubleClickOnASelectedPointErasesTheWholeSelection)
{
    bind(kCurveZigzag);
    shape().segment(1).start_selected = true;
    shape().segment(3).start_selected = true;
    // Points 1 and 3 are erased together: four segments become two, and point 2 at 0.5 becomes
    // segment 1's start.
    double_click(0.25f, 0.8f);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(shape().segment(1).x1, 0.5f);
    for (const auto& s : shape().segments)
        EXPECT_FALSE(s->start_selected);
}

TEST_F(CurveGestures, AHandleFollowsThePointerInsideItsBoxAndADoubleClickStraightensIt)
{
    bind(kCurveZigzag);
    VORN_SHAPE_SEGMENT& s = shape().segment(2);   // 0.5, 0.2 up to 0.75, 0.8: handle at 0.625, 0.5
    press(0.625f, 0.5f);
    drag_by(10.0f, -12.0f);
    release(true);
    // The handle moves in units of its segment's box. 10 px across a 0.25 x 400 = 100 px box adds
    // 0.1 to c, and 12 px up a 0.6 x 200 = 120 px box adds 0.1 to d.
    EXPECT_NEAR(s.c, 0.5f + 10.0f / (0.25f * kCurveW), 1e-5f);
    EXPECT_NEAR(s.d, 0.5f + 12.0f / (0.6f * kCurveH), 1e-5f);
    EXPECT_FLOAT_EQ(s.x1, 0.5f);   // the points stay

    // A double click on the moved handle resets it to the straight 0.5, 0.5.
    double_click(0.5f + s.c * 0.25f, 0.2f + s.d * 0.6f);
    EXPECT_EQ(s.c, 0.5f);
    EXPECT_EQ(s.d, 0.5f);
}

TEST_F(CurveGestures, TheWheelPostsOneGridStepPerWholeUnitAndKeepsTheRest)
{
    GlParentSpy window(editor);
    bind(kCurveZigzag);
    struct Step { float delta; float rest; };
    for (const Step& s : { Step { 0.3f, 0.7f }, Step { 0.3f, 0.9f }, Step { 0.1f, 0.3f }, Step { -0.2f, 0.5f },
                           Step { -0.1f, 0.1f } })
    {
        // Wheel_Accumulator gathers deltas. Each whole unit posts one grid step, 5020 or 5021 by
        // direction, and the remainder is kept; a reversed wheel counts the other way.
        editor.GL_mouseWheel(s.delta, false);
        EXPECT_NEAR(editor.gesture().Wheel_Accumulator, s.rest, 1e-5f) << s.delta;
    }
    editor.GL_mouseWheel(-0.3f, true);   // a reversed wheel turns the other way
    EXPECT_NEAR(editor.gesture().Wheel_Accumulator, 0.3f, 1e-5f);
    EXPECT_EQ(received(window, 5), (std::vector<int> { 5020, 5020, 5020, 5021, 5020 }));
}

TEST_F(CurveGestures, ARightButtonGestureChangesNothingAndItsReleaseAsksForTheOtherTool)
{
    GlParentSpy window(editor);
    bind(kCurveZigzag);
    editor.GL_mouseDrag(px(0.5f) + 30.0f, py(0.2f), 30.0f, 0.0f, px(0.5f), py(0.2f));
    // A right-button drag and release changes no point, and by the next tick the release has
    // posted 5092, 5002 and 5005.
    editor.GL_mouseUp(px(0.5f) + 30.0f, py(0.2f), true, true);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(shape().segment(2).x1, 0.5f);
    tick();
    EXPECT_EQ(received(window, 3), (std::vector<int> { 5092, 5002, 5005 }));
}

TEST_F(CurveGestures, EditsAreSentAtMostOncePerTickAndOnceMoreAtTheRelease)
{
    GlParentSpy window(editor);
    bind(kCurveZigzag);
    press(0.5f, 0.2f);
    // Several drags before a tick are sent once at that tick, and a tick with no new event sends
    // nothing. The release sends once more, three kSendShape posts in all.
    for (float dy : { -10.0f, -20.0f, -30.0f })
        drag_by(0.0f, dy);
    tick();
    drag_by(0.0f, -40.0f);
    drag_by(0.0f, -50.0f);
    tick();
    tick();   // no event since the last tick: nothing to send
    release(true);
    tick();
    tick();
    pump_for(50);
    std::vector<int> sends;
    std::copy_if(window.messages.begin(), window.messages.end(), std::back_inserter(sends),
                 [](int m) { return m == VORN_SG_EDITOR_CURVE_GL::kSendShape; });
    EXPECT_EQ(sends.size(), 3u);
    // The last drag, -50 px, gives 0.2 + 50 x 0.005 = 0.45.
    EXPECT_NEAR(shape().segment(2).y1, 0.45f, 1e-5f);
}

TEST_F(CurveGestures, SelectModeHandsItsGesturesToThePluggedClassAfterTheSharedSteps)
{
    struct Recorder : CurveSelectGestures
    {
        explicit Recorder(std::vector<std::string>& log_) : log(log_) {}
        void press(float, float) override { log.push_back("press"); }
        void drag(float, float, float dx, float) override { log.push_back("drag " + std::to_string((int) dx)); }
        void release(bool moved) override { log.push_back(moved ? "release moved" : "release"); }
        bool reset_start(float, float) override
        {
            log.push_back("start");
            return false;
        }
        void toggle_range() override { log.push_back("range"); }
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    bind(kCurveZigzag);
    editor.plug_select_gestures(std::make_unique<Recorder>(log));
    editor.view().Select_Mode = true;
    editor.view().Edit_Tool = VORN_SG_EDITOR_CURVE_GL::kSelectTool;

    // In select mode the editor still runs its own hit test first (kHitStart at point 2), then
    // hands press, drag and release to the plugged class. A double click on empty space calls
    // reset_start, which returns false here, and toggle_range follows. The point itself never
    // moves, and Post_Request reads 2 after the release.
    press(0.5f, 0.2f);
    EXPECT_EQ(editor.gesture().Hit_Result, VORN_SHAPE::kHitStart);   // the hit test ran first
    drag_by(12.0f, 0.0f);
    release(true);
    EXPECT_EQ(editor.Post_Request, 2);
    editor.GL_mouseDoubleClick(px(0.1f), py(0.9f));
    EXPECT_EQ(log, (std::vector<std::string> { "press", "drag 12", "release moved", "start", "range" }));
    EXPECT_EQ(shape().segment(2).x1, 0.5f);
}

namespace
{
const std::vector<CurvePt> kFlatZero { { 0.0f, 0.0f }, { 1.0f, 0.0f } };

// Centre of column c of n.
float centre(int c, int n) { return (static_cast<float>(c) + 0.5f) / static_cast<float>(n); }

struct CurvePencils : CurveGestures
{
    void choose(int tool)
    {
        editor.view().Edit_Tool = tool;
        editor.gesture().Draw_Tool_On = true;
    }
};
}

TEST_F(CurvePencils, OneFastDragEventPaintsEveryColumnItCrosses)
{
    bind(kFlatZero, 16, 16);
    choose(VORN_SG_EDITOR_CURVE_GL::kStepPencil);
    press(0.1f, 0.5f);
    // Columns 2 to 14 of 16 come out at 0.5 and the rest stay at 0, so a single long event skips
    // no column. Column_X1 ends at column 14's start.
    drag_by(px(0.9f) - px(0.1f), 0.0f);   // 320 px in one event: 26 steps of half a column or less
    release(true);
    for (int c = 0; c < 16; ++c)
        EXPECT_NEAR(value(centre(c, 16)), c >= 2 && c <= 14 ? 0.5f : 0.0f, 1e-5f) << "column " << c;
    EXPECT_FLOAT_EQ(editor.gesture().Column_X1, 14.0f / 16.0f);
    EXPECT_FALSE(editor.gesture().Drawing);
}

TEST_F(CurvePencils, WithSnapTheStepLandsOnTheRowBinsOfTheGrid)
{
    struct Case { float row; float level; };
    // On an 8 x 4 snapped grid the pressed row rounds to a quarter level: 0.05 down gives 1, 0.25
    // gives 0.75, 0.96 gives 0. Only column 3 changes.
    for (const Case& c : { Case { 0.05f, 1.0f }, Case { 0.25f, 0.75f }, Case { 0.96f, 0.0f }, Case { 0.5f, 0.5f } })
    {
        bind({ { 0.0f, 0.3f }, { 1.0f, 0.3f } }, 8, 4, true);
        choose(VORN_SG_EDITOR_CURVE_GL::kStepPencil);
        press_at(px(centre(3, 8)), c.row * kCurveH);
        drag_by(1.0f, 0.0f);
        release(true);
        EXPECT_FLOAT_EQ(value(centre(3, 8)), c.level) << c.row;
        EXPECT_FLOAT_EQ(value(centre(2, 8)), 0.3f) << c.row;
    }
}

TEST_F(CurvePencils, TheHoverRowIsTheNearestRowAboveTheBottomAndTheColumnIsNeverOffset)
{
    bind(kFlatZero, 8, 4, true);
    choose(VORN_SG_EDITOR_CURVE_GL::kStepPencil);
    struct Case { float x01, row, column_x1, shown_row; };
    // Column_X1 and Column_X2 bound the 1/8-wide column under the pointer. Row_Y is counted down
    // from the top and rounds to the nearest quarter but never past 0.75, so 0.96 shows 0.75.
    for (const Case& c : { Case { 0.3f, 0.96f, 0.25f, 0.75f }, Case { 0.99f, 0.05f, 0.875f, 0.0f },
                           Case { 0.0f, 0.4f, 0.0f, 0.5f } })
    {
        editor.GL_mouseMove(px(c.x01), c.row * kCurveH);
        EXPECT_FLOAT_EQ(editor.gesture().Column_X1, c.column_x1) << c.x01;
        EXPECT_FLOAT_EQ(editor.gesture().Column_X2, c.column_x1 + 0.125f) << c.x01;
        EXPECT_FLOAT_EQ(editor.gesture().Row_Y, c.shown_row) << c.row;
    }
    EXPECT_EQ(editor.gesture().Help_Code, 3);
    // Leaving the view clears the hover column.
    editor.GL_mouseExit();
    EXPECT_EQ(editor.gesture().Column_X2, 0.0f);
}

TEST_F(CurvePencils, APressAndReleaseWithoutMovingPaintsNothing)
{
    for (int tool : { VORN_SG_EDITOR_CURVE_GL::kLinePencil, VORN_SG_EDITOR_CURVE_GL::kPlusPencil,
                      VORN_SG_EDITOR_CURVE_GL::kStepPencil })
    {
        bind(kCurveZigzag);
        choose(tool);
        click(0.4f, 0.9f);
        EXPECT_EQ(count(), 4) << tool;
        // At x 0.4 the zigzag runs from 0.8 down to 0.2, giving 0.8 - 0.6 x 0.6 = 0.44.
        EXPECT_NEAR(value(0.4f), 0.44f, 1e-5f) << tool;
    }
}

TEST_F(CurvePencils, TheLinePencilLeavesNoSliverAtTheBottomAfterAStepOrTheRelease)
{
    const auto slivers = [this] {
        int found = 0;
        // Counts segments after the first that are under 0.001 wide with both ends at level 0.
        for (int i = 1; i < count(); ++i)
        {
            const VORN_SHAPE_SEGMENT& s = shape().segment(i);
            found += s.width < 0.001f && s.y1 < 0.001f && s.y2 < 0.001f ? 1 : 0;
        }
        return found;
    };
    bind(kCurveZigzag, 16, 4, true);
    choose(VORN_SG_EDITOR_CURVE_GL::kLinePencil);
    press(0.3f, 0.0f);
    for (float dx : { 2.0f, 4.0f, 30.0f, 33.0f, 60.0f, 20.0f, 100.0f })
    {
        drag_by(dx, 0.0f);
        // Checked after each step shorter than half a 25 px column (12.5 px).
        if (std::abs(dx) < 12.5f)
        {
            EXPECT_EQ(slivers(), 0) << dx;
        }
    }
    release(true);
    EXPECT_EQ(slivers(), 0);
    EXPECT_NEAR(value(centre(5, 16)), 0.0f, 1e-4f);
    // After the release, column 5 lies at 0 and Post_Request reads 2.
    EXPECT_EQ(editor.Post_Request, 2);
}

TEST_F(CurvePencils, ThePlusPencilStampsTheToolShapeIntoTheColumnAtTheLevel)
{
    // On a 4 x 4 grid, a press in column 1 at level 0.75 stamps only the span 0.25..0.5; outside
    // it the level stays 0.
    bind(kFlatZero, 4, 4, true);
    choose(VORN_SG_EDITOR_CURVE_GL::kPlusPencil);
    press(centre(1, 4), 0.75f);
    drag_by(1.0f, 0.0f);
    release(true);
    // The default stamp rises at once to its peak at the cell's start and falls to 0 at its end.
    EXPECT_NEAR(value(0.2501f), 0.75f, 0.01f);
    // Halfway across the cell the stamp has fallen to half its peak, 0.375.
    EXPECT_NEAR(value(0.375f), 0.375f, 0.02f);
    EXPECT_NEAR(value(0.4999f), 0.0f, 0.01f);
    EXPECT_EQ(value(0.1f), 0.0f);
    EXPECT_EQ(value(0.6f), 0.0f);
}
