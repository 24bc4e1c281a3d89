#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// How deep the elements of untrusted XML nest, counted before parsing it.
// JUCE's parser (and an element's destructor) recurse once per level, so a
// few megabytes of "<a>" overflow the stack; callers refuse documents
// deeper than they can hold.
class XmlNesting
{
public:
    // Comments, CDATA, declarations and processing instructions after the
    // header could hide elements from the count; documents that the program
    // writes never hold them, so they are refused rather than followed.
    static constexpr int kUnsupportedMarkup = -1;

    // Element levels of XML text as the parser meets them (1 for a lone
    // root), or kUnsupportedMarkup.
    static int depth(const char* text, size_t size);
    // The same for the text of a JUCE XML memory block ("VC2!", length, text).
    static int depth_of_block(const juce::MemoryBlock& block);
};
