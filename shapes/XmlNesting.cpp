#include "shapes/XmlNesting.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kBlockHeaderBytes = 8; // magic number and text length

bool starts_with(const char* text, size_t size, size_t at, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return at + n <= size && std::memcmp(text + at, prefix, n) == 0;
}

// Index just past the first `needle` from `at`; `size` when there is none.
size_t past(const char* text, size_t size, size_t at, const char* needle)
{
    const size_t n = std::strlen(needle);
    for (size_t i = at; i + n <= size; ++i)
        if (std::memcmp(text + i, needle, n) == 0)
            return i + n;
    return size;
}

// Index just past the '>' that ends the start tag at `at`, skipping quoted
// attribute values; `size` when it never ends.
size_t end_of_start_tag(const char* text, size_t size, size_t at)
{
    char quote = 0;
    for (size_t i = at + 1; i < size; ++i)
    {
        if (quote != 0)
            quote = text[i] == quote ? 0 : quote;
        else if (text[i] == '"' || text[i] == '\'')
            quote = text[i];
        else if (text[i] == '>')
            return i + 1;
    }
    return size;
}

// Where the parser starts reading elements: after blanks and an XML header.
size_t skip_header(const char* text, size_t size)
{
    size_t i = 0;
    while (i < size && juce::CharacterFunctions::isWhitespace(text[i]))
        ++i;
    return starts_with(text, size, i, "<?xml") ? past(text, size, i, "?>") : i;
}
}

int XmlNesting::depth(const char* text, size_t size)
{
    int level = 0;
    int deepest = 0;
    for (size_t i = skip_header(text, size); i < size;)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (starts_with(text, size, i, "<!") || starts_with(text, size, i, "<?"))
            return kUnsupportedMarkup;
        if (starts_with(text, size, i, "</"))
        {
            // Never below the root, so stray end tags cannot hide later levels.
            level = std::max(0, level - 1);
            i = past(text, size, i, ">");
            continue;
        }
        i = end_of_start_tag(text, size, i);
        if (text[i - 1] != '>')
            continue;
        deepest = std::max(deepest, level + 1);
        const bool empty_element = text[i - 2] == '/';
        if (! empty_element)
            ++level;
    }
    return deepest;
}

int XmlNesting::depth_of_block(const juce::MemoryBlock& block)
{
    if (block.getSize() <= kBlockHeaderBytes)
        return 0;
    return depth(static_cast<const char*>(block.getData()) + kBlockHeaderBytes, block.getSize() - kBlockHeaderBytes);
}
