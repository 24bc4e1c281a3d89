/*
 * Tests ConvNum::conv_str_to_int64, which writes the parsed value into its first argument and
 * returns whether the text held a valid number in range. Leading white space, including UTF-8
 * no-break and zero-width spaces, is skipped. A sign must be directly followed by a digit. Reading
 * stops at the first character that is not a digit. Overflow gives the type's maximum or minimum
 * together with false. An optional pointer receives the byte offset where reading stopped.
 */
#include "fstb/txt/utf8/ConvNum.h"

#include <gtest/gtest.h>

#include <limits>

using fstb::txt::utf8::ConvNum;

TEST(ConvNum, ReadsDecimalIntegersAndSaturatesOnOverflow)
{
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    struct Case { const char* txt; long long val; bool ok; };
    const Case cases[] = {
        { " -12x", -12, true },
        { "42", 42, true },
        { "+7", 7, true },
        { "\t\n 5", 5, true },
        { "\xC2\xA0" "3", 3, true },        // no-break space is a separator
        { "\xE2\x80\x8B" "9", 9, true },    // zero-width space is a format character
        { "+", 0, false },
        { "-", 0, false },
        { "", 0, false },
        { "x12", 0, false },
        { "- 1", 0, false },
        { "99999999999999999999", kMax, false },
        { "-99999999999999999999", kMin, false },
        { "9223372036854775807", kMax, true },
        { "-9223372036854775808", kMin, true },
        { "9223372036854775808", kMax, false },
    };
    for (const Case& c : cases)
    {
        // Preset to 1234 so each case shows that val is written even on failure, with 0 when no
        // digit was read.
        long long val = 1234;
        EXPECT_EQ(ConvNum::conv_str_to_int64(val, c.txt, 10, nullptr), c.ok) << c.txt;
        EXPECT_EQ(val, c.val) << c.txt;
    }
}

TEST(ConvNum, ReportsWhereReadingStoppedAndReadsOtherBases)
{
    long long val = 0;
    long stop = -1;
    // "  ff-": two spaces, then ff = 255, and reading stops at the '-' at offset 4.
    EXPECT_TRUE(ConvNum::conv_str_to_int64(val, "  ff-", 16, &stop));
    EXPECT_EQ(val, 255);
    EXPECT_EQ(stop, 4);
    // In base 2 the '2' is not a digit: "101" gives 5, the stop offset is 3, and the call still
    // succeeds.
    EXPECT_TRUE(ConvNum::conv_str_to_int64(val, "1012", 2, &stop));
    EXPECT_EQ(val, 5);
    EXPECT_EQ(stop, 3);
}
