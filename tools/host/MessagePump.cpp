#include "MessagePump.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <memory>

namespace juce
{
// JUCE's own: one pass of the message loop; with `false` it blocks until an
// event arrives.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
// Short enough that a test reacts quickly, long enough not to spin.
constexpr int kSliceMs = 5;
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
    // Elapsed time by unsigned difference: the counter wraps every 49 days.
    const auto started = juce::Time::getMillisecondCounter();
    for (;;)
    {
        const auto checked_at = juce::Time::getMillisecondCounter();
        if (done())
            return true;
        const auto now = juce::Time::getMillisecondCounter();
        if (now - started >= (juce::uint32) timeout_ms)
            return done();
        // Messages get at least as long as the check took: a slow check (a
        // shot of a whole window on a busy machine) must not starve the
        // messages that bring what it waits for.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(std::max(kSliceMs, (int) (now - checked_at)));
    }
}

void pump_for(int ms)
{
    pump_until([] { return false; }, ms);
}

// A timer of its own brings the event that ends the wait; it runs on this
// thread, so the flag needs no lock.
void wait_for_events(int ms)
{
    const auto done = std::make_shared<bool>(false);
    juce::Timer::callAfterDelay(ms, [done] { *done = true; });
    while (! *done)
        juce::dispatchNextMessageOnSystemQueue(false);
}
