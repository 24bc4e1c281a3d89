/*
 * Drives the curve editor in select mode through its mouse entry points and checks the range, the
 * shape and the hover and help state it leaves in its view and gesture. The SelectMode fixture
 * rebuilds a one-shape generator for each test. It converts area fractions to pixels and replays
 * press, drag and release in the order the editor expects. Zone tests call
 * CurveSelectMode::zone_at directly. Gesture tests then move, copy, repeat or expand a block, move
 * the start marker, or drag selected points, and sample the working shape's level at set x
 * positions.
 */
#include "gui/shape_editor/CurveSelectMode.h"

#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "shapes/SG.h"
#include "shapes/ShapeTestHelpers.h"
#include "shapes/fast_Bezier.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"

#include <gtest/gtest.h>

#include <cmath>

using shape_test::points_of;
using shape_test::Pt;

namespace
{
// Every fraction is multiplied by these sizes, so 0.001 across is one pixel and 0.002 down is one
// pixel.
constexpr float kWidthPx = 1000.0f;
constexpr float kHeightPx = 500.0f;
const juce::ModifierKeys kNoKeys;
const juce::ModifierKeys kShift(juce::ModifierKeys::shiftModifier);

// The curve editor in select mode, bound to a shape generator with one shape
// on a 16 x 16 grid, with a curve area of 1000 x 500 view pixels. Gestures
// go through the editor's entry points, given in the area's fractions: u
// across, g down (the level is 1 - g); Shift is held through the fake input.
class SelectMode : public ::testing::Test
{
protected:
    SelectMode() : editor(nullptr, &table, { 1, 2 }) { editor.setVisible(true); }

    // The default shape is a straight ramp, so the level at any x equals x. For example, at(0.1)
    // is 0.1, which makes moved blocks easy to read back.
    void SetUp() override { use({ { 0.0f, 0.0f }, { 1.0f, 1.0f } }); }

    // Replaces the generator's shape and hands it to the editor. After a tick, it resets the view
    // to a clean select-mode state with no range. Reselect runs last so point selection follows
    // the cleared range.
    void use(const std::vector<Pt>& points)
    {
        sg.shapes.clear();
        auto stored = std::make_unique<VORN_SHAPE_Store>();
        // n points give n − 1 segments, each joining neighbours with mid control points.
        for (size_t i = 1; i < points.size(); ++i)
            stored->push_segment({ points[i - 1].x, points[i - 1].y, 0.5f, 0.5f, points[i].x, points[i].y });
        sg.shapes.push_back(std::move(stored));
        sg.block->SG_GRID_X = 16;
        sg.block->SG_GRID_Y = 16;
        editor.update_SG_Current(&sg);
        clock.advance(3);
        editor.tick(clock.now);
        view.View_Width_Px = kWidthPx;
        view.View_Height_Px = kHeightPx;
        view.Select_Mode = true;
        view.Edit_Tool = 4;
        view.Plain_Point_Move = false;
        view.Select_X1 = view.Select_X2 = view.Band_X1 = view.Band_X2 = 0.0f;
        editor.Reselect();
    }

    // What the window's select message does with a range.
    void select_range(float lo, float hi)
    {
        // Band ends are set equal to the range ends so the band and the range agree before
        // reselecting.
        view.Select_X1 = view.Band_X1 = lo;
        view.Select_X2 = view.Band_X2 = hi;
        editor.Reselect();
    }

    void hover(float u, float g, juce::ModifierKeys mods = kNoKeys)
    {
        input.hold(mods);
        editor.GL_mouseMove(u * kWidthPx, g * kHeightPx);
    }

    void press(float u, float g)
    {
        // The press position is stored because every later drag reports its offset from it.
        press_u = last_u = u;
        press_g = last_g = g;
        editor.GL_mouseDown(u * kWidthPx, g * kHeightPx);
    }

    void drag(float u, float g, juce::ModifierKeys mods = kNoKeys)
    {
        input.hold(mods);
        // Offsets are whole pixels measured from the press, not from the previous drag. For
        // example, a press at 0.4 and a drag to 0.5 give dx = 100.
        const float dx = std::round((u - press_u) * kWidthPx);
        const float dy = std::round((g - press_g) * kHeightPx);
        last_u = u;
        last_g = g;
        editor.GL_mouseDrag(u * kWidthPx, g * kHeightPx, dx, dy, press_u * kWidthPx, press_g * kHeightPx);
    }

    // The release lands where the last press or drag left the pointer.
    void release_at_last(bool moved) { editor.GL_mouseUp(last_u * kWidthPx, last_g * kHeightPx, moved, false); }

    // Press, drag through every position, release.
    void gesture(float u, float g, std::initializer_list<Pt> path, juce::ModifierKeys mods = kNoKeys)
    {
        press(u, g);
        for (const Pt& p : path)
            drag(p.x, p.y, mods);
        // A gesture with no path counts as a click, not a move.
        release_at_last(path.size() > 0);
    }

    // As JUCE delivers one: a click, a press, the double click, a release.
    void double_click(float u, float g)
    {
        // The first gesture is a complete click. The second press, the double click and a release
        // without movement then follow.
        gesture(u, g, {});
        press(u, g);
        editor.GL_mouseDoubleClick(u * kWidthPx, g * kHeightPx);
        release_at_last(false);
    }

    VORN_SHAPE& shape() { return *editor.working_shape(); }
    // Samples the working shape's level at x through the editor's Bézier table.
    float at(float x) { return shape().get_value_at_X_Position(x, table); }
    int help() { return editor.gesture().Help_Code; }
    int axis_lock() { return editor.gesture().Axis_Lock; }

    FakeClock clock;
    FakeInput input;
    fast_Bezier table;
    SG sg;
    VORN_SG_EDITOR_CURVE_GL editor;
    CurveViewState& view = editor.view();
    float press_u = 0.0f, press_g = 0.0f, last_u = 0.0f, last_g = 0.0f;
};

struct Sample
{
    float x;
    float y;
};

// Every sample must match within 1e-4. Failures name the x that was off.
#define EXPECT_SHAPE_AT(samples)                                                                     \
    for (const Sample& s_ : samples)                                                                 \
    EXPECT_NEAR(at(s_.x), s_.y, 1e-4f) << "at x " << s_.x

}   // namespace

TEST(CurveSelectZones, TheFirstMatchingGripWins)
{
    struct Case
    {
        const char* what;
        float u, g, x1, x2, st;
        int zone;
    };
    // The zone codes used are 6 and 9 for the repeat grips, 7 and 10 for expand, 5 and 8 for the
    // edges, 3 copy, 2 move, 4 middle band, 11 start marker, 12 outside and 0 for nothing. The
    // order of the cases follows the order in which the grips are tried.
    const Case cases[] = {
        { "repeat left, left of the range at the top", 0.23f, 0.05f, 0.25f, 0.5f, 0.0f, 6 },
        { "expand left, at the bottom", 0.23f, 0.95f, 0.25f, 0.5f, 0.0f, 7 },
        { "repeat right", 0.52f, 0.05f, 0.25f, 0.5f, 0.0f, 9 },
        { "expand right", 0.52f, 0.95f, 0.25f, 0.5f, 0.0f, 10 },
        { "reselect left edge", 0.25f, 0.5f, 0.25f, 0.5f, 0.0f, 5 },
        { "reselect right edge", 0.5f, 0.5f, 0.25f, 0.5f, 0.0f, 8 },
        { "copy band", 0.4f, 0.125f, 0.25f, 0.5f, 0.0f, 3 },
        { "move band", 0.4f, 0.875f, 0.25f, 0.5f, 0.0f, 2 },
        { "middle band", 0.4f, 0.5f, 0.25f, 0.5f, 0.0f, 4 },
        { "inside between the bands", 0.4f, 0.3f, 0.25f, 0.5f, 0.0f, 0 },
        { "right of the range", 0.8f, 0.5f, 0.25f, 0.5f, 0.0f, 0 },
        { "just outside a wide range's edge grip", 0.225f, 0.5f, 0.25f, 0.5f, 0.0f, 0 },
        { "a narrow range moves its edge grips out", 0.225f, 0.5f, 0.25f, 0.3f, 0.0f, 5 },
        { "the whole range offers no block", 0.5f, 0.875f, 0.0f, 1.0f, 0.0f, 0 },
        { "no range", 0.4f, 0.875f, 0.0f, 0.0f, 0.0f, 0 },
        { "start marker above the area", 0.005f, -0.1f, 0.25f, 0.5f, 0.0f, 11 },
        { "negative start offset counts from the end", 0.755f, -0.5f, 0.25f, 0.5f, -0.25f, 11 },
        { "above the area beside the marker", 0.5f, -0.1f, 0.25f, 0.5f, 0.0f, 12 },
        { "right of the area", 1.1f, 0.5f, 0.25f, 0.5f, 0.0f, 12 },
        { "below the area", 0.4f, 1.1f, 0.25f, 0.5f, 0.0f, 12 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurveSelectMode::zone_at(c.u, c.g, c.x1, c.x2, c.st), c.zone) << c.what;
}

TEST_F(SelectMode, HoverOnTheRepeatGripSetsTheZoneAndItsHelp)
{
    // The point just left of the range at the top is the repeat-left grip, and its help is 15.
    select_range(0.25f, 0.5f);
    hover(0.23f, 0.05f);
    EXPECT_EQ(view.Hover_Target, 6);
    EXPECT_EQ(help(), 15);

    // Zone 0 shows a snapped cursor line and the columns it stands at.
    hover(0.8f, 0.5f);
    EXPECT_EQ(view.Hover_Target, 0);
    EXPECT_TRUE(view.Hover_In_Block);
    // 0.8 snaps to the column 13/16 = 0.8125, and Range_Steps counts those 13 columns.
    EXPECT_FLOAT_EQ(view.Hover_X, 0.8125f);
    EXPECT_FLOAT_EQ(editor.Range_Steps, 13.0f);
}

TEST_F(SelectMode, TheCursorShowsWhatAPressInTheZoneWouldDo)
{
    using Cursor = juce::MouseCursor::StandardCursorType;
    // A hill with inner points at 0.25, 0.5 and 0.75, the peak at level 0.8.
    use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
    select_range(0.2f, 0.8f);
    struct Case { const char* what; float u, g; Cursor cursor; };
    const Case cases[] = {
        { "selected point inside the range", 0.505f, 0.2f, Cursor::PointingHandCursor },
        { "empty space", 0.9f, 0.5f, Cursor::IBeamCursor },
        { "move band", 0.4f, 0.875f, Cursor::DraggingHandCursor },
        { "copy band", 0.4f, 0.125f, Cursor::DraggingHandCursor },
        { "repeat grip", 0.17f, 0.05f, Cursor::LeftRightResizeCursor },
        { "right edge", 0.8f, 0.5f, Cursor::LeftRightResizeCursor },
        { "START grip", 0.005f, -0.5f, Cursor::PointingHandCursor },
        { "below the area", 0.4f, 1.1f, Cursor::NormalCursor },
    };
    for (const Case& c : cases)
    {
        hover(c.u, c.g);
        EXPECT_EQ(editor.getMouseCursor(), juce::MouseCursor(c.cursor)) << c.what;
    }
    // The middle band keeps the cursor shown.
    hover(0.4f, 0.5f);
    EXPECT_EQ(view.Hover_Target, 4);
    EXPECT_EQ(editor.getMouseCursor(), juce::MouseCursor(Cursor::NormalCursor));
}

TEST_F(SelectMode, HoverOverASelectedPointInsideTheRangeOffersTheGlobalMove)
{
    use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
    select_range(0.2f, 0.8f);
    // g 0.2 is level 0.8 and u 0.505 is 5 px right of the peak, so the hover snaps Hover_X onto
    // the point at 0.5.
    hover(0.505f, 0.2f);
    EXPECT_EQ(help(), 8);
    EXPECT_TRUE(view.Hover_On_Point);
    EXPECT_EQ(view.Hover_X, 0.5f);
    EXPECT_FALSE(view.Hover_In_Block);

    // Outside the range the same point is only part of the zone around it.
    select_range(0.3f, 0.45f);
    // The range 0.3 to 0.45 leaves the peak outside it, so the point is selected by hand. The
    // hover then gives help 7 and keeps the unsnapped x.
    shape().segment(2).start_selected = true;
    hover(0.505f, 0.2f, kShift);
    EXPECT_EQ(help(), 7);
    EXPECT_FALSE(view.Hover_On_Point);
    EXPECT_FLOAT_EQ(view.Hover_X, 0.505f);
}

TEST_F(SelectMode, MoveLandsOnTheBlockGridOrUnsnappedWithShiftAndFillsTheHole)
{
    select_range(0.25f, 0.5f);
    // The pointer moves 0.1, and the block lands on the block grid 0.125 further on, at 0.375 to
    // 0.625. The hole from 0.25 to 0.375 reads level 0 at 0.3, while 0.1 and 0.8 keep the ramp.
    gesture(0.4f, 0.875f, { { 0.5f, 0.875f } });
    EXPECT_FLOAT_EQ(view.Select_X1, 0.375f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.625f);
    const Sample moved[] = { { 0.1f, 0.1f }, { 0.3f, 0.0f }, { 0.375f, 0.25f }, { 0.5f, 0.375f }, { 0.8f, 0.8f } };
    EXPECT_SHAPE_AT(moved);
    EXPECT_EQ(view.Block_Op, 0);
    EXPECT_EQ(editor.Post_Request, 2);

    use({ { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    select_range(0.25f, 0.5f);
    // With Shift the block moves by exactly the pointer's 0.1.
    gesture(0.4f, 0.875f, { { 0.5f, 0.875f } }, kShift);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.35f);
    EXPECT_NEAR(view.Select_X2, 0.6f, 1e-6f);
}

TEST_F(SelectMode, MoveBackToTheStartRestoresThePressShapeExactly)
{
    use({ { 0.0f, 0.2f }, { 0.3f, 0.9f }, { 0.45f, 0.1f }, { 0.7f, 0.6f }, { 1.0f, 0.3f } });
    const auto before = points_of(shape());
    select_range(0.25f, 0.5f);
    // The points are compared with exact equality, so returning to the press must rebuild the
    // press shape bit for bit.
    gesture(0.4f, 0.875f, { { 0.5f, 0.875f }, { 0.7f, 0.875f }, { 0.4f, 0.875f } });
    const auto after = points_of(shape());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(after[i].x, before[i].x) << i;
        EXPECT_EQ(after[i].y, before[i].y) << i;
    }
    EXPECT_FLOAT_EQ(view.Select_X1, 0.25f);
}

TEST_F(SelectMode, CopyLeavesTheSourceInPlace)
{
    select_range(0.25f, 0.5f);
    // A 0.25 pointer move lands the copy at 0.5 to 0.75. There 0.6 reads the source's 0.35, and
    // the source still reads 0.3 at 0.3.
    gesture(0.4f, 0.125f, { { 0.65f, 0.125f } });
    const Sample copied[] = { { 0.3f, 0.3f }, { 0.6f, 0.35f }, { 0.9f, 0.9f } };
    EXPECT_SHAPE_AT(copied);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.5f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.75f);
}

TEST_F(SelectMode, RepeatRightFillsWithWholeCopiesAndGivesBackWhatItLeaves)
{
    select_range(0.25f, 0.5f);
    press(0.53f, 0.05f);
    // Dragging past the area fills 0.5 to 1.0 with two copies of the 0.25-wide block, so 0.6 and
    // 0.85 both read 0.35.
    drag(1.03f, 0.05f);
    const Sample repeated[] = { { 0.3f, 0.3f }, { 0.6f, 0.35f }, { 0.85f, 0.35f } };
    EXPECT_SHAPE_AT(repeated);
    EXPECT_FLOAT_EQ(view.Select_X2, 1.0f);
    // The mark, in the ring's first slot, shows the part of the block that was repeated.
    EXPECT_EQ(view.Repeat_Mark_Level[1], 1.0f);
    EXPECT_FLOAT_EQ(view.Repeat_Mark_X1[1], 0.25f);
    EXPECT_FLOAT_EQ(view.Repeat_Mark_X2[1], 0.5f);

    // At 0.78 only one whole copy fits, so 0.75 to 1 goes back to the ramp and X2 drops to 0.75.
    drag(0.78f, 0.05f);
    release_at_last(true);
    const Sample back[] = { { 0.6f, 0.35f }, { 0.85f, 0.85f }, { 0.95f, 0.95f } };
    EXPECT_SHAPE_AT(back);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.25f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.75f);
}

// The narrowest range the shape allows, between two points one float step
// apart: the copies stop where a document's segments run out, and past them
// the help strip says the repeat is full.
TEST_F(SelectMode, RepeatOnTheNarrowestRangeStopsAtTheSegmentLimitAndSaysSo)
{
    // nextafter gives the next float above 0.5, a range one float step wide.
    const float lo = 0.5f, hi = std::nextafter(0.5f, 1.0f);
    use({ { 0.0f, 0.0f }, { lo, 0.5f }, { hi, 0.6f }, { 1.0f, 1.0f } });
    select_range(lo, hi);
    hover(hi + 0.03f, 0.05f);
    EXPECT_EQ(help(), CurveSelectMode::kHelpReselectLeft + 4);   // REPEAT Right
    press(hi + 0.03f, 0.05f);
    ASSERT_EQ(view.Block_Op, CurveSelectMode::kZoneRepeatRight);
    // Filling up to 1 with one-step copies would need far more segments than kMaxSegments allows,
    // so the repeat stops short.
    drag(1.03f, 0.05f, kShift);
    EXPECT_EQ(help(), CurveSelectMode::kHelpRepeatFull);
    EXPECT_LE(shape().count(), VORN_SHAPE_Store::kMaxSegments);
    // The original segment from (hi, 0.6) to (1, 1) gives 0.6 + 0.4 × 0.4 / 0.5 = 0.92 at 0.9.
    EXPECT_NEAR(at(0.9f), 0.92f, 1e-4f);   // past the copies the shape is as it was
    drag(0.4f, 0.05f, kShift);             // back to the block's own edge
    EXPECT_EQ(help(), CurveSelectMode::kHelpReselectLeft + 4);
    release_at_last(true);
}

TEST_F(SelectMode, RepeatLeftKeepsTheBlockPeriodDownToTheStart)
{
    select_range(0.5f, 0.75f);
    // Copies of 0.5 to 0.75 fill 0.25 to 0.5 and 0 to 0.25 with the same period. For example, 0.1
    // reads the source at 0.6 and 0.3 reads the source at 0.55.
    gesture(0.47f, 0.05f, { { 0.2f, 0.05f }, { 0.0f, 0.05f } });
    const Sample repeated[] = { { 0.1f, 0.6f }, { 0.3f, 0.55f }, { 0.6f, 0.6f }, { 0.9f, 0.9f } };
    EXPECT_SHAPE_AT(repeated);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.0f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.75f);
}

TEST_F(SelectMode, ExpandStretchesTheBlockAndStopsAtAHundredthWide)
{
    select_range(0.25f, 0.5f);
    // The left edge stops at 0, and 0.25 to 0.5 is stretched over 0 to 0.5. So 0 reads the old
    // 0.25 and the middle, 0.25, reads 0.375.
    gesture(0.23f, 0.95f, { { -0.02f, 0.95f } });
    const Sample stretched[] = { { 0.0f, 0.25f }, { 0.25f, 0.375f }, { 0.75f, 0.75f } };
    EXPECT_SHAPE_AT(stretched);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.0f);

    use({ { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    select_range(0.25f, 0.5f);
    // Dragging the left edge past the right one leaves a block 0.01 wide, from 0.49 to 0.5.
    gesture(0.23f, 0.95f, { { 0.9f, 0.95f } });
    EXPECT_NEAR(view.Select_X1, 0.49f, 1e-6f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.5f);
}

TEST_F(SelectMode, ExpandRightShrinkingLeavesLevelZeroBehind)
{
    select_range(0.25f, 0.5f);
    // 0.395 snaps to 0.375, so the block is squeezed into 0.25 to 0.375, and its middle, 0.3125,
    // reads the source's 0.375. The uncovered 0.375 to 0.5 drops to level 0.
    gesture(0.52f, 0.95f, { { 0.395f, 0.95f } });
    const Sample squeezed[] = { { 0.25f, 0.25f }, { 0.3125f, 0.375f }, { 0.45f, 0.0f }, { 0.75f, 0.75f } };
    EXPECT_SHAPE_AT(squeezed);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.375f);
}

// Each event rebuilds from the press copies, so the path does not matter.
TEST_F(SelectMode, ManyDragEventsEndWhereOneWould)
{
    struct Case
    {
        const char* what;
        Pt grip;
        float to;
    };
    const Case cases[] = {
        { "move", { 0.4f, 0.875f }, 0.55f },
        { "copy", { 0.4f, 0.125f }, 0.62f },
        { "repeat right", { 0.53f, 0.05f }, 0.9f },
        { "repeat left", { 0.23f, 0.05f }, 0.04f },
        { "expand left", { 0.23f, 0.95f }, 0.1f },
        { "expand right", { 0.52f, 0.95f }, 0.8f },
    };
    for (const Case& c : cases)
    {
        const std::vector<Pt> wave { { 0.0f, 0.2f }, { 0.3f, 0.9f }, { 0.45f, 0.1f }, { 0.7f, 0.6f }, { 1.0f, 0.3f } };
        use(wave);
        select_range(0.25f, 0.5f);
        gesture(c.grip.x, c.grip.y, { { c.to, c.grip.y } });
        const auto once = points_of(shape());

        use(wave);
        select_range(0.25f, 0.5f);
        press(c.grip.x, c.grip.y);
        for (int k = 1; k <= 12; ++k)
            drag(c.grip.x + (c.to - c.grip.x) * static_cast<float>(k % 5) / 4.0f, c.grip.y);
        drag(c.to, c.grip.y);
        release_at_last(true);
        const auto many = points_of(shape());
        ASSERT_EQ(many.size(), once.size()) << c.what;
        for (size_t i = 0; i < once.size(); ++i)
        {
            EXPECT_EQ(many[i].x, once[i].x) << c.what << " point " << i;
            EXPECT_EQ(many[i].y, once[i].y) << c.what << " point " << i;
        }
    }
}

TEST_F(SelectMode, StartMarkerSnapsToTheSelectGridAndStaysWithinMinusOneToOne)
{
    struct Case
    {
        const char* what;
        float to;
        juce::ModifierKeys mods;
        float st;
    };
    const Case cases[] = {
        { "snapped to a column", 0.305f, kNoKeys, 0.3125f },
        { "unsnapped with Shift", 0.305f, kShift, 0.3f },
        { "negative, snapped in its period", -0.295f, kNoKeys, -0.3125f },
        { "far right", 1.8f, kShift, 1.0f },
        { "far left", -2.5f, kShift, -1.0f },
    };
    for (const Case& c : cases)
    {
        shape().ST = 0.0f;
        // At u 0.005 above the area, the press catches the marker at ST 0.
        gesture(0.005f, -0.1f, { { c.to, -0.1f } }, c.mods);
        EXPECT_NEAR(shape().ST, c.st, 1e-6f) << c.what;
    }
}

TEST_F(SelectMode, StartDoubleClickWorksOnlyNearTheMarkerAboveTheArea)
{
    struct Case
    {
        float x, y;
        bool reset;
    };
    // ST 0.5 on a 1000 x 500 area: x from 480 to 519, y from -100 to -1.
    const Case cases[] = {
        { 500.0f, -10.0f, true },  { 480.0f, -10.0f, true },   { 519.9f, -10.0f, true },
        { 479.0f, -10.0f, false }, { 520.0f, -10.0f, false },  { 500.0f, -100.0f, true },
        { 500.0f, -101.0f, false }, { 500.0f, -0.5f, false }, { 500.0f, 5.0f, false },
    };
    for (const Case& c : cases)
    {
        shape().ST = 0.5f;
        // A hit resets ST to 0. A miss must leave it at 0.5.
        editor.GL_mouseDoubleClick(c.x, c.y);
        EXPECT_EQ(shape().ST, c.reset ? 0.0f : 0.5f) << c.x << ", " << c.y;
    }
}

TEST_F(SelectMode, AClickClearsTheRangeWithAFlashAndADoubleClickSelectsAll)
{
    use({ { 0.0f, 0.2f }, { 0.5f, 0.8f }, { 1.0f, 0.2f } });
    select_range(0.25f, 0.75f);
    // A click in empty space clears the range. Cleared_X1 and Cleared_X2 keep the old ends for the
    // flash, and the point at 0.5 is no longer selected.
    gesture(0.9f, 0.5f, {});
    EXPECT_EQ(view.Select_X1, 0.0f);
    EXPECT_EQ(view.Select_X2, 0.0f);
    EXPECT_EQ(view.Clear_Flash, 1.0f);
    EXPECT_EQ(view.Cleared_X1, 0.25f);
    EXPECT_EQ(view.Cleared_X2, 0.75f);
    EXPECT_FALSE(shape().segment(1).start_selected);

    // The rest of a double click: its second press, the double click and the release.
    press(0.9f, 0.5f);
    editor.GL_mouseDoubleClick(0.9f * kWidthPx, 0.5f * kHeightPx);
    release_at_last(false);
    EXPECT_EQ(view.Select_X1, 0.0f);
    EXPECT_EQ(view.Select_X2, 1.0f);
    EXPECT_TRUE(shape().segment(1).start_selected);
    EXPECT_TRUE(shape().segment(1).end_selected);

    // A double click that finds a range clears it.
    editor.GL_mouseDoubleClick(0.9f * kWidthPx, 0.5f * kHeightPx);
    EXPECT_EQ(view.Select_X2, 0.0f);
    EXPECT_FALSE(shape().segment(1).start_selected);
}

TEST_F(SelectMode, RangeBandSnapsToColumnsWhenTheSelectGridIsSparseInEitherDirection)
{
    use({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });
    // With Grid_X 2 the columns are 0, 0.5 and 1. Both ends, 0.1 and 0.6, go to their nearest
    // column in either drag direction, giving 0 to 0.5.
    view.Grid_X = 2;
    for (const auto& path : { std::pair<float, float> { 0.1f, 0.6f }, std::pair<float, float> { 0.6f, 0.1f } })
    {
        view.Select_X1 = view.Select_X2 = view.Band_X1 = view.Band_X2 = 0.0f;
        gesture(path.first, 0.5f, { { path.second, 0.5f } });
        EXPECT_EQ(view.Select_X1, 0.0f);
        EXPECT_EQ(view.Select_X2, 0.5f);
        EXPECT_TRUE(shape().segment(0).start_selected);
    }
    // Less than 8 pixels draws no band.
    press(0.1f, 0.5f);
    // 0.007 across is 7 px, under the 8 px a band needs.
    drag(0.107f, 0.5f);
    EXPECT_FALSE(view.Band_Visible);
}

TEST_F(SelectMode, AnEdgeFollowsThePointerOnlyOnItsOwnSide)
{
    select_range(0.25f, 0.5f);
    press(0.25f, 0.5f);
    // The left edge grip snaps 0.13 to 0.125, which is 2/16.
    drag(0.13f, 0.5f);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.125f);
    // Past the right edge, the left edge stays where it was and the right edge does not take over.
    drag(0.7f, 0.5f);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.125f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.5f);
    release_at_last(true);
    EXPECT_FLOAT_EQ(view.Select_X1, 0.125f);
    EXPECT_FLOAT_EQ(view.Select_X2, 0.5f);
}

// Points (0.25, 0.4), (0.5, 0.8) and (0.75, 0.4) selected by the range 0.2..0.8; the middle one grabbed.
TEST_F(SelectMode, GlobalMoveLocksToTheAxisThePointerLeadsOn)
{
    const std::vector<Pt> hill { { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } };
    use(hill);
    select_range(0.2f, 0.8f);
    press(0.5f, 0.2f);
    // A drag of 10 px across and 1 px down leads on x, so the lock is 1 (horizontal).
    drag(0.51f, 0.202f);
    EXPECT_EQ(axis_lock(), 1);
    // Once locked horizontally, the peak follows the pointer to 0.53 but keeps level 0.8.
    drag(0.53f, 0.3f);
    EXPECT_FLOAT_EQ(shape().segment(2).y1, 0.8f);
    EXPECT_NEAR(shape().segment(2).x1, 0.53f, 1e-6f);
    release_at_last(true);
    // Release clears the lock.
    EXPECT_EQ(axis_lock(), 0);

    use(hill);
    select_range(0.2f, 0.8f);
    press(0.5f, 0.2f);
    // A drag of 1 px across and 20 px down leads on y, so the lock is 2 (vertical). The peak then
    // keeps x 0.5 and goes to level 1 − 0.4 = 0.6.
    drag(0.501f, 0.24f);
    EXPECT_EQ(axis_lock(), 2);
    drag(0.51f, 0.4f);
    EXPECT_FLOAT_EQ(shape().segment(2).x1, 0.5f);
    EXPECT_NEAR(shape().segment(2).y1, 0.6f, 1e-6f);
}

TEST_F(SelectMode, HorizontalMoveWithGridSnapPutsTheGrabbedPointOnAColumn)
{
    use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
    view.Grid_Snap = true;
    select_range(0.2f, 0.8f);
    press(0.5f, 0.2f);
    drag(0.51f, 0.202f);
    // With Grid_Snap the grabbed point goes to the nearest column, 0.57 to 9/16 = 0.5625. Moving
    // back near 0.5 returns it to 0.5.
    drag(0.57f, 0.21f);
    EXPECT_FLOAT_EQ(shape().segment(2).x1, 0.5625f);
    drag(0.505f, 0.21f);
    EXPECT_FLOAT_EQ(shape().segment(2).x1, 0.5f);
}

TEST_F(SelectMode, VerticalMoveWithoutTiltKeepsHalfwayPointsHalfway)
{
    struct Case
    {
        float dx_fraction;
        bool level;
    };
    // A 15 px drift keeps Tilt at 0 and a 100 px drift does not. Untilted, the peak falls from 0.8
    // to 0.6 and the neighbours, halfway at 0.4, fall to 0.3.
    for (const Case c : { Case { 0.015f, true }, Case { 0.1f, false } })
    {
        use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
        select_range(0.2f, 0.8f);
        press(0.5f, 0.2f);
        drag(0.5f, 0.24f);
        drag(0.5f + c.dx_fraction, 0.4f);
        EXPECT_EQ(view.Tilt == 0.0f, c.level) << c.dx_fraction;
        const float left = shape().segment(1).y1;
        const float right = shape().segment(3).y1;
        if (c.level)
        {
            EXPECT_NEAR(left, 0.3f, 1e-5f);
            EXPECT_NEAR(right, 0.3f, 1e-5f);
        }
        else
        {
            EXPECT_GT(std::abs(left - right), 0.01f);
        }
    }
}

TEST_F(SelectMode, APressOnAPointOutsideTheRangeStartsABandInstead)
{
    use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
    select_range(0.4f, 0.6f);
    shape().segment(3).start_selected = true;
    // The point at 0.75 is selected but outside 0.4 to 0.6, so the press starts a rubber band and
    // the point is not dragged.
    press(0.75f, 0.6f);
    EXPECT_TRUE(editor.Rubber_Band);
    EXPECT_FALSE(shape().segment(3).drag_start);
}

TEST_F(SelectMode, AClickOnASelectedPointKeepsTheRangeAndTheShape)
{
    use({ { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.4f }, { 1.0f, 0.0f } });
    const auto before = points_of(shape());
    select_range(0.2f, 0.8f);
    // A press and release on a selected point without moving leaves no flash and no drag flag
    // behind.
    gesture(0.5f, 0.2f, {});
    EXPECT_EQ(view.Select_X1, 0.2f);
    EXPECT_EQ(view.Select_X2, 0.8f);
    EXPECT_EQ(view.Clear_Flash, 0.0f);
    EXPECT_FALSE(shape().segment(2).drag_start);
    EXPECT_TRUE(shape().segment(2).start_selected);
    EXPECT_EQ(points_of(shape()).size(), before.size());
}

// A block of 2500 segments copied over the shape's one long segment would
// give it more segments than a shape document holds: the shape stays as it
// was and the help strip says so, as a full repeat does; back at its own
// place the block copies again.
TEST_F(SelectMode, CopyThatWouldPassTheSegmentLimitLeavesTheShapeAndSaysSo)
{
    // 2501 points over 0 to 0.25 make 2500 segments, followed by one long segment to (1, 0.9).
    constexpr int kDense = 2500;
    std::vector<Pt> points;
    for (int i = 0; i <= kDense; ++i)
        points.push_back({ 0.25f * (float) i / (float) kDense, i % 2 == 0 ? 0.2f : 0.4f });
    points.push_back({ 1.0f, 0.9f });
    use(points);
    const auto before = points_of(shape());
    const auto unchanged = [&] {
        const auto now = points_of(shape());
        return now.size() == before.size()
               && std::equal(now.begin(), now.end(), before.begin(),
                             [](const Pt& a, const Pt& b) { return a.x == b.x && a.y == b.y; });
    };
    select_range(0.0f, 0.25f);
    press(0.1f, 0.125f);
    ASSERT_EQ(view.Block_Op, CurveSelectMode::kZoneCopy);
    // The Shift copy would land at 0.5 to 0.75 over the long segment. The shape is refused and
    // stays as it was, but Select_X1 still follows the block to 0.5.
    drag(0.6f, 0.125f, kShift);
    EXPECT_EQ(help(), CurveSelectMode::kHelpRepeatFull);
    EXPECT_TRUE(unchanged());
    EXPECT_FLOAT_EQ(view.Select_X1, 0.5f);
    // Back at the press the copy lands on its own source, the copy help returns and the shape
    // stays unchanged through the release.
    drag(0.1f, 0.125f, kShift);
    EXPECT_EQ(help(), CurveSelectMode::kHelpCopyBlock);
    release_at_last(true);
    EXPECT_TRUE(unchanged());
}
