#include "MessagePump.h"

#include <juce_events/juce_events.h>

namespace
{
// Short enough that a test reacts quickly, long enough not to spin.
constexpr int kSliceMs = 5;
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) timeout_ms;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= until)
            return done();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(kSliceMs);
    }
    return true;
}

void pump_for(int ms)
{
    pump_until([] { return false; }, ms);
}
