#pragma once

#include "engine/POST_COMMAND.h"
#include "gui/ExchangeClient.h"

#include <juce_core/juce_core.h>

#include <vector>

class VornAudioProcessor;

// The editor's side of the exchange with the engine, without any window, so
// that tests can drive ticks and blocks directly. One tick moves the
// engine's records to the editor, releases what both sides have finished
// with and hands the editor's new requests to the engine.
class EngineExchange
{
public:
    using MillisecondClock = uint32_t (*)();

    static constexpr uint32_t kEngineStalledAfterMs = 1000;
    static constexpr size_t kInboxOverflow = 3100;
    static constexpr size_t kInboxDropped = 3000;

    EngineExchange(VornAudioProcessor& processor, POST_COMMAND& editor_posts);
    ~EngineExchange();

    // One tick: returns whether the engine is running. `client` may be null
    // (no root component), in which case nothing is delivered.
    bool tick(ExchangeClient* client);

    // Delivers what is held to `client` one last time and releases every
    // record on the editor's side; requests made now are not passed on.
    void close(ExchangeClient* client);

    void set_clock(MillisecondClock clock) { now_ms = clock; }

    juce::CriticalSection exchange_lock;
    std::vector<COMMAND_POST*> inbox;
    std::vector<COMMAND_POST*> requests;
    bool engine_running = false;

private:
    void swap_with_engine(uint32_t lag);
    bool take_hand_over(uint32_t lag);
    void make_room();
    bool collect_engine_records();
    bool hand_requests_over();
    void announce_loaded_values();
    void keep_pending(std::vector<COMMAND_POST*>& records);
    void drop_overflow();

    VornAudioProcessor& processor;
    POST_COMMAND& editor_posts;
    std::vector<COMMAND_POST*> keep;
    MillisecondClock now_ms;

    // Under the hand-over the exchange only moves pointers into room it made
    // beforehand; what it takes out is released after it has let go.
    std::vector<COMMAND_POST*> arrived;     // the engine's records, on their way to the inbox
    std::vector<COMMAND_POST*> at_engine;   // the engine's next request list, swapped in
    std::vector<COMMAND_POST*> finished;    // requests the engine has done, to be released
    size_t engine_records_met = 0;          // found in the outboxes at the last exchange
    size_t requests_at_engine = 0;          // in the engine's request list after the last exchange
};
