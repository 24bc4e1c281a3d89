#include "gui/EngineExchange.h"

#include "chain/VORN_HOST_PARAM.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SystemClock.h"

#include <algorithm>

namespace
{
// Waiting for a running block is bounded: a block that does not end within
// this time is treated as stalled and this tick leaves the engine alone.
constexpr int kMaxWaitForBlockMs = 1000;

// Room whose pages are written once here, so that filling it under the
// hand-over takes no page fault. `records` is empty.
void make_room_in(std::vector<COMMAND_POST*>& records, size_t room)
{
    if (records.capacity() >= room)
        return;
    records.resize(room);
    records.clear();
}

void release_all(std::vector<COMMAND_POST*>& records)
{
    for (COMMAND_POST* record : records)
        COMMAND_POST_release(record);
    records.clear();
}
}

EngineExchange::EngineExchange(VornAudioProcessor& p, POST_COMMAND& posts)
    : processor(p), editor_posts(posts), now_ms(juce_clock)
{
}

EngineExchange::~EngineExchange()
{
    release_all(inbox);
    release_all(requests);
    release_all(keep);
}

bool EngineExchange::tick(ExchangeClient* client)
{
    bool running = false;
    {
        const juce::ScopedLock lock(exchange_lock);
        if (! processor.closing.load() && ! processor.suspended()
            && processor.to_engine != nullptr && processor.to_editor != nullptr)
        {
            const uint32_t lag = now_ms() - processor.last_block_ms;
            running = lag <= kEngineStalledAfterMs;
            swap_with_engine(lag);

            drop_overflow();
            keep_pending(inbox);
            editor_posts.fill_all_posts(&requests);
            if (client != nullptr)
            {
                client->COMMAND_send_GUI_POST(&inbox);
                client->COMMAND_get_GUI_POST(&requests);
            }
        }
    }
    engine_running = running;
    if (client != nullptr)
        client->set_engine_running(running);
    announce_loaded_values();
    return running;
}

// Told from the message thread, with a gesture round it as a user's choice
// of preset, a parameter's value reaches the host as an edit.
void EngineExchange::announce_loaded_values()
{
    if (processor.host_params == nullptr)
        return;
    for (VORN_HOST_PARAM* param : *processor.host_params)
    {
        if (param == nullptr || param->parameter() == nullptr || ! param->unannounced.exchange(false))
            continue;
        juce::RangedAudioParameter& p = *param->parameter();
        p.beginChangeGesture();
        p.sendValueChangedMessageToListeners(p.getValue());
        p.endChangeGesture();
    }
}

// Moves records between the editor and the engine while no block runs.
// Requests that are done are released and room is made before the hand-over
// is taken; the records taken out are released after it is let go. When the
// engine's side outgrew the room, the exchange makes more and goes again.
void EngineExchange::swap_with_engine(uint32_t lag)
{
    constexpr int kAttempts = 3;
    keep_pending(requests);
    bool done = false;
    for (int attempt = 0; attempt < kAttempts && ! done; ++attempt)
    {
        make_room();
        if (! take_hand_over(lag))
            return;
        const bool collected = collect_engine_records();
        const bool handed = hand_requests_over();
        done = collected && handed;
        if (lag > kEngineStalledAfterMs)
        {
            processor.idle_resync.store(true);
            // No block will make a new editor's records soon: made here, as
            // no block waits for them.
            processor.serve_new_editor();
        }
        processor.hand_over.end_exchange();

        inbox.insert(inbox.end(), arrived.begin(), arrived.end());
        arrived.clear();
        release_all(finished);
        at_engine.clear();
    }
}

bool EngineExchange::take_hand_over(uint32_t lag)
{
    HandOver& hand_over = processor.hand_over;
    bool exclusive = hand_over.try_begin_exchange();
    for (int waited = 0; ! exclusive && lag <= kEngineStalledAfterMs && waited < kMaxWaitForBlockMs; ++waited)
    {
        juce::Thread::sleep(1);
        exclusive = hand_over.try_begin_exchange();
    }
    return exclusive;
}

// Room for twice what the outboxes held last time, and for every request at
// the engine and on its way there.
void EngineExchange::make_room()
{
    constexpr size_t kLeastRoom = 256;
    make_room_in(arrived, std::max(kLeastRoom, 2 * engine_records_met));
    make_room_in(at_engine, requests_at_engine + requests.size());
    make_room_in(finished, requests_at_engine);
}

// Outboxes that hold more than there is room for keep their records for the
// next attempt, which has room for them.
bool EngineExchange::collect_engine_records()
{
    engine_records_met = processor.count_engine_posts();
    if (engine_records_met > arrived.capacity())
        return false;
    processor.move_engine_posts(&arrived);
    return true;
}

// The engine's request list becomes its pending requests, in order, then the
// new ones; the done ones go to be released.
bool EngineExchange::hand_requests_over()
{
    std::vector<COMMAND_POST*>& engine_side = *processor.to_engine;
    requests_at_engine = engine_side.size();
    if (engine_side.size() + requests.size() > at_engine.capacity() || engine_side.size() > finished.capacity())
        return false;
    for (COMMAND_POST* request : engine_side)
        (request->pending ? at_engine : finished).push_back(request);
    at_engine.insert(at_engine.end(), requests.begin(), requests.end());
    requests.clear();
    engine_side.swap(at_engine);
    requests_at_engine = engine_side.size();
    return true;
}

// Releases the records that are done and keeps the pending ones in order.
void EngineExchange::keep_pending(std::vector<COMMAND_POST*>& records)
{
    keep.clear();
    for (COMMAND_POST* record : records)
    {
        if (record->pending)
            keep.push_back(record);
        else
            COMMAND_POST_release(record);
    }
    records.swap(keep);
    keep.clear();
}

// Components that fall far behind (a hidden editor does not paint) lose the
// oldest records instead of letting the inbox grow without bound.
void EngineExchange::drop_overflow()
{
    if (inbox.size() <= kInboxOverflow)
        return;
    for (size_t i = 0; i < kInboxDropped; ++i)
        inbox[i]->pending = false;
}

void EngineExchange::close(ExchangeClient* client)
{
    const juce::ScopedLock lock(exchange_lock);   // re-entrant: the editor may hold it already
    if (client != nullptr)
        client->COMMAND_send_GUI_POST(&inbox);
    std::vector<COMMAND_POST*> late_requests;
    editor_posts.fill_all_posts(&late_requests);
    if (client != nullptr)
        client->COMMAND_get_GUI_POST(&late_requests);
    release_all(late_requests);
    release_all(inbox);
    release_all(requests);
}
