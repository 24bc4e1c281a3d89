#include "gui/EngineExchange.h"

#include "chain/VORN_HOST_PARAM.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SystemClock.h"

namespace
{
// Waiting for a running block is bounded: a block that does not end within
// this time is treated as stalled and this tick leaves the engine alone.
constexpr int kMaxWaitForBlockMs = 1000;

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
        if (! processor.closing.load() && ! processor.isSuspended()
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
bool EngineExchange::swap_with_engine(uint32_t lag)
{
    HandOver& hand_over = processor.hand_over;
    bool exclusive = hand_over.try_begin_exchange();
    for (int waited = 0; ! exclusive && lag <= kEngineStalledAfterMs && waited < kMaxWaitForBlockMs; ++waited)
    {
        juce::Thread::sleep(1);
        exclusive = hand_over.try_begin_exchange();
    }
    if (! exclusive)
        return false;

    processor.COMMAND_get_ENGINE_POST_to_GUI(processor.to_editor);
    inbox.insert(inbox.end(), processor.to_editor->begin(), processor.to_editor->end());
    processor.to_editor->clear();

    keep_pending(*processor.to_engine);
    for (COMMAND_POST* request : requests)
    {
        if (request->pending)
            processor.to_engine->push_back(request);
        else
            COMMAND_POST_release(request);
    }
    requests.clear();

    if (lag > kEngineStalledAfterMs)
        processor.idle_resync.store(true);
    hand_over.end_exchange();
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
