/*
 * Tests VORN_SG_SELECTOR_ARROW in each kind. Triangles post 5096 or 5097 depending on direction,
 * Dots posts 5099, and Padlock steps lock_state with one post per new state. ArrowOnParent places
 * a 40 x 40 arrow under a ParentSpy. messages() waits up to a second for the expected count, then
 * pumps 20 ms more so that surplus posts would show. The colour tests snapshot the arrow and
 * average pixels over small areas inside the drawn shape.
 */
#include "gui/selector/VORN_SG_SELECTOR_ARROW.h"

#include "MessagePump.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
struct ArrowOnParent
{
    explicit ArrowOnParent(bool direction, int kind) : arrow(direction, kind), parent(arrow)
    {
        parent.setSize(100, 100);
        arrow.setBounds(0, 0, 40, 40);
    }

    // Waits for the posted messages to arrive.
    std::vector<int> messages(size_t expected)
    {
        pump_until([&] { return parent.messages.size() >= expected; }, 1000);
        pump_for(20);
        return parent.messages;
    }

    VORN_SG_SELECTOR_ARROW arrow;
    ParentSpy parent;
};

using Messages = std::vector<int>;
}

TEST(VORN_SG_SELECTOR_ARROW, EachKindReportsItsPress)
{
    // Direction false is the previous arrow (5096) and true is the next (5097).
    ArrowOnParent previous(false, VORN_SG_SELECTOR_ARROW::Triangle), next(true, VORN_SG_SELECTOR_ARROW::Triangle),
        dots(false, VORN_SG_SELECTOR_ARROW::Dots);
    press(previous.arrow);
    press(next.arrow);
    press(dots.arrow);
    EXPECT_EQ(previous.messages(1), Messages{ 5096 });
    EXPECT_EQ(next.messages(1), Messages{ 5097 });
    EXPECT_EQ(dots.messages(1), Messages{ 5099 });
}

TEST(VORN_SG_SELECTOR_ARROW, PadlockCyclesThroughThreeLockStatesAndBackToUnlocked)
{
    ArrowOnParent lock(true, VORN_SG_SELECTOR_ARROW::Padlock);
    // Four presses step 0 to 1 to 2 to 3 and back to 0, posting 5100 plus the new state each time.
    for (int i = 0; i < 4; ++i)
        press(lock.arrow);
    EXPECT_EQ(lock.messages(4), (Messages{ 5101, 5102, 5103, 5100 }));
    EXPECT_EQ(lock.arrow.lock_state, 0);
}

TEST(VORN_SG_SELECTOR_ARROW, ResetFlagUnlocksOnTheNextPressOnly)
{
    ArrowOnParent lock(true, VORN_SG_SELECTOR_ARROW::Padlock);
    press(lock.arrow);
    press(lock.arrow);
    // lock_reset sends the next press to 0 instead of 3 and then clears itself, so the press after
    // that goes from 0 to 1.
    lock.arrow.lock_reset = true;
    press(lock.arrow);
    EXPECT_EQ(lock.arrow.lock_state, 0);
    press(lock.arrow);
    EXPECT_EQ(lock.messages(4), (Messages{ 5101, 5102, 5100, 5101 }));
    EXPECT_FALSE(lock.arrow.lock_reset);
}

TEST(VORN_SG_SELECTOR_ARROW, WithTheEngineStoppedAPressOnlyReportsIt)
{
    // Kinds 0 to 2 with the engine stopped: mouseDown neither presses nor moves the lock, and
    // posts only 5111.
    for (int kind : { 0, 1, 2 })
    {
        ArrowOnParent button(true, kind);
        button.arrow.engine_running = false;
        button.arrow.mouseDown(mouse_event(button.arrow));
        EXPECT_FALSE(button.arrow.pressed) << "kind " << kind;
        EXPECT_EQ(button.arrow.lock_state, 0);
        EXPECT_EQ(button.messages(1), Messages{ 5111 }) << "kind " << kind;
    }
}

TEST(VORN_SG_SELECTOR_ARROW, HoveredPressedTriangleIsLightGreyAndReleasedUnhoveredIsDarkGrey)
{
    ArrowOnParent next(true, VORN_SG_SELECTOR_ARROW::Triangle);
    // Inside the triangle, clear of its outline.
    const juce::Rectangle<int> inside(14, 18, 4, 4);
    // Neither hovered nor pressed, the triangle fills dark grey; hovered and pressed, light grey;
    // pressed after the pointer has left, white.
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(next.arrow), inside), juce::Colours::darkgrey);

    next.arrow.mouseEnter(mouse_event(next.arrow));
    next.arrow.mouseDown(mouse_event(next.arrow));
    const juce::Image pressed = snapshot(next.arrow);
    save_png(pressed, "selector_arrow_hovered_pressed");
    EXPECT_EQ(PixelProbe::mean_colour(pressed, inside), juce::Colours::lightgrey);

    next.arrow.mouseExit(mouse_event(next.arrow));
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(next.arrow), inside), juce::Colours::white);
}

TEST(VORN_SG_SELECTOR_ARROW, NarrowTriangleStaysWithinTwentyToEightyPercent)
{
    ArrowOnParent previous(false, VORN_SG_SELECTOR_ARROW::Triangle);
    // On a 20 x 60 arrow, the drawing must lie within 20% to 80% of each side (4..16 across,
    // 12..48 down), with one pixel to spare for antialiasing.
    previous.arrow.setBounds(0, 0, 20, 60);
    const juce::Rectangle<int> box = PixelProbe::bounding_box(snapshot(previous.arrow), juce::Colours::darkgrey, 24);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.getX(), 3);
    EXPECT_LE(box.getRight(), 17);
    EXPECT_GE(box.getY(), 11);
    EXPECT_LE(box.getBottom(), 49);
}

TEST(VORN_SG_SELECTOR_ARROW, LockedPadlockIsRedAndUnlockedGrey)
{
    ArrowOnParent lock(true, VORN_SG_SELECTOR_ARROW::Padlock);
    // An area inside the padlock body: lock_state 0 draws it dark grey and 2 draws it dark red.
    const juce::Rectangle<int> body(16, 24, 8, 6);
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(lock.arrow), body), juce::Colours::darkgrey);
    lock.arrow.lock_state = 2;
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(lock.arrow), body), juce::Colours::darkred);
}
