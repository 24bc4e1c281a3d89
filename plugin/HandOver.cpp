#include "plugin/HandOver.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <thread>

namespace
{
// An exchange moves a few pointers; a block first yields this long for it to
// end, as a 1 ms sleep is longer than a whole block of 32 samples.
constexpr auto kYieldFor = std::chrono::microseconds(500);

void yield_while(const std::atomic<bool>& busy)
{
    const auto until = std::chrono::steady_clock::now() + kYieldFor;
    while (busy.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}
}

bool HandOver::begin_block(int max_wait_ms)
{
    int waited = 0;
    for (;;)
    {
        yield_while(exchange_busy);
        while (exchange_busy.load())
        {
            if (waited >= max_wait_ms)
                return false;
            juce::Thread::sleep(1);
            ++waited;
        }
        in_block.store(true);
        if (! exchange_busy.load())
            return true;
        in_block.store(false);
    }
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
