#pragma once

#include <juce_core/juce_core.h>

// The form in which the program carries a structure definition: the
// document as JUCE's XML memory block ("VC2!", its length, the text on one
// line and a NUL), written as standard Base64 and cut into pieces of 512
// characters, the last one shorter. The pieces live in a generated source
// (tools/structure); the chain joins and decodes them when it starts.
class StructureCarrier
{
public:
    static constexpr int kPieceLength = 512;

    // The carrier pieces of a document.
    static juce::StringArray encode(const juce::XmlElement& document);
    // The memory block that count pieces decode to; empty when the joined
    // text is not Base64.
    static juce::MemoryBlock decode(const char* const* pieces, int count);
};
