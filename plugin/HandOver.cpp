#include "plugin/HandOver.h"

#include <chrono>
#include <thread>

bool HandOver::begin_block(int max_wait_ms)
{
    // The message thread holds the hand-over only for a copy or a swap, far
    // shorter than a block of 32 samples (0.73 ms): a whole millisecond's
    // sleep would make the block late, so the block yields instead. The
    // clock is read only once the block has to wait.
    using Clock = std::chrono::steady_clock;
    Clock::time_point waiting_since {};
    for (;;)
    {
        while (exchange_busy.load())
        {
            const Clock::time_point now = Clock::now();
            if (waiting_since == Clock::time_point {})
                waiting_since = now;
            else if (now - waiting_since >= std::chrono::milliseconds(max_wait_ms))
                return false;
            std::this_thread::yield();
        }
        in_block.store(true);
        if (! exchange_busy.load())
            break;
        in_block.store(false);
    }
    if (waiting_since != Clock::time_point {})
    {
        // Only the audio thread writes it.
        const int64_t waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - waiting_since).count();
        if (waited > longest_wait_us.load())
            longest_wait_us.store(waited);
    }
    return true;
}

void HandOver::end_block() { in_block.store(false); }

bool HandOver::try_begin_exchange()
{
    // Exchanges come from the editor's timer and from the host's state
    // calls, possibly on different threads: only one may hold the flag.
    bool idle = false;
    if (! exchange_busy.compare_exchange_strong(idle, true))
        return false;
    if (! in_block.load())
        return true;
    exchange_busy.store(false);
    return false;
}

void HandOver::end_exchange() { exchange_busy.store(false); }
