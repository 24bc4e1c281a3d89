/*
 * Tests HelperDispNum, which turns a parameter value into display text according to a preset and a
 * printf-style format, and reads such text back into a value clamped to a range. make_disp sets
 * the preset, format and range in that order, and show calls conv_to_str with a 1024-byte buffer
 * and a default width of 1023. The cases cover the text of each preset and width limits that must
 * not split a multi-byte character. They also cover parsing with clamping, refusal of unreadable
 * texts, independence from a decimal-comma locale, and the find_frac fraction search.
 */
#include "mfx/pi/param/HelperDispNum.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <string>

using mfx::pi::param::HelperDispNum;

namespace
{

// The default range of plus or minus 1e9 keeps the display cases from being clamped.
HelperDispNum make_disp(int preset, const char* format, double min = -1e9, double max = 1e9)
{
    HelperDispNum disp;
    disp.set_preset(preset);
    disp.set_print_format(format);
    disp.set_range(min, max);
    return disp;
}

std::string show(const HelperDispNum& disp, double val, long max_len = 1023)
{
    char buf[1024];
    disp.conv_to_str(val, buf, max_len);
    return buf;
}

} // namespace

TEST(HelperDispNum, EveryPresetShowsItsForm)
{
    struct Case { int preset; const char* format; double val; const char* txt; };
    // Each case is preset, format, value and expected text. GAIN_DB shows decibels: 0.5 gives
    // -6.0, and 0 gives a minus followed by a three-byte symbol. NOTE takes 60 as C5 and 69 as A5,
    // puts a space before natural notes and appends cents off the grid, so 61.4 gives C#5+40 and
    // 59.9 gives C5-10. INTEGER rounds 2.5 up to 3. FRACTION writes the whole part before the
    // remainder, so 2.5 is 2 1/2. RATIO_INVERSE flips the ratio, so 4 shows as 1:4.
    const Case cases[] = {
        { HelperDispNum::Preset_PLAIN, "%.2f", 1.5, "1.50" },
        { HelperDispNum::Preset_PERCENT, "%5.1f", 0.5, " 50.0" },
        { HelperDispNum::Preset_MILLI, "%.1f", 0.0125, "12.5" },
        { HelperDispNum::Preset_MICRO, "%.0f", 0.000125, "125" },
        { HelperDispNum::Preset_GAIN_DB, "%+5.1f", 1, " +0.0" },
        { HelperDispNum::Preset_GAIN_DB, "%+5.1f", 0.5, " -6.0" },
        { HelperDispNum::Preset_GAIN_DB, "%+5.1f", 0, "-\xE2\x88\x9E" },
        { HelperDispNum::Preset_LOG2_DB, "%+.2f", -1, "-6.02" },
        { HelperDispNum::Preset_INTEGER, "%.0f", 2.5, "3" },
        { HelperDispNum::Preset_INTEGER, "%.0f", 2.49, "2" },
        { HelperDispNum::Preset_INTEGER_FROM_1, "%.0f", 0, "1" },
        { HelperDispNum::Preset_NOTE, "%f", 60, " C5" },
        { HelperDispNum::Preset_NOTE, "%f", 61, "C#5" },
        { HelperDispNum::Preset_NOTE, "%f", 61.4, "C#5+40" },
        { HelperDispNum::Preset_NOTE, "%f", 69, " A5" },
        { HelperDispNum::Preset_NOTE, "%f", -1, " B-1" },
        { HelperDispNum::Preset_NOTE, "%f", 59.9, " C5-10" },
        { HelperDispNum::Preset_RATIO_SEMITONES, "%+.1f", 2, "+12.0" },
        { HelperDispNum::Preset_RATIO_CENTS, "%.0f", std::exp2(1.0 / 12), "100" },
        { HelperDispNum::Preset_FREQ_NOTE, "%f", 440, " A5" },
        { HelperDispNum::Preset_FREQ_NOTE, "%f", 261.6255653, " C5" },
        { HelperDispNum::Preset_FRACTION, "%f", 2.5, "2 1/2" },
        { HelperDispNum::Preset_FRACTION, "%f", 0.25, "1/4" },
        { HelperDispNum::Preset_FRACTION, "%f", 3, "3" },
        { HelperDispNum::Preset_FRACTION, "%f", 0, "0" },
        { HelperDispNum::Preset_FRACTION, "%f", 0.999, "1" },
        { HelperDispNum::Preset_FRACTION, "%f", 0.3, "3/10" },
        { HelperDispNum::Preset_FRACTION, "%f", 1.0 / 3, "1/3" },
        { HelperDispNum::Preset_RATIO, "%.0f", 4, "4:1" },
        { HelperDispNum::Preset_RATIO, "%.0f", 0.25, "1:4" },
        { HelperDispNum::Preset_RATIO, "%.0f", 1, "1:1" },
        { HelperDispNum::Preset_RATIO, "%.0f", 0, "0" },
        { HelperDispNum::Preset_RATIO_INVERSE, "%.0f", 4, "1:4" },
        { HelperDispNum::Preset_RATIO_INVERSE, "%.0f", 0.25, "4:1" },
        { HelperDispNum::Preset_RATIO_INVERSE, "%.1f", 0.0625, "16.0:1" },
        { HelperDispNum::Preset_RATIO_INVERSE, "%.0f", 1, "1:1" },
        { HelperDispNum::Preset_RATIO_INVERSE, "%.0f", 0, "\xE2\x88\x9E" },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(show(make_disp(c.preset, c.format), c.val), c.txt) << "preset " << c.preset << " value " << c.val;
    }
}

TEST(HelperDispNum, FractionsShrinkWithTheWidth)
{
    // Width 3 cannot hold 3/10, so the closest fraction that fits, 2/7 (about 0.286), is shown
    // instead.
    const HelperDispNum disp = make_disp(HelperDispNum::Preset_FRACTION, "%f");
    EXPECT_EQ(show(disp, 0.3, 3), "2/7");
    EXPECT_EQ(show(disp, 0.3, 4), "3/10");
}

TEST(HelperDispNum, TextsNeverExceedTheWidthNorCutACharacter)
{
    // At widths 1 to 3 only the minus fits, because the trailing three-byte symbol is dropped
    // whole rather than cut; width 4 holds all four bytes.
    const HelperDispNum db = make_disp(HelperDispNum::Preset_GAIN_DB, "%+5.1f");
    EXPECT_EQ(show(db, 0, 1), "-");
    EXPECT_EQ(show(db, 0, 3), "-");  // "∞" needs three more bytes
    EXPECT_EQ(show(db, 0, 4), "-\xE2\x88\x9E");
    // The text 1.000 printed by %.3f is truncated to 1.0 at width 3.
    EXPECT_EQ(show(make_disp(HelperDispNum::Preset_PLAIN, "%.3f"), 1.0, 3), "1.0");
}

TEST(HelperDispNum, ReadsEveryPresetBackWithinTheRange)
{
    struct Case { int preset; double min; double max; const char* txt; double val; };
    // Each case is preset, range, text and expected value. Leading blanks and trailing junk are
    // ignored, so 2.5e0xyz reads as 2.5. Results outside the range are clamped: -20 becomes -10
    // and +40 dB becomes 2. The text -oo is accepted and clamped to the minimum 0.01. A note name
    // may follow a space or a stray letter, and A#-1 reads as -2.
    const Case cases[] = {
        { HelperDispNum::Preset_PLAIN, -10, 10, " 2.5e0xyz", 2.5 },
        { HelperDispNum::Preset_PLAIN, -10, 10, "-20", -10 },
        { HelperDispNum::Preset_PERCENT, 0, 1, "50 %", 0.5 },
        { HelperDispNum::Preset_MILLI, 0, 1, "250", 0.25 },
        { HelperDispNum::Preset_GAIN_DB, 0, 2, "-\xE2\x88\x9E", 0 },
        { HelperDispNum::Preset_GAIN_DB, 0.01, 2, "-oo", 0.01 },
        { HelperDispNum::Preset_GAIN_DB, 0, 2, "-6", std::pow(10, -6.0 / 20) },
        { HelperDispNum::Preset_GAIN_DB, 0, 2, "+40", 2 },
        { HelperDispNum::Preset_INTEGER, 0, 100, "12abc", 12 },
        { HelperDispNum::Preset_INTEGER_FROM_1, 0, 100, "1", 0 },
        { HelperDispNum::Preset_NOTE, 0, 127, " C5", 60 },
        { HelperDispNum::Preset_NOTE, 0, 127, "C5", 60 },
        { HelperDispNum::Preset_NOTE, 0, 127, "xC5", 60 },
        { HelperDispNum::Preset_NOTE, 0, 127, "C#5+40", 61.4 },
        { HelperDispNum::Preset_NOTE, -12, 127, "A#-1", -2 },
        { HelperDispNum::Preset_FREQ_NOTE, 20, 20000, "A5", 440 },
        { HelperDispNum::Preset_RATIO_SEMITONES, 0.25, 4, "12", 2 },
        { HelperDispNum::Preset_FRACTION, 0, 16, "2 1/2", 2.5 },
        { HelperDispNum::Preset_FRACTION, 0, 16, "3/4", 0.75 },
        { HelperDispNum::Preset_FRACTION, 0, 16, "5", 5 },
        { HelperDispNum::Preset_RATIO, 0, 16, "4:1", 4 },
        { HelperDispNum::Preset_RATIO, 0, 16, "1:4", 0.25 },
        { HelperDispNum::Preset_RATIO, 0, 16, "3", 3 },
        { HelperDispNum::Preset_RATIO, 0, 16, "1:\xE2\x88\x9E", 0 },
        { HelperDispNum::Preset_RATIO_INVERSE, 0, 16, "1:4", 4 },
        { HelperDispNum::Preset_RATIO_INVERSE, 0, 16, "16:1", 0.0625 },
        { HelperDispNum::Preset_RATIO_INVERSE, 0, 16, "\xE2\x88\x9E", 0 },
    };
    for (const Case& c : cases)
    {
        const HelperDispNum disp = make_disp(c.preset, "%f", c.min, c.max);
        // A sentinel value shows whether conv_from_str overwrote val.
        double val = -1234;
        EXPECT_EQ(disp.conv_from_str(c.txt, val), 0) << c.txt;
        // The tolerance is 1e-9 absolute up to magnitude 1 and relative above it.
        EXPECT_NEAR(val, c.val, 1e-9 * std::max(1.0, std::fabs(c.val))) << c.txt;
    }
}

TEST(HelperDispNum, RefusesUnreadableTextsAndKeepsTheValue)
{
    struct Case { int preset; const char* txt; };
    // Empty text, non-finite or overflowing numbers, an unknown note letter, a note without an
    // octave, a missing operand, and a zero or unusable divisor must all fail.
    const Case cases[] = {
        { HelperDispNum::Preset_PLAIN, "" },
        { HelperDispNum::Preset_PLAIN, "abc" },
        { HelperDispNum::Preset_PLAIN, "inf" },
        { HelperDispNum::Preset_PLAIN, "nan" },
        { HelperDispNum::Preset_PLAIN, "1e999" },
        { HelperDispNum::Preset_INTEGER, "abc" },
        { HelperDispNum::Preset_INTEGER, "99999999999999999999" },
        { HelperDispNum::Preset_NOTE, "H5" },
        { HelperDispNum::Preset_NOTE, "C" },
        { HelperDispNum::Preset_FRACTION, "" },
        { HelperDispNum::Preset_FRACTION, "/" },
        { HelperDispNum::Preset_FRACTION, "1/0" },
        { HelperDispNum::Preset_FRACTION, "1 1/0.0000000001" },
        { HelperDispNum::Preset_RATIO, "" },
        { HelperDispNum::Preset_RATIO, "x:1" },
        { HelperDispNum::Preset_RATIO, "4:" },
        { HelperDispNum::Preset_RATIO, "1:0" },
        { HelperDispNum::Preset_RATIO_INVERSE, "0:1" },
    };
    for (const Case& c : cases)
    {
        const HelperDispNum disp = make_disp(c.preset, "%f");
        // val starts at 42 and must still be 42 after each failure, so a refused text leaves the
        // output untouched.
        double val = 42;
        EXPECT_EQ(disp.conv_from_str(c.txt, val), HelperDispNum::ERR_CONV) << c.txt;
        EXPECT_EQ(val, 42) << c.txt;
    }
}

TEST(HelperDispNum, IgnoresADecimalCommaLocaleInBothDirections)
{
    // Build a German locale in a temporary folder so the test needs nothing
    // installed but the locale sources.
    char dir[] = "/tmp/ondrix_locale_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so dir now holds the real folder name.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string dir_str = dir;
    const std::string make_cmd = "localedef -i de_DE -f UTF-8 '" + dir_str + "/de_DE.UTF-8' > /dev/null 2>&1";
    const bool made = (std::system(make_cmd.c_str()) == 0);
    // The previous LC_NUMERIC name is copied into a std::string because the next setlocale call
    // may overwrite the buffer the returned pointer refers to.
    const std::string old_locale = std::setlocale(LC_NUMERIC, nullptr);
    // LOCPATH makes setlocale look for the freshly built locale in the temporary folder.
    setenv("LOCPATH", dir, 1);
    const bool switched = made && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;

    const HelperDispNum disp = make_disp(HelperDispNum::Preset_PLAIN, "%.1f", 0, 1);
    double val = 0;
    // Both conversions run while the comma locale is active; their results are checked only after
    // the locale and environment are restored.
    const int ret = disp.conv_from_str("0.5", val);
    const std::string txt = show(disp, 0.25);

    std::setlocale(LC_NUMERIC, old_locale.c_str());
    unsetenv("LOCPATH");
    std::system(("rm -rf '" + dir_str + "'").c_str());
    // The skip comes after cleanup, so the folder is removed and the locale restored even when
    // localedef fails.
    if (!switched)
    {
        GTEST_SKIP() << "cannot build a de_DE locale (localedef or its sources missing)";
    }
    EXPECT_EQ(ret, 0);
    EXPECT_EQ(val, 0.5);
    // A point, not a comma, must appear in the printed text.
    EXPECT_EQ(txt, "0.2");
}

TEST(HelperDispNum, FindFracKeepsFractionsWithinTheirWidth)
{
    struct Case { double x; long max_len; int num; int den; };
    // Each case is value, width and expected numerator and denominator. find_frac takes a width
    // one below show's: 2 gives 2/7 just as show's width 3 did, and 3 gives 3/10 like width 4. 0
    // gives 0/2 and 0.999 gives 2/2, so the result is not reduced to lowest terms.
    const Case cases[] = {
        { 0.3, 2, 2, 7 },
        { 0.3, 3, 3, 10 },
        { 0.5, 10, 1, 2 },
        { 0.0, 10, 0, 2 },
        { 1.0 / 3, 10, 1, 3 },
        { 0.999, 10, 2, 2 },
    };
    for (const Case& c : cases)
    {
        int num = -1;
        int den = -1;
        HelperDispNum::find_frac(num, den, c.x, c.max_len);
        EXPECT_EQ(num, c.num) << c.x << " width " << c.max_len;
        EXPECT_EQ(den, c.den) << c.x << " width " << c.max_len;
    }
}
