/*
 * Forwards every call to the owned source, and sets a flag that stays set after any read returns
 * fewer bytes than asked.
 */
#include "WatchedInputStream.h"

WatchedInputStream::WatchedInputStream(std::unique_ptr<juce::InputStream> source_) : source(std::move(source_))
{
}

int WatchedInputStream::read(void* destination, int bytes)
{
    const int got = source->read(destination, bytes);
    if (got < bytes)
        came_short = true;
    return got;
}
