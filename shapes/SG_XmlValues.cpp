/*
 * Parses attribute text by hand into integers, flags, doubles and colours, saturating instead of
 * overflowing; each read_ function returns the fallback for an absent attribute and otherwise
 * hands the text to a parser.
 */
#include "shapes/SG_XmlValues.h"

#include <cmath>
#include <limits>

namespace SG_XmlValues
{

namespace
{

bool is_blank(juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

juce::String::CharPointerType skip_blanks(const juce::String& text)
{
    auto p = text.getCharPointer();
    // Only these six ASCII blanks are skipped; any other leading character ends the number, which
    // then reads as 0.
    while (is_blank(*p))
        ++p;
    return p;
}

}   // namespace

int64_t parse_int64(const juce::String& text)
{
    auto p = skip_blanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const int digit = static_cast<int>(*p - '0');
        // Checked before multiplying: for "-9223372036854775808" the final 8 meets value
        // 922337203685477580, which exceeds (kMax - 8) / 10, so the minimum is returned without
        // overflowing.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

int32_t parse_int(const juce::String& text)
{
    // Saturation happens twice, first at the 64-bit limits while parsing, then at the 32-bit
    // limits here.
    const int64_t value = parse_int64(text);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool parse_bool(const juce::String& text)
{
    // Empty or all-blank text reaches the terminating null and gives false.
    const juce::juce_wchar c = *skip_blanks(text);
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

int32_t read_int(const juce::XmlElement& element, const juce::String& key, int32_t fallback)
{
    return element.hasAttribute(key) ? parse_int(element.getStringAttribute(key)) : fallback;
}

bool read_bool(const juce::XmlElement& element, const juce::String& key, bool fallback)
{
    return element.hasAttribute(key) ? parse_bool(element.getStringAttribute(key)) : fallback;
}

double read_double(const juce::XmlElement& element, const juce::String& key, double fallback)
{
    if (!element.hasAttribute(key))
        return fallback;
    const double value = element.getStringAttribute(key).getDoubleValue();
    return std::isfinite(value) ? value : fallback;
}

uint32_t read_colour(const juce::XmlElement& element, const juce::String& key, uint32_t fallback)
{
    if (!element.hasAttribute(key))
        return fallback;
    const double value = element.getStringAttribute(key).getDoubleValue();
    // Outside the 64-bit range the truncation would be undefined.
    if (!(std::fabs(value) < 9.2e18))
        return fallback;
    // Going through int64 lets negatives wrap: -1 becomes 0xFFFFFFFF.
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

}   // namespace SG_XmlValues
