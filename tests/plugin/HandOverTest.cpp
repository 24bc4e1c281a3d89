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

// A restore loads for as long as it takes, without the lock: a block that
// starts meanwhile leaves the engine alone at once (one that waited for the
// restore would sit here for the whole bound), and nothing else has it.
TEST(HandOver, DuringARestoreBlocksLeaveTheEngineAloneAndNothingElseHasIt)
{
    constexpr int kWholeMinute = 60000;
    HandOver hand_over;
    ASSERT_TRUE(hand_over.try_begin_restore());
    EXPECT_FALSE(hand_over.begin_block(kWholeMinute));
    EXPECT_FALSE(hand_over.try_begin_exchange());
    EXPECT_FALSE(hand_over.try_begin_restore());
    hand_over.end_restore();
    ASSERT_TRUE(hand_over.begin_block(0));
    EXPECT_FALSE(hand_over.try_begin_restore()) << "a restore waits for the running block";
    hand_over.end_block();
}

// The block waits for a holder that lets go, on another thread, and then runs.
TEST(HandOver, BlockRunsOnceTheExchangeLetsGo)
{
    constexpr int kWholeMinute = 60000;
    HandOver hand_over;
    ASSERT_TRUE(hand_over.try_begin_exchange());
    std::atomic<bool> ran { false };
    std::thread audio([&] {
        ran = hand_over.begin_block(kWholeMinute);
        if (ran)
            hand_over.end_block();
    });
    hand_over.end_exchange();
    audio.join();
    EXPECT_TRUE(ran.load());
}
