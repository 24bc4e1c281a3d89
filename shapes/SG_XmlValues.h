#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Readers of attribute values from untrusted documents. A missing attribute
// gives the default; none of them can overflow or return NaN.
namespace SG_XmlValues
{

// Short-form floats are integers in units of 1/100000.
constexpr double kShortScale = 100000.0;

// Like atoi: leading blanks and a sign, then digits up to the first other
// character; text without digits reads as 0, values beyond int32 saturate.
int32_t parse_int(const juce::String& text);
// Like parse_int, over the 64-bit range.
int64_t parse_int64(const juce::String& text);
// True when the first non-blank character is 1, t, T, y or Y.
bool parse_bool(const juce::String& text);

int32_t read_int(const juce::XmlElement& element, const juce::String& key, int32_t fallback);
bool read_bool(const juce::XmlElement& element, const juce::String& key, bool fallback);
// A decimal number; NaN and infinities give the default.
double read_double(const juce::XmlElement& element, const juce::String& key, double fallback);
// A colour: the number truncated toward zero, its low 32 bits kept.
uint32_t read_colour(const juce::XmlElement& element, const juce::String& key, uint32_t fallback);

}   // namespace SG_XmlValues
