#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Replaces a file whole or not at all, for every file the plug-in writes.
// The bytes go to a new hidden file in the target's folder; every write and
// the close are checked and the size on disk compared (a full disk can take
// part of the bytes without an error), and only then is the new file renamed
// over the target. The rename swaps the folder entry in one step, so readers
// see the old file or the new one, never a partly written one. On any
// failure the temporary file is removed and the target is left as it was.
class WholeFileWriter
{
public:
    // True when `target` now holds exactly the `size` bytes at `data`.
    static bool write(const juce::File& target, const void* data, size_t size);
    static bool write(const juce::File& target, const juce::MemoryBlock& bytes);
    // `text` as UTF-8, line ends as they are.
    static bool write_text(const juce::File& target, const juce::String& text);
};
