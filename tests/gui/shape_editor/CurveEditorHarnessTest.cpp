#include "CurveEditorHarness.h"
#include "MessagePump.h"
#include "XTestInput.h"

#include "gui/widgets/OndrixLookAndFeel.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "support/gui/FakeClock.h"
#include "support/gui/Snapshot.h"
#include "support/gui/ScreenWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
constexpr int kHarnessWidth = 472;
constexpr int kHarnessHeight = 118;

int brightness(juce::Colour c) { return (c.getRed() + c.getGreen() + c.getBlue()) / 3; }

// Middle of the first flat stretch of the shape at `level`, or -1.
float flat_at(const VORN_SHAPE_Store& shape, float level)
{
    for (const VORN_SHAPE_SEGMENT_Store& s : shape.segments)
        if (s.y1 == level && s.y2 == level && s.x2 - s.x1 >= 0.05f)
            return (s.x1 + s.x2) / 2.0f;
    return -1.0f;
}

struct CurveEditorHarnessView : ::testing::Test
{
    CurveEditorHarness harness { kHarnessWidth, kHarnessHeight };

    // Shape position to window pixel, as the frame maps it.
    juce::Point<int> pixel(float x, float y)
    {
        const CurveViewState& v = harness.editor().view();
        const float sx = v.View_Scale_X - 1.0f / v.View_Width_Px;
        const float left = (1.0f - sx) / 2.0f + 1.0f / v.View_Width_Px;
        const float sy = v.View_Scale_Y - 0.5f / v.View_Height_Px;
        const float bottom = (1.0f - sy) / 2.0f - 0.5f / v.View_Height_Px;
        return { (int) ((x * sx + left) * kHarnessWidth), (int) ((1.0f - (y * sy + bottom)) * kHarnessHeight) };
    }

    // The brightest pixel around the top of the high stretch at `x`.
    int line_brightness(const juce::Image& image, float x)
    {
        int line = 0;
        const juce::Point<int> top = pixel(x, 1.0f);
        for (int y = top.y - 2; y <= top.y + 2; ++y)
            line = std::max(line, brightness(image.getPixelAt(top.x, y)));
        return line;
    }
};

using CurveEditorHarnessGlRender = CurveEditorHarnessView;
using CurveEditorHarnessOnScreen = CurveEditorHarnessView;
}

TEST_F(CurveEditorHarnessGlRender, TheSequencersShapeGridAndFillAppearWhereTheShapeLies)
{
    SG* sg = harness.bound_SG();
    ASSERT_NE(sg, nullptr);
    VORN_SG_EDITOR_CURVE_GL& editor = harness.editor();
    ASSERT_TRUE(harness.draw_frames(3));
    EXPECT_EQ(editor.programs_state.load(), 1) << editor.compile_error;
    const juce::Image image = harness.grab();
    ASSERT_EQ(image.getWidth(), kHarnessWidth);
    save_png(image, "curve_editor_dry_wet_sequencer");

    const VORN_SHAPE_Store& shape = *sg->shapes.at((size_t) editor.current_shape_index());
    const float high = flat_at(shape, 1.0f), low = flat_at(shape, 0.0f);
    ASSERT_GE(high, 0.0f);
    ASSERT_GE(low, 0.0f);
    const juce::Colour fill = image.getPixelAt(pixel(high, 0.5f).x, pixel(high, 0.5f).y);
    const juce::Colour empty = image.getPixelAt(pixel(low, 0.5f).x, pixel(low, 0.5f).y);
    EXPECT_GT(std::abs(brightness(fill) - brightness(empty)) + std::abs(fill.getGreen() - empty.getGreen()), 20)
        << fill.toDisplayString(true) << " against " << empty.toDisplayString(true);

    // The line along the top of a high stretch is the brightest thing in its column.
    EXPECT_GT(line_brightness(image, high), 150);

    // Grid columns: a row through a low stretch is not one flat colour.
    int darkest = 255, brightest = 0;
    const juce::Point<int> row = pixel(0.0f, 0.5f);
    for (int x = row.x + 2; x < pixel(1.0f, 0.5f).x - 2; ++x)
    {
        const int b = brightness(image.getPixelAt(x, row.y - 3));
        darkest = std::min(darkest, b);
        brightest = std::max(brightest, b);
    }
    EXPECT_GT(brightest - darkest, 3);
}

// Mended: a frame that could not take the view while the tick held it was
// shown without the curve. It shows the last whole frame again.
TEST_F(CurveEditorHarnessGlRender, FramesDrawnWhileTheTickHoldsTheViewShowTheLastWholeCurve)
{
    ASSERT_TRUE(harness.draw_frames(3));
    VORN_SG_EDITOR_CURVE_GL& editor = harness.editor();
    const float high = flat_at(*harness.bound_SG()->shapes.at((size_t) editor.current_shape_index()), 1.0f);
    ASSERT_GE(high, 0.0f);
    ASSERT_TRUE(editor.hand_over().begin_update());
    // No messages run meanwhile, or the tick would take the view in turn: a
    // frame that gives up waiting asks for the next one itself. Once the
    // third frame has begun, the second is on screen, drawn under the hold.
    const uint32_t target = editor.attachment().frames_begun() + 3;
    editor.context().triggerRepaint();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kScreenWaitMs);
    while (editor.attachment().frames_begun() < target && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const juce::Image image = harness.grab();
    editor.hand_over().end_update();
    ASSERT_GE(editor.attachment().frames_begun(), target) << "no frames came while the view was held";
    EXPECT_GT(line_brightness(image, high), 150) << "a frame without the curve reached the screen";
}

TEST_F(CurveEditorHarnessGlRender, AFullCoverLeavesTheViewOpaqueBlack)
{
    ASSERT_TRUE(harness.draw_frames(2));
    harness.editor().set_cover_level(1.0f);
    // Covered frames are not counted: wait for the screen itself, as a loaded
    // machine may take a while to draw the next frame.
    juce::String lit;   // the first pixel found not black
    auto black = [&] {
        const juce::Image image = harness.grab();
        lit = image.isValid() ? juce::String() : juce::String("no image");
        for (int y = 5; y < kHarnessHeight && lit.isEmpty(); y += 20)
            for (int x = 5; x < kHarnessWidth && lit.isEmpty(); x += 40)
                if (image.getPixelAt(x, y).getARGB() != 0xFF000000u)
                    lit = juce::String(x) + ", " + juce::String(y);
        return lit.isEmpty();
    };
    EXPECT_TRUE(pump_until(black, kScreenWaitMs)) << lit;
}

// The overlay is painted on the message thread and drawn over each frame:
// a double click's outer ring shows around the click with its text below,
// and a half cover halves the picture's brightness. The clock is held, so
// that the click's fade moves only as the test steps it; the plug-in's look
// stands behind the overlay's fonts, as in the editor.
TEST_F(CurveEditorHarnessGlRender, TheClickRingItsTextAndTheCoverAreDrawnOverTheFrame)
{
    FakeClock clock;
    OndrixLookAndFeel::ScopedDefault look;
    VORN_SG_EDITOR_CURVE_GL& editor = harness.editor();
    const auto step_frames = [&](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            const int target = editor.frame_count + 1;
            clock.advance(VORN_SG_EDITOR_CURVE_GL::kFrameEveryMs);
            if (! pump_until([&] { return editor.frame_count >= target; }, kScreenWaitMs))
                return false;
        }
        return true;
    };
    SG* sg = harness.bound_SG();
    ASSERT_NE(sg, nullptr);
    const VORN_SHAPE_Store& shape = *sg->shapes.at((size_t) editor.current_shape_index());
    const float high = flat_at(shape, 1.0f), low = flat_at(shape, 0.0f);
    ASSERT_GE(high, 0.0f);
    ASSERT_GE(low, 0.0f);
    editor.set_cover_level(0.0f);
    ASSERT_TRUE(step_frames(3));
    const juce::Image before = harness.grab();

    // Two 16 ms steps leave the fade near 0.89: the outer ring lies about
    // 9 pixels from the click, 3.5 pixels wide; 5 pixels out lies between the rings.
    const juce::Point<int> click = pixel(low, 0.5f);
    editor.Click_Display = true;
    editor.show_click(click.toFloat(), false, true);
    ASSERT_TRUE(step_frames(2));
    const auto lift = [&](const juce::Image& image, int x, int y) {
        return brightness(image.getPixelAt(x, y)) - brightness(before.getPixelAt(x, y));
    };
    // A counted frame can reach the screen a little later on a loaded
    // machine; the held clock keeps the fade where the two steps left it.
    juce::Image ring;
    pump_until([&] {
        ring = harness.grab();
        return lift(ring, click.x + 9, click.y) > 60;
    }, kScreenWaitMs);
    save_png(ring, "curve_editor_double_click_ring");
    EXPECT_GT(lift(ring, click.x + 9, click.y), 60);
    EXPECT_GT(lift(ring, click.x - 9, click.y), 60);
    EXPECT_LT(std::abs(lift(ring, click.x, click.y - 5)), 25);
    // "Double Click" sits at the bottom of a square of 0.56 h about the click.
    const auto lit_pixels = [&](int top, int bottom) {
        int lit = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = click.x - 30; x < click.x + 30; ++x)
                lit += lift(ring, x, y) > 60 ? 1 : 0;
        return lit;
    };
    EXPECT_GT(lit_pixels(click.y + 22, click.y + 33), 20);
    EXPECT_EQ(lit_pixels(click.y - 33, click.y - 12), 0);

    editor.Click_Display = false;
    editor.set_cover_level(0.5f);
    ASSERT_TRUE(step_frames(2));
    const juce::Point<int> fill = pixel(high, 0.5f);
    const int lit = brightness(before.getPixelAt(fill.x, fill.y));
    ASSERT_GT(lit, 30);
    juce::Image covered;
    pump_until([&] {
        covered = harness.grab();
        return brightness(covered.getPixelAt(fill.x, fill.y)) < lit * 3 / 4;
    }, kScreenWaitMs);
    const int dimmed = brightness(covered.getPixelAt(fill.x, fill.y));
    EXPECT_NEAR(dimmed, lit / 2, lit / 6) << lit;
    // The ring went with click display.
    const int under_ring = brightness(before.getPixelAt(click.x + 9, click.y));
    EXPECT_NEAR(brightness(covered.getPixelAt(click.x + 9, click.y)), under_ring / 2, 8);
}

// The real pointer, through the X server: a step-pencil stroke at half
// height across the sequencer's shape fills its low stretch, and the editor
// streams the shape to its window while the stroke runs and once more after.
TEST_F(CurveEditorHarnessOnScreen, AStepPencilStrokeWithTheRealPointerRedrawsTheCurveAndStreamsTheShape)
{
    XTestInput input;
    ASSERT_TRUE(input.available());
    SG* sg = harness.bound_SG();
    ASSERT_NE(sg, nullptr);
    VORN_SG_EDITOR_CURVE_GL& editor = harness.editor();
    const float low = flat_at(*sg->shapes.at((size_t) editor.current_shape_index()), 0.0f);
    ASSERT_GE(low, 0.0f);
    ASSERT_TRUE(harness.draw_frames(3));
    const juce::Point<int> probe = pixel(low, 0.2f);
    const juce::Colour before = harness.grab().getPixelAt(probe.x, probe.y);

    editor.view().Edit_Tool = VORN_SG_EDITOR_CURVE_GL::kStepPencil;
    editor.gesture().Draw_Tool_On = true;
    auto* window = dynamic_cast<DesktopWindow*>(editor.getParentComponent());
    ASSERT_NE(window, nullptr);
    window->messages.clear();
    const auto screen_at = [&](float x01) {
        return editor.localPointToGlobal(pixel(x01, 0.5f));
    };
    input.move_to(screen_at(0.01f));
    pump_for(50);
    input.button(true);
    pump_for(50);
    for (float x01 = 0.05f; x01 < 1.0f; x01 += 0.04f)
    {
        input.move_to(screen_at(x01));
        pump_for(15);
    }
    input.button(false);
    ASSERT_TRUE(pump_until([&] { return ! editor.gesture().Drawing; }, 2000));
    pump_for(50);

    fast_Bezier table;
    EXPECT_NEAR(editor.working_shape()->get_value_at_X_Position(low, table), 0.5f, 0.1f);
    const auto sends = std::count(window->messages.begin(), window->messages.end(),
                                  VORN_SG_EDITOR_CURVE_GL::kSendShape);
    EXPECT_GE(sends, 3);
    ASSERT_TRUE(harness.draw_frames(3));
    const juce::Image image = harness.grab();
    save_png(image, "curve_editor_step_pencil_stroke");
    const juce::Colour after = image.getPixelAt(probe.x, probe.y);
    EXPECT_GT(std::abs(brightness(after) - brightness(before)) + std::abs(after.getGreen() - before.getGreen()), 20)
        << before.toDisplayString(true) << " became " << after.toDisplayString(true);
}
