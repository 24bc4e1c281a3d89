#include "plugin/HandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(HandOver, BlockAndExchangeExcludeEachOther)
{
    HandOver hand_over;
    ASSERT_TRUE(hand_over.try_begin_exchange());
    EXPECT_FALSE(hand_over.begin_block(2)) << "a block waits for the exchange, then gives up";
    hand_over.end_exchange();
    ASSERT_TRUE(hand_over.begin_block(2));
    EXPECT_FALSE(hand_over.try_begin_exchange());
    hand_over.end_block();
    EXPECT_TRUE(hand_over.try_begin_exchange());
    hand_over.end_exchange();
}

// The editor's timer and the host's state calls may exchange from two
// threads; they must never hold the exchange at the same time.
TEST(HandOver, TwoExchangingThreadsNeverOverlap)
{
    HandOver hand_over;
    std::atomic<int> inside { 0 };
    std::atomic<int> overlaps { 0 };
    auto exchanger = [&] {
        for (int i = 0; i < 20000; ++i)
        {
            if (! hand_over.try_begin_exchange())
                continue;
            if (inside.fetch_add(1) != 0)
                ++overlaps;
            inside.fetch_sub(1);
            hand_over.end_exchange();
        }
    };
    std::thread a(exchanger);
    std::thread b(exchanger);
    a.join();
    b.join();
    EXPECT_EQ(overlaps.load(), 0);
}
