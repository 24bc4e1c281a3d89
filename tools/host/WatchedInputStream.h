#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A stream that passes everything to the one it owns and notes when a read
// comes back shorter than asked: the file ended where a reader expected
// more, as in a file cut short.
class WatchedInputStream : public juce::InputStream
{
public:
    explicit WatchedInputStream(std::unique_ptr<juce::InputStream> source);

    // Whether a read came back short since the last forget_short_reads().
    bool read_short() const { return came_short; }
    void forget_short_reads() { came_short = false; }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    int read(void* destination, int bytes) override;
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition(juce::int64 position) override { return source->setPosition(position); }

private:
    std::unique_ptr<juce::InputStream> source;
    bool came_short = false;
};
