// Built and run under ThreadSanitizer by the test command, and with the
// other sanitizers among the GUI tests.
#include "ExchangeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A block thread and the message thread run against each other with records
// flowing both ways; every record is delivered once and released once (a
// double release or a leak fails under the sanitizers).
TEST(EngineExchangeStress, BlocksAndTicksRaceWithoutLossOrDuplicates)
{
    ExchangeFixture f;
    f.exchange().set_clock(juce::Time::getMillisecondCounter);
    f.processor.set_clock(juce::Time::getMillisecondCounter);
    f.chain->record_calls = false;
    f.chain->post_records = true;

    constexpr int kMaxAhead = 1000;
    std::atomic<bool> stop { false };
    std::atomic<int> height_went_back { 0 };
    std::thread audio([&] {
        int last_height = 0;
        while (! stop.load())
        {
            // A host never runs this far ahead of a live editor. The inbox holds
            // the records handled at the last tick besides the new ones, so
            // twice this stays below the overflow bound, whose drop has a test
            // of its own.
            while (f.chain->records_posted - f.client.delivered.load() > kMaxAhead && ! stop.load())
                std::this_thread::yield();
            f.block();
            if (f.processor.editor_height < last_height)
                ++height_went_back;
            last_height = f.processor.editor_height;
        }
    });

    int requested = 0;
    const auto until = juce::Time::getMillisecondCounter() + 2000;
    while (juce::Time::getMillisecondCounter() < until)
    {
        f.client.request(++requested);
        f.tick();
    }
    stop.store(true);
    audio.join();

    for (int round = 0; round < 4; ++round)
    {
        f.tick();
        f.block();
    }
    f.tick();

    EXPECT_GT(f.chain->records_posted, 100);
    EXPECT_EQ(f.client.delivered.load(), f.chain->records_posted);
    EXPECT_EQ(f.client.out_of_order, 0);
    EXPECT_EQ(height_went_back.load(), 0);
    EXPECT_EQ(f.processor.editor_height, requested) << "every request ran, the last one last";
}

// The host's wrapper holds the framework's callback lock for the whole block.
// An exchange that waited for that lock while holding its side of the
// hand-over left the block waiting for the exchange until its bound ran out,
// and the block came back unprocessed.
TEST(EngineExchangeStress, BlocksRunUnderTheCallbackLockNeverWaitForAnExchange)
{
    ExchangeFixture f;
    f.exchange().set_clock(juce::Time::getMillisecondCounter);
    f.processor.set_clock(juce::Time::getMillisecondCounter);
    f.chain->record_calls = false;

    constexpr int kBlocks = 3000;
    std::atomic<bool> done { false };
    std::thread audio([&] {
        for (int i = 0; i < kBlocks; ++i)
        {
            const juce::ScopedLock callback_lock(f.processor.getCallbackLock());
            // The wrapper's own work before the block gives an exchange time to start.
            std::this_thread::yield();
            f.block();
        }
        done.store(true);
    });
    while (! done.load())
        f.tick();
    audio.join();

    EXPECT_EQ(f.processor.sample_counter, (int64_t) kBlocks * 256) << "every block reached the engine";
}
