#include "gui/GlHandOver.h"

#include <gtest/gtest.h>

#include <array>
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
    while (! hand_over.update_waiting())
        std::this_thread::yield();
    hand_over.end_render();
    message.join();
    EXPECT_TRUE(updated);
}

// A fake render thread reads a block of data that the message thread rewrites
// whole; a frame that passed the hand-over must never see a half-written block.
// Run under ThreadSanitizer by scripts/test.
TEST(GlHandOverStress, MessageAndRenderThreadsNeverPassTogether)
{
    GlHandOver hand_over(1000);
    std::array<int, 64> data {};
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 }, frames { 0 };

    std::thread render([&] {
        while (! stop)
        {
            if (! hand_over.begin_render())
                continue;
            for (int v : data)
                if (v != data[0])
                    ++torn;
            hand_over.end_render();
            ++frames;
        }
    });
    int updates = 0;
    for (int round = 1; updates < 300 || frames < 300; ++round)
    {
        if (! hand_over.begin_update())
            continue;
        for (int& v : data)
            v = round;
        hand_over.end_update();
        ++updates;
    }
    stop = true;
    render.join();
    EXPECT_EQ(torn, 0);
}
