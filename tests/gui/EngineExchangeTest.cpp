/*
 * Drives the editor's exchange with the engine through the fixture's ticks and blocks. A request
 * is collected on one tick and handed to the engine on the next. A block then executes it, and the
 * tick after that releases it. Other tests cover a stopped engine, host parameters a preset
 * changed, inbox overflow, a suspended processor and the editor's height requests. The pause after
 * a monitor change is also tested, as is an editor opened while a block holds the engine.
 */
#include "ExchangeFixture.h"

#include "chain/VORN_HOST_PARAM.h"
#include "engine/RecordCommand.h"
#include "gui/platform/MonitorPause.h"
#include "MessagePump.h"
#include "support/HoldingPlayHead.h"
#include "support/PlayOneBlock.h"
#include "support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

TEST(EngineExchange, RequestsWaitForAStoppedEngineThenRunInOrderWithAResync)
{
    ExchangeFixture f;
    f.block();
    for (int value : { 10, 20, 30 })
        f.client.request(value);
    EXPECT_TRUE(f.tick()) << "collected into the editor's requests";
    EXPECT_TRUE(f.tick()) << "handed to the engine";
    EXPECT_EQ(f.pending_requests(), 3u);

    // Moving the fixture's clock 1001 ms with no block passes the one-second wait, so the tick
    // fails and the client hears that the engine stopped.
    fake_now += 1001;
    EXPECT_FALSE(f.tick());
    EXPECT_FALSE(f.client.engine_running);
    EXPECT_EQ(f.pending_requests(), 3u) << "nothing runs or is released while no block comes";

    // Cleared so the single sync asserted below can only come from the next block.
    f.chain->syncs.clear();
    f.block();
    // The three requests run in the order made, so the last one, 30, is what remains.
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
    // Every value change is heard as "value"; a gesture is heard as "begin" when it starts and
    // "end" when it stops.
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

    // Marking the parameter unannounced makes the next tick tell the host a whole gesture and
    // clear the mark, so the following tick stays silent.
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
    // With 3100 records waiting, all of them stay. At 3101 the oldest 3000 are dropped, leaving
    // 101, and the first of those was posted with index 3000.
    const Case cases[] = { { 3100, 3100, 0 }, { 3101, 101, 3000 } };
    for (const Case& c : cases)
    {
        ExchangeFixture f;
        f.block();
        // The client leaves records unhandled so the inbox can be counted after the tick.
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
    // While suspended, the tick fails and the record stays in the processor's outbox; resuming
    // lets the next tick carry it to the inbox.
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
    // The editor's own timer drives these ticks, so the exchange needs the real clock rather than
    // the fixture's.
    f.editor->engine_exchange().set_clock(juce::Time::getMillisecondCounter);
    const auto count_1021 = [&] {
        int found = 0;
        // A height request is counted wherever the hand-over has it: in the editor's root outbox,
        // in the exchange's requests, or in the engine's queue.
        for (auto* list : { f.processor.to_engine, &f.exchange().requests, f.editor->root().outbox })
            for (COMMAND_POST* record : *list)
                found += record->command == 1021;
        return found;
    };
    // A loaded machine may delay the editor's timer: wait for the request, within a bound.
    EXPECT_TRUE(pump_until([&] { return count_1021() >= 1; }, 2000));
    EXPECT_EQ(count_1021(), 1) << "the first height";
    // 100 ms of messages at an unchanged size must add no second request.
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
    // This is 201 ms after the first change, past the 200 ms pause.
    EXPECT_FALSE(pause.update(first, 1201));
    EXPECT_TRUE(pause.update(second, 5000));
    EXPECT_TRUE(pause.update(second, 5100));
    // The change at 5000 pauses every update up to and including 5200.
    EXPECT_TRUE(pause.update(second, 5200)) << "200 ms left to 0 is still paused";
    EXPECT_FALSE(pause.update(second, 5201));
    // The expected sum wraps modulo 2^32 in unsigned arithmetic before the cast, so large
    // coordinates are checked for the same wrap.
    EXPECT_EQ(MonitorPause::signature(70000, 70000), (int32_t) (140000u * 140000u + 70000u * 70000u));
}

namespace
{
// Takes what arrives and keeps the command numbers.
struct RecordingClient : ExchangeClient
{
    void COMMAND_send_GUI_POST(std::vector<COMMAND_POST*>* inbox) override
    {
        for (COMMAND_POST* record : *inbox)
        {
            // Only pending records count, and each is marked done, so a record seen again at a
            // later tick is not recorded twice.
            if (! record->pending)
                continue;
            record->pending = false;
            commands.push_back(record->command);
        }
    }
    void COMMAND_get_GUI_POST(std::vector<COMMAND_POST*>*) override {}
    void set_engine_running(bool) override {}

    bool got(int command) const { return std::find(commands.begin(), commands.end(), command) != commands.end(); }

    std::vector<int> commands;
};

}   // namespace

// A block keeps the engine past the editor's one-second wait while the host
// opens the editor: the editor opens without the engine's records, and they
// arrive, preset names included, as soon as a block has run.
TEST(EngineExchange, EditorOpenedWhileABlockHoldsTheEngineGetsItsRecordsAfterTheNextBlock)
{
    constexpr int kBlockStartsWithinMs = 20000;
    TempUserFolder user;
    VornAudioProcessor processor;
    processor.enableAllBuses();
    processor.prepareToPlay(44100.0, 64);
    HoldingPlayHead head;
    processor.setPlayHead(&head);
    // Through HoldingPlayHead, the block stops when it asks for its position and stays there until
    // released.
    std::thread audio([&] { play_one_block(processor); });
    if (! head.entered.wait(kBlockStartsWithinMs))
    {
        head.released.signal();
        audio.join();
        FAIL() << "the block never asked for its position";
    }

    std::unique_ptr<VornAudioProcessorEditor> editor(
        static_cast<VornAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    RecordingClient client;
    // While the block holds the engine, this tick must bring none of the engine's records.
    editor->engine_exchange().tick(&client);
    EXPECT_FALSE(client.got(kPanelSettingsCommand)) << "nothing of the engine's while the block holds it";

    head.released.signal();
    audio.join();
    processor.setPlayHead(nullptr);
    // The next block, unheld, lets the engine send its records, and the following tick delivers
    // them.
    play_one_block(processor);
    editor->engine_exchange().tick(&client);
    for (int command : { kOwnerNameCommand, kPresetListCommand, kPanelSettingsCommand, kDisplayRecordsCommand })
        EXPECT_TRUE(client.got(command)) << command;

    // The processor is told before the editor is destroyed, in the same order as the host's
    // wrapper.
    processor.editorBeingDeleted(editor.get());
    editor.reset();
}
