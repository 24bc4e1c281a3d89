/*
 * Formats values as display text. Small helpers append numbers with fixed decimals and translated
 * unit texts. UNIT_step_index maps a 0..1 value to a list index, and every label-list formatter
 * uses it. UNIT_quartic supplies the x^4 knob law that time, frequency and filter texts apply.
 * Each formatter only appends to the caller's string.
 */
#include "chain/VORN_UNIT_FORMAT.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
constexpr const char* kNoteNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// With octave -2 at note 0, note 60 falls in the sixth group of twelve and prints "C3".
constexpr int kLowestOctave = -2;   // note 0 is C-2

// The three names outside ASCII are written as UTF-8 and not translated.
constexpr const char* kVowels[] = {"i", "\xc3\xa9", "\xc3\xa8", "a", "u", "eu", "\xc5\x93", "ou", "au", "o"};
constexpr const char* kVowelSets[] = {"Call", "GD", "G&A"};
constexpr const char* kMoogModes[] = {"LP4", "LP2", "BP4", "BP2", "HP4", "HP2", "N4", "N2", "N2X", "PEAK", "ENV"};

constexpr float kMillisecondLimit = 0.005f;   // below it a time shows microsecond detail
constexpr float kSilenceDb = -96.0f;          // quieter gains read as "-inf."
constexpr float kCentreZone = 0.01f;          // pan offsets inside it read as "Center"

void append_number(juce::String& text, float value, int places)
{
    text += juce::String(value, places);
}

void append_fixed(juce::String& text, const char* fixed)
{
    text += juce::translate(fixed);
}

// "=" at the centre exactly, else the two shares capped at 100.
void append_shares(juce::String& text, bool centre, float left, float right)
{
    if (centre)
    {
        append_fixed(text, "=");
        return;
    }
    // For dry/wet, x = 0.25 gives 150 and 50, printed "100.0-50.0". The cap holds the dry side at
    // 100 until the centre.
    append_number(text, std::min(100.0f, left), 1);
    append_fixed(text, "-");
    append_number(text, std::min(100.0f, right), 1);
}

void append_factor(juce::String& text, float x, float top)
{
    // Only an exact 0 reads "Off"; every other value goes on to the factor.
    if (x == 0.0f)
    {
        append_fixed(text, "Off");
        return;
    }
    append_fixed(text, "x");
    // (top - 1) * x + 1 rises linearly from 1 to top and is then held within 1..top. With top 10,
    // x = 0.5 gives "x5.5".
    append_number(text, std::max(1.0f, std::min(top, (top - 1.0f) * x + 1.0f)), 1);
}

void append_two_way(juce::String& text, float x, const char* below_half, const char* otherwise)
{
    append_fixed(text, x < 0.5f ? below_half : otherwise);
}
}

int UNIT_step_index(float x, int last)
{
    // NaN is caught before any arithmetic so that it never reaches the
    // conversion to int.
    if (std::isnan(x) || last <= 0)
        return 0;
    if (x >= 1.0f)
        return last;
    if (x <= 0.0f)
        return 0;
    const float steps = static_cast<float>(last);
    // Adding half a step before flooring rounds to the nearest step, with half steps going up.
    // With last 4, x = 0.3 gives floor(0.425 * 4) = 1.
    const float half_step = 0.5f / steps;
    const int index = static_cast<int>(std::floor((x + half_step) * steps));
    return std::clamp(index, 0, last);
}

float UNIT_quartic(float x, double scale, double offset)
{
    const double xd = x;
    // Squaring twice gives x^4 in double: x = 0.1 gives 0.0001 * scale, 0.0008 s for the 8 s time
    // law.
    const double square = xd * xd;
    return static_cast<float>(scale * (square * square) + offset);
}

void UNIT_append_step_label(juce::String& text, const char* const* labels, int count, float x)
{
    // count - 1 is the last index, so every value lands on one of the count labels.
    text += juce::translate(labels[UNIT_step_index(x, count - 1)]);
}

void UNIT_getString_Time_Second_or_MS(juce::String& text, float seconds)
{
    // NaN is sent to this branch, so the rounding below never sees it.
    if (seconds >= 1.0f || std::isnan(seconds))
    {
        append_number(text, seconds, 2);
        append_fixed(text, " s");
    }
    else if (seconds > 0.0f && seconds < kMillisecondLimit)
    {
        // Rounded to whole microseconds, then printed in ms with 3 decimals: 0.0025 s gives 2500,
        // shown "2.500 ms".
        const float microseconds = std::round(seconds * 1000000.0f);
        append_number(text, microseconds * 0.001f, 3);
        append_fixed(text, " ms");
    }
    else
    {
        // Kept in float so that no time, however large or negative, has to
        // fit an int; adding 0 turns a negative zero into "0".
        const float milliseconds = std::round(seconds * 1000.0f) + 0.0f;
        append_number(text, milliseconds, 0);
        append_fixed(text, " ms");
    }
}

void UNIT_getString_Hz(juce::String& text, float hz)
{
    append_number(text, hz, 2);
    append_fixed(text, " Hz");
}

void UNIT_note_to_string(juce::String& text, int note)
{
    // Floor division keeps the name and octave right below note 0.
    int octave = note / 12;
    // Note -1 gives octave 0 and remainder -1; the fix-up turns these into pitch class 11 and
    // octave -1, printed "B-3".
    int pitch_class = note % 12;
    if (pitch_class < 0)
    {
        pitch_class += 12;
        --octave;
    }
    append_fixed(text, kNoteNames[pitch_class]);
    text += juce::String(octave + kLowestOctave);
}

void UNIT_getString_Percent(juce::String& text, float x)
{
    append_number(text, x * 100.0f, 1);
    append_fixed(text, " %");
}

void UNIT_getString_Percent_BI(juce::String& text, float x)
{
    // x = 0.25 gives 0.25 * 200 - 100 = -50.0 %.
    append_number(text, x * 200.0f - 100.0f, 1);
    append_fixed(text, " %");
}

void UNIT_getString_Percent_BI_05(juce::String& text, float x)
{
    append_number(text, x * 100.0f - 50.0f, 1);
    append_fixed(text, " %");
}

void UNIT_getString_Pan(juce::String& text, float x)
{
    // Offsets under 0.01 from the centre read "Center"; x = 0.25 gives (0.5 - 0.25) * 200, shown
    // "L50.0".
    if (std::abs(x - 0.5f) < kCentreZone)
    {
        append_fixed(text, "Center");
    }
    else if (x < 0.5f)
    {
        append_fixed(text, "L");
        append_number(text, (0.5f - x) * 200.0f, 1);
    }
    else
    {
        append_fixed(text, "R");
        append_number(text, (x - 0.5f) * 200.0f, 1);
    }
}

void UNIT_getString_Active(juce::String& text, float x)
{
    append_two_way(text, x, "Off", "On");
}

void UNIT_getString_Percent_DW(juce::String& text, float x)
{
    // Only an exact 0.5 counts as the centre; x = 0.75 gives 50 and 150, printed "50.0-100.0".
    append_shares(text, x == 0.5f, (1.0f - x) * 200.0f, x * 200.0f);
}

void UNIT_getString_dB(juce::String& text, float x)
{
    // log10(0) is minus infinity, so a zero gain also falls below -96 dB. x = 0.5 gives about -6.0
    // dB.
    const float db = 20.0f * std::log10(x);
    if (db < kSilenceDb)
    {
        append_fixed(text, "-inf.");
        return;
    }
    append_number(text, db, 1);
    append_fixed(text, " dB");
}

void UNIT_getString_RINGMOD_FREQUENCY(juce::String& text, float x)
{
    // Linear law 1 + 7999 * x: x = 0.5 gives 4000.5, printed "4000.5ms".
    append_number(text, x * 7999.0f + 1.0f, 1);
    append_fixed(text, "ms");
}

void UNIT_getString_VFILTER_FREQ(juce::String& text, float x)
{
    append_number(text, x * 2891.0f + 9.0f, 1);
    append_fixed(text, "Hz");
}

void UNIT_getString_FLANGER_POS(juce::String& text, float x)
{
    append_number(text, x * 2975.0f + 25.0f, 1);
    append_fixed(text, "Hz");
}

void UNIT_getString_PHASER_POS(juce::String& text, float x)
{
    append_number(text, x * 4950.0f + 50.0f, 1);
    append_fixed(text, "ms");
}

void UNIT_getString_MOOGFILTER_FREQ(juce::String& text, float x)
{
    // x = 0.5 gives 9980 * 0.0625 + 20 = 643.75 Hz, which is then printed with one decimal.
    append_number(text, UNIT_quartic(x, 9980.0, 20.0), 1);
    append_fixed(text, "Hz");
}

void UNIT_getString_NV_COLORME_FORMANT_NUM(juce::String& text, float x)
{
    append_two_way(text, x, "2 Formants", "3 Formants");
}

void UNIT_getString_NV_COLORME_VOWELS(juce::String& text, float x)
{
    const char* vowel = kVowels[UNIT_step_index(x, static_cast<int>(std::size(kVowels)) - 1)];
    // Entries that are plain ASCII go through translation; the others are read as UTF-8 and
    // appended untranslated.
    if (juce::CharPointer_ASCII::isValidString(vowel, std::numeric_limits<int>::max()))
        append_fixed(text, vowel);
    else
        text += juce::String::fromUTF8(vowel);
}

void UNIT_getString_NV_COLORME_VOWELS_N_SET(juce::String& text, float x)
{
    UNIT_append_step_label(text, kVowelSets, static_cast<int>(std::size(kVowelSets)), x);
}

void UNIT_getString_VORN_UNIT_NV_MOOGLPF_MODE(juce::String& text, float x)
{
    // Eleven modes over the step rule: x = 0.5 gives floor((0.5 + 0.05) * 10) = 5, shown "HP2".
    UNIT_append_step_label(text, kMoogModes, static_cast<int>(std::size(kMoogModes)), x);
}

void UNIT_getString_CrossFade(juce::String& text, float x)
{
    append_shares(text, x == 0.5f, (1.0f - x) * 100.0f, x * 100.0f);
}

void UNIT_getString_CrossFadeSqr(juce::String& text, float x)
{
    // The square-root law reaches equal shares early: x = 0.25 gives root 0.5, printed
    // "50.0-50.0". Only an exact 0.5 prints "=".
    const float root = std::sqrt(x);
    append_shares(text, x == 0.5f, (1.0f - root) * 100.0f, root * 100.0f);
}

void UNIT_getString_Mult_100(juce::String& text, float x)
{
    // Factor from x1.0 just above 0 up to x100.0 at 1; x = 0.5 gives 99 * 0.5 + 1 = "x50.5".
    append_factor(text, x, 100.0f);
}

void UNIT_getString_Mult_10(juce::String& text, float x)
{
    append_factor(text, x, 10.0f);
}
