#include "chain/VORN_HOST_PARAM.h"
#include "gui/EngineExchange.h"
#include "gui/MonitorPause.h"
#include "gui/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "support/FakeChain.h"
#include "support/gui/FakeUiServices.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
uint32_t fake_now = 0;
uint32_t fake_clock() { return fake_now; }

// A root component stand-in: handles (or, when asked, ignores) what arrives
// and checks the engine's numbered records come in order, once each.
struct TestClient : ExchangeClient, POST_COMMAND
{
    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override
    {
        for (COMMAND_POST* record : *inbox)
        {
            if (! handle || ! record->pending)
                continue;
            record->pending = false;
            if (record->command != 509)
                continue;
            if (record->int_a != next_sequence)
                ++out_of_order;
            next_sequence = record->int_a + 1;
            ++delivered;
        }
    }
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>* requests) override { fill_all_posts(requests); }
    void set_engine_running(bool running) override { engine_running = running; }

    void request(int value) { ___POST(1021, false, 0, 0, 0, 0, 0, 0, 0, value, 0, 0, nullptr, nullptr); }

    bool handle = true;
    bool engine_running = false;
    int next_sequence = 0;
    std::atomic<int> delivered { 0 };
    int out_of_order = 0;
};

struct ExchangeFixture
{
    explicit ExchangeFixture(bool with_host_parameter = false)
        : processor([this, with_host_parameter](fast_Bezier*, std::vector<SG_Processor*>* knobs) {
              return chain = new FakeChain(knobs, with_host_parameter);
          })
    {
        fake_now = 50000;
        processor.enableAllBuses();
        processor.set_clock(fake_clock);
        processor.prepareToPlay(44100.0, 256);
        editor.reset(static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
        exchange().set_clock(fake_clock);
    }

    ~ExchangeFixture()
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    EngineExchange& exchange() { return editor->engine_exchange(); }

    void block()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock(buffer, midi);
    }

    bool tick() { return exchange().tick(&client); }

    size_t pending_requests() const
    {
        size_t pending = 0;
        for (COMMAND_POST* record : *processor.to_engine)
            pending += record->pending;
        return pending;
    }

    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    std::unique_ptr<VornAudioProcessorEditor> editor;
    TestClient client;
    FakeUiServices silent_dialogs;   // tests never open the system's message boxes
};
}

TEST(EngineExchange, RequestsWaitForAStoppedEngineThenRunInOrderWithAResync)
{
    ExchangeFixture f;
    f.block();
    for (int value : { 10, 20, 30 })
        f.client.request(value);
    EXPECT_TRUE(f.tick()) << "collected into the editor's requests";
    EXPECT_TRUE(f.tick()) << "handed to the engine";
    EXPECT_EQ(f.pending_requests(), 3u);

    fake_now += 1001;
    EXPECT_FALSE(f.tick());
    EXPECT_FALSE(f.client.engine_running);
    EXPECT_EQ(f.pending_requests(), 3u) << "nothing runs or is released while no block comes";

    f.chain->syncs.clear();
    f.block();
    EXPECT_EQ(f.processor.editor_height, 30) << "executed in order";
    EXPECT_EQ(f.pending_requests(), 0u);
    ASSERT_EQ(f.chain->syncs.size(), 1u);
    EXPECT_TRUE(f.chain->syncs[0].clear) << "the first block after a stall resynchronises";
    EXPECT_TRUE(f.tick());
    EXPECT_TRUE(f.processor.to_engine->empty());
}

TEST(EngineExchange, ExecutedRequestIsReleasedAtTheSecondExchangeAfterItWasMade)
{
    ExchangeFixture f;
    f.block();
    f.client.request(42);
    f.tick();                      // made: collected into `requests`
    EXPECT_TRUE(f.processor.to_engine->empty());
    f.tick();                      // first exchange after it was made: handed over
    ASSERT_EQ(f.processor.to_engine->size(), 1u);
    f.block();                     // executed and marked done
    ASSERT_EQ(f.processor.to_engine->size(), 1u);
    EXPECT_FALSE((*f.processor.to_engine)[0]->pending);
    f.tick();                      // second exchange: released
    EXPECT_TRUE(f.processor.to_engine->empty());
}

// What the host hears of one parameter, as "begin", "value", "end".
struct HostEar : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { heard.push_back("value"); }
    void parameterGestureChanged(int, bool starting) override { heard.push_back(starting ? "begin" : "end"); }
    std::vector<std::string> heard;
};

TEST(EngineExchange, TellsTheHostAgainOnlyTheValuesAPresetLoadedInABlock)
{
    ExchangeFixture f(true);
    ASSERT_EQ(f.processor.host_params->size(), 1u);
    VORN_HOST_PARAM& note = *(*f.processor.host_params)[0];
    HostEar ear;
    note.parameter()->addListener(&ear);
    f.block();
    f.tick();
    EXPECT_TRUE(ear.heard.empty());

    note.unannounced = true;
    f.tick();
    EXPECT_EQ(ear.heard, (std::vector<std::string>{ "begin", "value", "end" }));
    EXPECT_FALSE(note.unannounced.load());
    f.tick();
    EXPECT_EQ(ear.heard.size(), 3u) << "told once";
    note.parameter()->removeListener(&ear);
}

TEST(EngineExchange, InboxOverflowDropsTheOldest3000)
{
    struct Case { int waiting; size_t remaining; int first_kept; };
    const Case cases[] = { { 3100, 3100, 0 }, { 3101, 101, 3000 } };
    for (const Case& c : cases)
    {
        ExchangeFixture f;
        f.block();
        f.client.handle = false;
        for (int i = 0; i < c.waiting; ++i)
            f.processor.___POST(509, false, 0, 0, 0, 0, 0, 0, 0, i, 0, 0, nullptr, nullptr);
        f.tick();
        ASSERT_EQ(f.exchange().inbox.size(), c.remaining);
        EXPECT_EQ(f.exchange().inbox.front()->int_a, c.first_kept);
    }
}

TEST(EngineExchange, SuspendedProcessorSkipsTheExchange)
{
    ExchangeFixture f;
    f.block();
    f.processor.___POST_g(509);
    f.processor.suspendProcessing(true);
    EXPECT_FALSE(f.tick());
    EXPECT_TRUE(f.exchange().inbox.empty());
    EXPECT_EQ(f.processor.outbox->size(), 1u);
    f.processor.suspendProcessing(false);
    EXPECT_TRUE(f.tick());
    EXPECT_EQ(f.exchange().inbox.size(), 1u);
}

TEST(EngineExchange, EditorQueuesOneHeightRequestPerChange)
{
    ExchangeFixture f;
    f.editor->engine_exchange().set_clock(juce::Time::getMillisecondCounter);
    const auto count_1021 = [&] {
        int found = 0;
        for (auto* list : { f.processor.to_engine, &f.exchange().requests, f.editor->root().outbox })
            for (COMMAND_POST* record : *list)
                found += record->command == 1021;
        return found;
    };
    // A loaded machine may delay the editor's timer: wait for the request, within a bound.
    EXPECT_TRUE(pump_until([&] { return count_1021() >= 1; }, 2000));
    EXPECT_EQ(count_1021(), 1) << "the first height";
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(count_1021(), 1) << "an unchanged height is not sent again";
    f.editor->setSize(1000, 700);
    EXPECT_TRUE(pump_until([&] { return count_1021() >= 2; }, 2000));
    EXPECT_EQ(count_1021(), 2);
}

TEST(MonitorPause, MovingToAnotherMonitorPausesFor200msOfTicks)
{
    MonitorPause pause;
    const int32_t first = MonitorPause::signature(0, 0);
    const int32_t second = MonitorPause::signature(1920, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(pause.update(first, 1000)) << "the first monitor seen counts as a change";
    EXPECT_FALSE(pause.update(first, 1201));
    EXPECT_TRUE(pause.update(second, 5000));
    EXPECT_TRUE(pause.update(second, 5100));
    EXPECT_TRUE(pause.update(second, 5200)) << "200 ms left to 0 is still paused";
    EXPECT_FALSE(pause.update(second, 5201));
    EXPECT_EQ(MonitorPause::signature(70000, 70000), (int32_t) (140000u * 140000u + 70000u * 70000u));
}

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
