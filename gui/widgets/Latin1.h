#pragma once

#include <juce_core/juce_core.h>

// Texts from the engine's records and parameter blocks read as 8-bit
// characters: each byte is the Latin-1 character of its value.
namespace Latin1
{
// Up to `max_bytes` bytes or the first zero byte; null gives the empty text.
inline juce::String to_string(const char* text, size_t max_bytes = SIZE_MAX)
{
    juce::String result;
    if (text == nullptr)
        return result;
    for (size_t i = 0; i < max_bytes && text[i] != 0; ++i)
        result += (juce::juce_wchar) (unsigned char) text[i];
    return result;
}
}
