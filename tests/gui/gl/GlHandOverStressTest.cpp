// Built and run under ThreadSanitizer by the test command, and with the
// other sanitizers among the GUI tests.
#include "gui/gl/GlHandOver.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

// A fake render thread reads a block of data that the message thread rewrites
// whole; a frame that passed the hand-over must never see a half-written block.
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
