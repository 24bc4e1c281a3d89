/*
 * Checks the unit helpers against tables of inputs and expected results: UNIT_step_index, which
 * turns a normalized value into a choice index, and the UNIT_getString_* and UNIT_note_to_string
 * formatters, each of which appends the text for one value to a juce::String. Each table row goes
 * through a loop that compares the produced index or text and labels any failure with the case.
 * Expected texts are decoded from UTF-8 so that vowels outside ASCII compare as the same
 * characters. Separate tests cover exact choice-list values, UTF-8 vowels, the ladder modes in
 * order, note names, appending, and non-finite inputs.
 */
#include "chain/VORN_UNIT_FORMAT.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace
{
using Formatter = void (*)(juce::String&, float);

// Starting from an empty string makes the result exactly what the formatter appends; the append
// test calls the formatters directly to see the other side of that.
juce::String format(Formatter f, float x)
{
    juce::String text;
    f(text, x);
    return text;
}

juce::String utf8(const char* text)
{
    // fromUTF8 reads the expected bytes as UTF-8, so a multi-byte escape becomes one character,
    // matching what the formatters write.
    return juce::String::fromUTF8(text);
}

// One row for UNIT_step_index: the normalized input, the last index of the range, and the index it
// must give.
struct StepCase
{
    float x;
    int last;
    int expected;
};

struct FormatCase
{
    // Filled by FMT together with the function pointer, so a failure message names the formatter.
    const char* name;
    Formatter formatter;
    float x;
    const char* expected;
};

// Expands to the stringized name followed by the function itself, filling the first two fields of
// a FormatCase.
#define FMT(f) #f, f
}

// The rows follow x * last rounded to nearest with halves up, then held to 0..last: 0.97 * 24 =
// 23.28 gives 23, 0.98 * 24 = 23.52 gives 24, 0.5 * 47 = 23.5 gives 24, 0.04 * 16 = 0.64 gives 1.
// NaN gives 0, the infinities clamp to the ends, and last = 0 gives 0.
TEST(UnitStepRule, PicksTheNearestStepWithHalfStepsGoingUpAndEndsOutsideTheRange)
{
    const StepCase cases[] = {
        {0.0f, 24, 0},          {1.0f / 24.0f, 24, 1},  {0.5f, 24, 12},
        {0.97f, 24, 23},        {0.98f, 24, 24},        {1.0f, 24, 24},
        {0.5f, 47, 24},         {0.4999f, 1, 0},        {0.5f, 1, 1},
        {0.03f, 16, 0},         {0.04f, 16, 1},         {0.25f, 2, 1},
        {0.2499f, 2, 0},        {0.75f, 2, 2},          {-0.5f, 9, 0},
        {1.5f, 9, 9},           {-kInf, 9, 0},          {kInf, 9, 9},
        {kNaN, 9, 0},           {kNaN, 127, 0},         {0.5f, 0, 0},
        {std::numeric_limits<float>::denorm_min(), 127, 0},
        {std::nextafter(1.0f, 0.0f), 127, 127},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UNIT_step_index(c.x, c.last), c.expected) << "x=" << c.x << " last=" << c.last;
}

TEST(UnitStepRule, ChoiceItemValuesMapBackToTheirIndex)
{
    // A host choice list of M items is built from k * (1 / (M - 1)), the
    // last item from exactly 1.
    for (int last : {1, 2, 6, 8, 9, 10, 13, 16, 24, 29, 33, 37, 38, 47, 127})
    {
        // The step is computed in float as a host list would, so k * step can land a hair off k /
        // last; rounding must still give back k.
        const float step = 1.0f / static_cast<float>(last);
        for (int k = 0; k < last; ++k)
            EXPECT_EQ(UNIT_step_index(static_cast<float>(k) * step, last), k) << "last=" << last;
        // The last item comes from exactly 1.0 and must give last, not one past it.
        EXPECT_EQ(UNIT_step_index(1.0f, last), last);
    }
}

TEST(UnitFormatters, WriteTheExpectedTexts)
{
    // Worked rows: Time chooses seconds only from 1.0, so 0.9996 still prints "1000 ms"; tiny
    // negatives print "0 ms" with no sign. Pan treats 0.49 to 0.51 as "Center" and 0.48 as L4.0,
    // (0.5 - 0.48) * 200. Mult_100 is 1 + 99x, so 0.5 gives x50.5, and -1 or 2 clamp to x1.0 and
    // x100.0. Percent_DW at -1 shows its inputs are not clamped.
    const FormatCase cases[] = {
        {FMT(UNIT_getString_Time_Second_or_MS), 0.0f, "0 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 0.0005f, "0.500 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 0.0012345f, "1.235 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 0.005f, "5 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 0.5f, "500 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 0.9996f, "1000 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), 1.0f, "1.00 s"},
        {FMT(UNIT_getString_Time_Second_or_MS), 8.0f, "8.00 s"},
        {FMT(UNIT_getString_Time_Second_or_MS), -0.0f, "0 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), -0.0004f, "0 ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), -0.25f, "-250 ms"},
        {FMT(UNIT_getString_Hz), 0.125f, "0.12 Hz"},
        {FMT(UNIT_getString_Hz), 1000.0f, "1000.00 Hz"},
        {FMT(UNIT_getString_Percent), 0.5f, "50.0 %"},
        {FMT(UNIT_getString_Percent), 0.0f, "0.0 %"},
        {FMT(UNIT_getString_Percent), 1.5f, "150.0 %"},
        {FMT(UNIT_getString_Percent_BI), 0.5f, "0.0 %"},
        {FMT(UNIT_getString_Percent_BI), 0.0f, "-100.0 %"},
        {FMT(UNIT_getString_Percent_BI_05), 0.5f, "0.0 %"},
        {FMT(UNIT_getString_Percent_BI_05), 0.0f, "-50.0 %"},
        {FMT(UNIT_getString_Pan), 0.5f, "Center"},
        {FMT(UNIT_getString_Pan), 0.49f, "Center"},
        {FMT(UNIT_getString_Pan), 0.51f, "Center"},
        {FMT(UNIT_getString_Pan), 0.48f, "L4.0"},
        {FMT(UNIT_getString_Pan), 0.25f, "L50.0"},
        {FMT(UNIT_getString_Pan), 0.0f, "L100.0"},
        {FMT(UNIT_getString_Pan), 1.0f, "R100.0"},
        {FMT(UNIT_getString_Active), 0.4999f, "Off"},
        {FMT(UNIT_getString_Active), 0.5f, "On"},
        {FMT(UNIT_getString_Active), kNaN, "On"},
        {FMT(UNIT_getString_Percent_DW), 0.0f, "100.0-0.0"},
        {FMT(UNIT_getString_Percent_DW), 0.25f, "100.0-50.0"},
        {FMT(UNIT_getString_Percent_DW), 0.5f, "="},
        {FMT(UNIT_getString_Percent_DW), 0.75f, "50.0-100.0"},
        {FMT(UNIT_getString_Percent_DW), 1.0f, "0.0-100.0"},
        {FMT(UNIT_getString_Percent_DW), -1.0f, "100.0--200.0"},
        {FMT(UNIT_getString_CrossFade), 0.25f, "75.0-25.0"},
        {FMT(UNIT_getString_CrossFade), 0.5f, "="},
        {FMT(UNIT_getString_CrossFadeSqr), 0.25f, "50.0-50.0"},
        {FMT(UNIT_getString_CrossFadeSqr), 0.5f, "="},
        {FMT(UNIT_getString_CrossFadeSqr), 0.75f, "13.4-86.6"},
        {FMT(UNIT_getString_dB), 1.0f, "0.0 dB"},
        {FMT(UNIT_getString_dB), 0.5f, "-6.0 dB"},
        {FMT(UNIT_getString_dB), 0.1f, "-20.0 dB"},
        {FMT(UNIT_getString_dB), 0.000015849f, "-96.0 dB"},
        {FMT(UNIT_getString_dB), 0.0000158f, "-inf."},
        {FMT(UNIT_getString_dB), 0.0f, "-inf."},
        {FMT(UNIT_getString_Mult_100), 0.0f, "Off"},
        {FMT(UNIT_getString_Mult_100), -0.0f, "Off"},
        {FMT(UNIT_getString_Mult_100), 0.5f, "x50.5"},
        {FMT(UNIT_getString_Mult_100), 1.0f, "x100.0"},
        {FMT(UNIT_getString_Mult_100), 0.001f, "x1.1"},
        {FMT(UNIT_getString_Mult_100), -1.0f, "x1.0"},
        {FMT(UNIT_getString_Mult_100), 2.0f, "x100.0"},
        {FMT(UNIT_getString_Mult_10), 0.0f, "Off"},
        {FMT(UNIT_getString_Mult_10), 0.5f, "x5.5"},
        {FMT(UNIT_getString_Mult_10), 1.0f, "x10.0"},
        {FMT(UNIT_getString_Mult_10), 0.001f, "x1.0"},
        {FMT(UNIT_getString_MOOGFILTER_FREQ), 0.0f, "20.0Hz"},
        {FMT(UNIT_getString_MOOGFILTER_FREQ), 0.5f, "643.8Hz"},
        {FMT(UNIT_getString_MOOGFILTER_FREQ), 1.0f, "10000.0Hz"},
        {FMT(UNIT_getString_RINGMOD_FREQUENCY), 0.0f, "1.0ms"},
        {FMT(UNIT_getString_RINGMOD_FREQUENCY), 1.0f, "8000.0ms"},
        {FMT(UNIT_getString_VFILTER_FREQ), 0.0f, "9.0Hz"},
        {FMT(UNIT_getString_VFILTER_FREQ), 1.0f, "2900.0Hz"},
        {FMT(UNIT_getString_FLANGER_POS), 0.0f, "25.0Hz"},
        {FMT(UNIT_getString_FLANGER_POS), 1.0f, "3000.0Hz"},
        {FMT(UNIT_getString_PHASER_POS), 0.0f, "50.0ms"},
        {FMT(UNIT_getString_PHASER_POS), 1.0f, "5000.0ms"},
        {FMT(UNIT_getString_NV_COLORME_FORMANT_NUM), 0.4999f, "2 Formants"},
        {FMT(UNIT_getString_NV_COLORME_FORMANT_NUM), 0.5f, "3 Formants"},
        {FMT(UNIT_getString_NV_COLORME_FORMANT_NUM), kNaN, "3 Formants"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), -1.0f, "i"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), 0.0f, "i"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), 1.0f / 3.0f, "a"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), 1.0f, "o"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), 2.0f, "o"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS), kNaN, "i"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS_N_SET), 0.2499f, "Call"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS_N_SET), 0.25f, "GD"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS_N_SET), 0.7499f, "GD"},
        {FMT(UNIT_getString_NV_COLORME_VOWELS_N_SET), 0.75f, "G&A"},
        {FMT(UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE), -0.1f, "LP4"},
        {FMT(UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE), 0.9f, "PEAK"},
        {FMT(UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE), 0.95f, "ENV"},
        {FMT(UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE), kNaN, "LP4"},
    };
    // Each text is compared as a juce::String; the message repeats the formatter name and input.
    for (const auto& c : cases)
        EXPECT_EQ(format(c.formatter, c.x), utf8(c.expected)) << c.name << "(" << c.x << ")";
}

TEST(UnitFormatters, VowelsOutsideAsciiAreWrittenAsUtf8)
{
    // Steps of 1/9 select vowels written as UTF-8 escapes; "eu" at 5/9 shows an ASCII entry in the
    // same list.
    const std::pair<float, const char*> cases[] = {
        {1.0f / 9.0f, "\xc3\xa9"}, {2.0f / 9.0f, "\xc3\xa8"}, {5.0f / 9.0f, "eu"}, {6.0f / 9.0f, "\xc5\x93"},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(format(UNIT_getString_NV_COLORME_VOWELS, x), utf8(expected)) << x;
}

TEST(UnitFormatters, LadderModeButtonsReadTheElevenModesInOrder)
{
    const char* const modes[] = {"LP4", "LP2", "BP4", "BP2", "HP4", "HP2", "N4", "N2", "N2X", "PEAK", "ENV"};
    for (int k = 0; k < 11; ++k)
    {
        // The last mode is sent as exactly 1.0, the way a host's last choice item is; 0.95 also
        // reads ENV in the table, as 9.5 rounds up to 10.
        const float x = k == 10 ? 1.0f : static_cast<float>(k) * 0.1f;
        EXPECT_EQ(format(UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE, x), juce::String(modes[k])) << k;
    }
}

TEST(UnitFormatters, NotesReadAsSharpNamesWithOctavesFromMinusTwo)
{
    // The octave is the floor of note / 12 minus 2, so 60 is C3, 69 is A3, -1 falls to B-3 and 144
    // rises to C10.
    const std::pair<int, const char*> cases[] = {
        {0, "C-2"}, {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {23, "B-1"}, {24, "C0"},
        {60, "C3"}, {69, "A3"}, {127, "G8"}, {143, "B9"}, {-1, "B-3"}, {144, "C10"},
    };
    for (const auto& [note, expected] : cases)
    {
        juce::String text;
        UNIT_note_to_string(text, note);
        EXPECT_EQ(text, juce::String(expected)) << note;
    }
}

TEST(UnitFormatters, AppendToTheTextWithoutClearingIt)
{
    // Three formatters in a row must each append after the prefix, giving the joined text in one
    // string.
    juce::String text = "Rate: ";
    UNIT_getString_Percent(text, 0.25f);
    UNIT_note_to_string(text, 60);
    UNIT_getString_NV_COLORME_VOWELS(text, 1.0f / 9.0f);
    EXPECT_EQ(text, utf8("Rate: 25.0 %C3\xc3\xa9"));
}

TEST(UnitFormatters, NonFiniteValuesPrintAsComputed)
{
    // NaN and +inf take the seconds branch while -inf and -1e30 take milliseconds, scaled by 1000
    // to -1e+33; Mult_10 still clamps inf to x10.0, and 1e30 overflows the filter curve to infHz.
    const FormatCase cases[] = {
        {FMT(UNIT_getString_Time_Second_or_MS), kNaN, "nan s"},
        {FMT(UNIT_getString_Time_Second_or_MS), kInf, "inf s"},
        {FMT(UNIT_getString_Time_Second_or_MS), -kInf, "-inf ms"},
        {FMT(UNIT_getString_Time_Second_or_MS), -1.0e30f, "-1e+33 ms"},
        {FMT(UNIT_getString_Percent), kInf, "inf %"},
        {FMT(UNIT_getString_dB), kInf, "inf dB"},
        {FMT(UNIT_getString_dB), kNaN, "nan dB"},
        {FMT(UNIT_getString_Mult_10), kInf, "x10.0"},
        {FMT(UNIT_getString_MOOGFILTER_FREQ), 1.0e30f, "infHz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format(c.formatter, c.x), juce::String(c.expected)) << c.name << "(" << c.x << ")";
}
