#include "plugin/HandOver.h"

#include <juce_core/juce_core.h>

bool HandOver::begin_block(int max_wait_ms)
{
    int waited = 0;
    for (;;)
    {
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
