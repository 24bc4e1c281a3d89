/*
 * Tests for VORN_FX_LOAD, a round button that fades in, glows on hover and posts messages to its
 * parent. PlusOnParent stops the button's timer, marks it armed and places it in a ParentSpy that
 * records posted messages. run_ms then steps a FakeClock and timerCallback in kTickMs steps. Its
 * appearance starts at −0.2 and rises 1.15 per second, so nothing shows until it passes 0.
 */
#include "gui/widgets/VORN_FX_LOAD.h"

#include "MessagePump.h"
#include "support/gui/FakeClock.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
struct PlusOnParent
{
    PlusOnParent() : parent(button)
    {
        button.stopTimer();
        // Armed is set before any tick, so the appearance animation runs from the first step.
        button.armed = true;
        parent.setSize(200, 100);
        button.setBounds(0, 0, 90, 40);
    }
    void run_ms(int ms)
    {
        // The loop rounds up to whole ticks, so a span that is not a multiple of kTickMs runs
        // slightly longer.
        for (int t = 0; t < ms; t += VORN_FX_LOAD::kTickMs)
        {
            clock.advance(VORN_FX_LOAD::kTickMs);
            button.timerCallback();
        }
    }

    FakeClock clock;
    VORN_FX_LOAD button{ 0, 0 };
    ParentSpy parent;
};
}

TEST(VORN_FX_LOAD, NothingShowsForTheFirstSixthOfASecond)
{
    PlusOnParent p;
    // After 160 ms the appearance is −0.2 + 1.15 × 0.16 = −0.016, still below 0, so no grey of the
    // circle's colour is found.
    p.run_ms(160);
    EXPECT_LT(PixelProbe::bounding_box(snapshot(p.button), juce::Colours::darkgrey.interpolatedWith(juce::Colours::lightgrey, 0.45f), 30).getWidth(), 1);
    // 30 ms more brings it to about 0.0185 and the circle starts to draw.
    p.run_ms(30);
    const juce::Image shown = snapshot(p.button);
    save_png(shown, "PlusButton");
    EXPECT_GT(PixelProbe::mean_colour(shown, { 62, 14, 6, 3 }).getBrightness(), 0.2f) << "the grey circle";
}

TEST(VORN_FX_LOAD, OnlyTheCircleIsHitAndEachEntryAndPressPostsOnce)
{
    PlusOnParent p;
    EXPECT_TRUE(p.button.hitTest(66, 20));
    // (10, 20) lies inside the 90 × 40 bounds but outside the circle.
    EXPECT_FALSE(p.button.hitTest(10, 20)) << "inside the bounds, outside the circle";
    EXPECT_FALSE(p.button.hitTest(66, 35));

    p.button.mouseEnter(mouse_event(p.button));
    p.button.mouseDown(mouse_event(p.button));
    p.button.mouseExit(mouse_event(p.button));
    p.button.mouseEnter(mouse_event(p.button));
    pump_for(30);
    // Each entry posts one message and the press posts another; leaving posts none, so entering
    // again posts the entry message a second time.
    EXPECT_EQ(p.parent.messages, (std::vector<int>{ 5028, 5178, 5028 }));
}

TEST(VORN_FX_LOAD, AHiddenButtonDoesNotAdvance)
{
    PlusOnParent p;
    p.button.setVisible(false);
    p.run_ms(500);
    // 500 ms hidden leave the appearance exactly at its start.
    EXPECT_EQ(p.button.appearance, -0.2f);
    p.button.setVisible(true);
    p.run_ms(10);
    // Only the 10 ms after showing count: −0.2 + 1.15 × 0.01.
    EXPECT_NEAR(p.button.appearance, -0.2f + 1.15f * 0.01f, 1e-5f);
}

TEST(VORN_FX_LOAD, HoverGlowRisesQuicklyAndFallsBackToRest)
{
    PlusOnParent p;
    // 1100 ms lets the appearance finish first, so only the glow is still changing.
    p.run_ms(1100);
    p.button.mouseEnter(mouse_event(p.button));
    p.run_ms(110);
    EXPECT_EQ(p.button.glow, 1.0f);
    p.button.mouseExit(mouse_event(p.button));
    p.run_ms(720);
    EXPECT_EQ(p.button.glow, 0.0f);
    // Once the glow is back at rest and nothing else moves, the button stops its own timer.
    EXPECT_FALSE(p.button.isTimerRunning());
}
