#include "plugin/BlockRequest.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

TEST(BlockRequest, WithNoBlockTheRequestIsWithdrawnAfterTheWait)
{
    BlockRequest request;
    EXPECT_FALSE(request.ask_and_wait(5ms));
    EXPECT_FALSE(request.take()) << "a block after the wait finds nothing to do";
}

// The work a block does is seen whole by the asking thread, also when the
// block took the request in time and ends long after the wait.
TEST(BlockRequest, ABlockThatTookTheRequestFinishesItAndTheAskerSeesTheWork)
{
    constexpr auto kWait = 1000ms;
    for (const auto block_length : { 0ms, kWait + 500ms })
    {
        BlockRequest request;
        int work = 0;
        std::thread audio([&] {
            while (! request.take())
                std::this_thread::yield();
            std::this_thread::sleep_for(block_length);
            work = 42;
            request.done();
        });
        EXPECT_TRUE(request.ask_and_wait(kWait));
        EXPECT_EQ(work, 42);
        audio.join();
        EXPECT_FALSE(request.take()) << "served once";
    }
}
