/*
 * A four-state atomic handshake: the asker stores kAsked and polls, take() turns kAsked into
 * kTaken, done() stores kDone, and the asker then returns the state to kNone.
 */
#include "plugin/BlockRequest.h"

#include <thread>

bool BlockRequest::ask_and_wait(std::chrono::milliseconds wait)
{
    // Short polls: the asking thread may sleep, the block never waits on it.
    constexpr auto kPoll = std::chrono::microseconds(200);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    state.store(kAsked, std::memory_order_release);
    for (;;)
    {
        if (state.load(std::memory_order_acquire) == kDone)
        {
            state.store(kNone, std::memory_order_relaxed);
            return true;
        }
        int asked = kAsked;
        // Withdrawal succeeds only from kAsked; once take() has set kTaken the exchange fails, so
        // the asker keeps polling until kDone.
        if (std::chrono::steady_clock::now() >= deadline && state.compare_exchange_strong(asked, kNone))
            return false;
        std::this_thread::sleep_for(kPoll);
    }
}

bool BlockRequest::take()
{
    int asked = kAsked;
    return state.compare_exchange_strong(asked, kTaken, std::memory_order_acquire);
}

void BlockRequest::done() { state.store(kDone, std::memory_order_release); }
