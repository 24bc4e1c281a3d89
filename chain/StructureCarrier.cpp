/*
 * Turns a document into carrier pieces and back again. encode serialises the XML to JUCE's binary
 * block, writes that block as Base64 and slices the text. decode joins the pieces and reverses the
 * Base64, returning an empty block when the text does not decode.
 */
#include "chain/StructureCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// The decoder's first allocation; the stream grows as the text needs.
constexpr size_t kDecodeStartBytes = 256;
}   // namespace

juce::StringArray StructureCarrier::encode(const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(document, block);
    const juce::String text = juce::Base64::toBase64(block.getData(), block.getSize());

    juce::StringArray pieces;
    // substring limits its end to the text, so the last piece is just the remainder; an empty text
    // yields no pieces.
    for (int start = 0; start < text.length(); start += kPieceLength)
        pieces.add(text.substring(start, start + kPieceLength));
    return pieces;
}

juce::MemoryBlock StructureCarrier::decode(const char* const* pieces, int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text += pieces[i];

    juce::MemoryOutputStream block(kDecodeStartBytes);
    if (!juce::Base64::convertFromBase64(block, text))
        return {};
    return block.getMemoryBlock();
}
