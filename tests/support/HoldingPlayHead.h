#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Keeps the block that asks it for the position waiting inside the engine
// until the test releases it, as a stalled audio thread would.
class HoldingPlayHead : public juce::AudioPlayHead
{
public:
    static constexpr int kLongestHoldMs = 60000;

    juce::Optional<PositionInfo> getPosition() const override
    {
        entered.signal();
        released.wait(kLongestHoldMs);
        return {};
    }

    mutable juce::WaitableEvent entered;
    mutable juce::WaitableEvent released;
};
