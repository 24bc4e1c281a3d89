/*
 * UTF-8 helpers built on decode_char, which checks the lead byte with get_char_seq_len and then
 * the continuation bytes, and joins their payload bits. Copying works in whole characters, so a
 * cut result never ends mid-sequence. strstr_ci validates both texts, then compares upper-case
 * mappings from each start offset in turn.
 */
#include "fstb/txt/utf8/fnc.h"

#include "fstb/txt/unicode/CharData.h"

#include <cstring>

namespace fstb
{
namespace txt
{
namespace utf8
{

namespace
{

bool is_cont_byte(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Checks a whole text; returns 0 or the error code of its first bad character.
int check_text(const char* txt)
{
    while (*txt != '\0')
    {
        char32_t c;
        int len;
        const int ret = decode_char(txt, c, len);
        if (ret != 0)
        {
            return ret;
        }
        txt += len;
    }
    return 0;
}

// A matched pair of characters can differ in byte length, so each side advances by its own length.
bool match_ci_at(const char* str, const char* substr)
{
    while (*substr != '\0')
    {
        if (*str == '\0')
        {
            return false;
        }
        char32_t c_str;
        char32_t c_sub;
        int len_str;
        int len_sub;
        // A character that does not decode matches nothing.
        if (decode_char(str, c_str, len_str) != 0 || decode_char(substr, c_sub, len_sub) != 0)
        {
            return false;
        }
        if (unicode::CharData::to_upper(c_str) != unicode::CharData::to_upper(c_sub))
        {
            return false;
        }
        str += len_str;
        substr += len_sub;
    }
    return true;
}

} // namespace

int get_char_seq_len(unsigned char b)
{
    if (b < 0x80)
    {
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes; 0xC0 and 0xC1 could only start over-long forms of
    // ASCII.
    if (b < 0xC2)
    {
        return 0;
    }
    if (b < 0xE0)
    {
        return 2;
    }
    if (b < 0xF0)
    {
        return 3;
    }
    if (b < 0xF5)
    {
        return 4;
    }
    return 0;
}

int decode_char(const char* txt, char32_t& c, int& len)
{
    const auto* p = reinterpret_cast<const unsigned char*>(txt);
    len = get_char_seq_len(p[0]);
    if (len == 0)
    {
        return ERR_BAD_LEAD_BYTE;
    }
    // lead_mask[len] keeps the payload bits of the lead byte. For C3 A9: len is 2, c = 0xC3 & 0x1F
    // = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    static const unsigned char lead_mask[5] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    c = p[0] & lead_mask[len];
    for (int i = 1; i < len; ++i)
    {
        // A terminating 0 is not a continuation byte, so this never reads past it.
        if (!is_cont_byte(p[i]))
        {
            return ERR_MISSING_CONT;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    return 0;
}

void strncpy_0(char* dst, const char* src, std::size_t size)
{
    // With size 0 there is no room even for the terminator, so dst is not touched.
    if (size == 0)
    {
        return;
    }
    std::size_t pos = 0;
    while (src[pos] != '\0')
    {
        char32_t c;
        int len;
        // Stops before a character that would not fit together with the terminator. With size 4
        // and src "aé!": 'a' ends at 1, 'é' needs 1 + 2 + 1 = 4 and fits, '!' would need 5, so dst
        // gets 3 bytes and the 0.
        if (decode_char(src + pos, c, len) != 0 || pos + len + 1 > size)
        {
            break;
        }
        std::memcpy(dst + pos, src + pos, len);
        pos += len;
    }
    dst[pos] = '\0';
}

void strncat_0(char* dst, const char* src, std::size_t size)
{
    const void* end_ptr = std::memchr(dst, '\0', size);
    // When no terminator lies within size, dst is left as is.
    if (end_ptr == nullptr)
    {
        return;
    }
    const std::size_t len = std::size_t(static_cast<const char*>(end_ptr) - dst);
    // The remaining size starts at dst's terminator, which the copy overwrites.
    strncpy_0(dst + len, src, size - len);
}

int strstr_ci(const char* str, const char* substr, long& pos)
{
    int ret = check_text(str);
    if (ret == 0)
    {
        ret = check_text(substr);
    }
    if (ret != 0)
    {
        pos = -1;
        return ret;
    }
    if (*substr == '\0')
    {
        return 0;
    }
    for (const char* p = str; *p != '\0'; )
    {
        if (match_ci_at(p, substr))
        {
            pos = long(p - str);
            return 0;
        }
        // Both texts were validated, so every lead byte here gives a length above 0.
        p += get_char_seq_len(static_cast<unsigned char>(*p));
    }
    pos = -1;
    return ERR_NOT_FOUND;
}

} // namespace utf8
} // namespace txt
} // namespace fstb
