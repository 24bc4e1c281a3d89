#pragma once

#include <juce_core/juce_core.h>

// An unbuffered stream onto an open file descriptor that it does not own.
// The first failure's errno goes to `first_error`, which outlives the stream,
// so a failure in what an owner writes last (a WAV writer's header, written
// as it is deleted) is still seen.
class DescriptorOutputStream : public juce::OutputStream
{
public:
    DescriptorOutputStream(int descriptor, int& first_error);

    void flush() override {}
    bool setPosition(juce::int64 position) override;
    juce::int64 getPosition() override { return position; }
    bool write(const void* data, size_t bytes) override;

private:
    bool failed();

    int descriptor;
    int& first_error;
    juce::int64 position = 0;
};
