/*
 * Checks GlHandOver's message-side update and render-side pass: while one side holds it, the other
 * side's begin fails after waiting up to the constructor's bound, and longest_update_wait_ms
 * records that wait.
 */
#include "gui/gl/GlHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(GlHandOver, EachSideWaitsForTheOtherAndGivesUpAfterItsBound)
{
    GlHandOver hand_over(5);
    ASSERT_TRUE(hand_over.begin_update());
    hand_over.end_update();
    EXPECT_EQ(hand_over.longest_update_wait_ms(), 0);
    ASSERT_TRUE(hand_over.begin_render());
    EXPECT_FALSE(hand_over.begin_update());    // the message side keeps its change for later
    EXPECT_FALSE(hand_over.updating());
    EXPECT_FALSE(hand_over.update_waiting());
    EXPECT_EQ(hand_over.longest_update_wait_ms(), 5);
    hand_over.end_render();

    ASSERT_TRUE(hand_over.begin_update());
    EXPECT_FALSE(hand_over.begin_render());    // the render side skips its element pass
    EXPECT_FALSE(hand_over.rendering());
    hand_over.end_update();
    EXPECT_TRUE(hand_over.begin_render());
    hand_over.end_render();
}

TEST(GlHandOver, RenderCheckpointSeesAWaitingUpdate)
{
    GlHandOver hand_over(2000);
    ASSERT_TRUE(hand_over.begin_render());
    std::atomic<bool> updated { false };
    std::thread message([&] {
        updated = hand_over.begin_update();
        hand_over.end_update();
    });
    // Spins until the message thread is blocked in begin_update, so only end_render can let that
    // update through within its 2000 ms bound.
    while (! hand_over.update_waiting())
        std::this_thread::yield();
    hand_over.end_render();
    message.join();
    EXPECT_TRUE(updated);
}
