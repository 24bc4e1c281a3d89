/*
 * Tests UTF-8 string helpers. strncpy_0 and strncat_0 take the size of the whole destination
 * including its terminator and copy only complete characters. strstr_ci matches without regard to
 * case and reports failures through its return code, with the position set to -1.
 */
#include "fstb/txt/utf8/fnc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace utf8 = fstb::txt::utf8;

namespace
{

const char* const kAEEuro = "a\xC3\xA9\xE2\x82\xAC";  // "aé€": 1 + 2 + 3 bytes

} // namespace

TEST(Utf8Strncpy0, CopiesOnlyWholeCharactersThatFitWithTheTerminator)
{
    struct Case { std::size_t size; const char* expected; };
    // Worked sizes: the six bytes plus a terminator need 7. With 6 the 3-byte euro sign no longer
    // fits, which leaves "aé" (3 bytes plus terminator). With 3 the 2-byte é plus terminator would
    // need 4, which leaves only "a".
    const Case cases[] = {
        { 7, kAEEuro },
        { 6, "a\xC3\xA9" },
        { 4, "a\xC3\xA9" },
        { 3, "a" },
        { 2, "a" },
        { 1, "" },
    };
    for (const Case& c : cases)
    {
        char buf[16];
        // Filling the buffer with X lets the second check see that the byte at index size was
        // never written.
        std::memset(buf, 'X', sizeof(buf));
        utf8::strncpy_0(buf, kAEEuro, c.size);
        EXPECT_STREQ(buf, c.expected) << "size " << c.size;
        EXPECT_EQ(buf[c.size], 'X') << "wrote past size " << c.size;
    }
}

TEST(Utf8Strncpy0, WritesNothingWithSizeZero)
{
    char buf[4] = { 'X', 'X', 'X', 'X' };
    utf8::strncpy_0(buf, "abc", 0);
    EXPECT_EQ(buf[0], 'X');
}

TEST(Utf8Strncpy0, StopsAtMalformedBytes)
{
    char buf[16];
    utf8::strncpy_0(buf, "ab\xFF" "cd", sizeof(buf));
    EXPECT_STREQ(buf, "ab");
    utf8::strncpy_0(buf, "ab\x80" "cd", sizeof(buf));
    EXPECT_STREQ(buf, "ab");
    // A lead byte whose continuation is missing is not copied half.
    utf8::strncpy_0(buf, "ab\xE2\x82", sizeof(buf));
    EXPECT_STREQ(buf, "ab");
}

TEST(Utf8Strncat0, AppendsWithinTheWholeBufferSize)
{
    char buf[8] = "ab";
    utf8::strncat_0(buf, kAEEuro, sizeof(buf));
    EXPECT_STREQ(buf, "aba\xC3\xA9");

    char full[5] = "abcd";
    utf8::strncat_0(full, "xyz", sizeof(full));
    EXPECT_STREQ(full, "abcd");

    // An unterminated buffer is left untouched rather than read beyond.
    char raw[4] = { 'a', 'b', 'c', 'd' };
    utf8::strncat_0(raw, "x", sizeof(raw));
    EXPECT_EQ(std::string(raw, 4), "abcd");
}

TEST(Utf8StrstrCi, FindsByUpperCaseMappingAndReportsErrors)
{
    struct Case { const char* str; const char* sub; int ret; long pos; };
    // Going by these cases, -9998 means no match, -9996 a byte that cannot start a character, and
    // -9993 a sequence cut short. ß does not match "SS", so its upper case is not expanded to two
    // letters.
    const Case cases[] = {
        { "Triangle", "ANG", 0, 3 },
        { "Triangle", "tri", 0, 0 },
        { "\xC3\xA9t\xC3\xA9 \xC3\x89T\xC3\x89", "\xC3\xA9T\xC3\x89", 0, 0 },
        { "x\xC3\xA9T\xC3\x89", "\xC3\x89t", 0, 1 },
        { "SS", "\xC3\x9F", -9998, -1 },
        { "", "a", -9998, -1 },
        { "abc", "abcd", -9998, -1 },
        { "ab\xFF", "a", -9996, -1 },
        { "abc", "\xFF", -9996, -1 },
        { "ab\xC3", "a", -9993, -1 },
        { "ab\xE2\x82" "x", "a", -9993, -1 },
    };
    for (const Case& c : cases)
    {
        // 77 is a sentinel: every failing case expects it to be replaced by -1, and every match by
        // the byte offset.
        long pos = 77;
        EXPECT_EQ(utf8::strstr_ci(c.str, c.sub, pos), c.ret) << c.str << " / " << c.sub;
        EXPECT_EQ(pos, c.pos) << c.str << " / " << c.sub;
    }
}

TEST(Utf8StrstrCi, EmptySubstringMatchesAndLeavesThePosition)
{
    long pos = 77;
    EXPECT_EQ(utf8::strstr_ci("abc", "", pos), 0);
    EXPECT_EQ(pos, 77);
}
