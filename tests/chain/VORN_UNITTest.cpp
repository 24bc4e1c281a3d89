/*
 * Tests the unit label functions. unit_label turns a unit code and a value, normally 0 to 1, into
 * display text. UNIT_get_LABEL writes into a given string and leaves it alone for codes with no
 * text. UNIT_rate_unit_for_sync picks a unit code for a sync type. Tables pin single labels, whole
 * choice lists with their ends, values outside 0 to 1, and the sync mapping.
 */
#include "chain/VORN_UNIT.h"
#include "chain/support/UnitLabel.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace
{
// One expected label for a unit code at one value.
struct LabelCase
{
    int unit;
    float x;
    const char* expected;
};

// A choice list: last is the index of its final item, and first and final are the labels at its
// two ends.
struct ListCase
{
    int unit;
    int last;
    const char* first;
    const char* final;
};
}

// Several codes share a format, such as 0 and 4 for times and 7 and 47 for percentages. List codes
// step between items, so unit 17 changes from "Off" between 0.03 and 0.04, and unit 1 changes from
// "15th" to "16th" between 0.97 and 0.98.
TEST(UnitLabels, UnitCodesTurnValuesIntoTheirTexts)
{
    const LabelCase cases[] = {
        {0, 0.0f, "0 ms"},          {0, 0.5f, "500 ms"},          {0, 1.0f, "8.00 s"},
        {4, 0.5f, "500 ms"},        {1, 0.0f, "4 Bars"},          {1, 1.0f / 24.0f, "3 Bars"},
        {1, 0.5f, "4th"},           {1, 0.97f, "15th"},           {1, 0.98f, "16th"},
        {1, 1.0f, "16th"},          {2, 0.0f, "0.12 Hz"},         {2, 0.5f, "62.62 Hz"},
        {2, 1.0f, "1000.00 Hz"},    {3, 0.0f, "C-2"},             {3, 60.0f / 127.0f, "C3"},
        {3, 1.0f, "G8"},            {5, 0.0f, "---"},             {5, 1.0f / 9.0f, "Sec"},
        {5, 4.0f / 9.0f, "Note"},   {5, 1.0f, "Futur5"},          {6, 0.0f, "Thru"},
        {6, 1.0f / 47.0f, "+"},     {6, 0.5f, "Div16"},           {6, 1.0f, "Futur30"},
        {7, 0.5f, "50.0 %"},        {47, 0.25f, "25.0 %"},        {8, 0.0f, "-100.0 %"},
        {9, 1.0f, "50.0 %"},        {10, 0.25f, "L50.0"},         {11, 0.0f, "Off"},
        {11, 1.0f, "On"},           {12, 0.5f, "="},              {13, 0.0f, "-12.00"},
        {13, 0.5f, "0.00"},         {13, 1.0f, "12.00"},          {14, 0.5f, "-6.0 dB"},
        {15, 0.0f, "Sine 1"},       {15, 0.5f, "Ellipse 2"},       {15, 1.0f, "Pulse 4"},
        {16, 1.0f, "8000.0ms"},     {17, 0.0f, "Off"},            {17, 0.03f, "Off"},
        {17, 0.04f, "WS 1"},        {17, 1.0f, "WS 16"},          {18, 0.3f, "Unused"},
        {19, 0.0f, "9.0Hz"},        {20, 1.0f, "3000.0Hz"},       {21, 0.0f, "50.0ms"},
        {22, 0.0f, "2 Formants"},   {23, 1.0f, "o"},              {24, 0.5f, "GD"},
        {25, 0.9f, "PEAK"},         {41, 0.25f, "75.0-25.0"},     {42, 0.75f, "13.4-86.6"},
        {43, 0.0f, "Off"},          {44, 1.0f, "x10.0"},          {45, 0.0f, "-24.00"},
        {45, 1.0f, "24.00"},        {46, 0.0f, "-36.00"},         {46, 1.0f, "36.00"},
        {48, 0.0f, "BEND OFF"},     {48, 1.0f, "BEND 8"},         {50, 0.0f, "Off"},
        {50, 1.0f / 37.0f, "Octave"}, {50, 0.5f, "Enigma"},       {50, 1.0f, "Chromat"},
        {52, 0.4999f, "OFF"},       {52, 0.5f, "ON"},             {53, 0.5f, "VASK"},
        {53, 1.0f, "OSC-12"},       {54, 0.0f, "OFF"},            {54, 1.0f, "Amateru"},
        {55, 0.7f, "x16"},          {56, 0.0f, "Phobetor"},       {56, 1.0f, "Teber"},
        {57, 0.0f, "Off"},          {57, 1.0f / 13.0f, "2"},      {57, 12.0f / 13.0f, "Grid X"},
        {57, 1.0f, "Points"},       {58, 0.0f, "-48.00 dB"},      {58, 0.75f, "24.00 dB"},
        {58, 1.0f, "48.00 dB"},     {59, 0.5f, "643.8Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unit_label(c.unit, c.x), juce::String::fromUTF8(c.expected)) << "unit " << c.unit << " x=" << c.x;
}

TEST(UnitLabels, CodesWithoutTextLeaveTheTextUnchanged)
{
    // Codes -1, 26 to 40, 49, 51, 60 and both int extremes are tried at 0, 0.5, 1 and NaN, and the
    // text must still read "kept".
    std::vector<int> silent = {-1, 49, 51, 60, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int unit = 26; unit <= 40; ++unit)
        silent.push_back(unit);
    for (int unit : silent)
        for (float x : {0.0f, 0.5f, 1.0f, kNaN})
        {
            juce::String text = "kept";
            UNIT_get_LABEL(text, unit, x);
            EXPECT_EQ(text, "kept") << "unit " << unit;
        }
}

// Stepping k / last over a list must give last + 1 different labels, so no two items share a text.
// Values at 0 or below, minus infinity and NaN give the first label, and values at 1 or above and
// infinity give the last. For unit 52, last 1 yields x = 0 and 1, that is "OFF" and "ON".
TEST(UnitLabels, ListsGiveEveryLabelOnceAndTheirEndsOutsideTheRange)
{
    const ListCase lists[] = {
        {1, 24, "4 Bars", "16th"},      {3, 127, "C-2", "G8"},       {5, 9, "---", "Futur5"},
        {6, 47, "Thru", "Futur30"},     {15, 38, "Sine 1", "Pulse 4"}, {17, 16, "Off", "WS 16"},
        {23, 9, "i", "o"},              {24, 2, "Call", "G&A"},      {25, 10, "LP4", "ENV"},
        {48, 8, "BEND OFF", "BEND 8"},  {50, 37, "Off", "Chromat"},  {52, 1, "OFF", "ON"},
        {53, 6, "OFF", "OSC-12"},       {54, 33, "OFF", "Amateru"},  {56, 29, "Phobetor", "Teber"},
        {57, 13, "Off", "Points"},
    };
    for (const auto& list : lists)
    {
        // Host choice items: k * (1 / last), the last item exactly 1.
        const float step = 1.0f / static_cast<float>(list.last);
        std::set<juce::String> texts;
        for (int k = 0; k < list.last; ++k)
            texts.insert(unit_label(list.unit, static_cast<float>(k) * step));
        texts.insert(unit_label(list.unit, 1.0f));
        EXPECT_EQ(texts.size(), static_cast<size_t>(list.last + 1)) << "unit " << list.unit;

        for (float below : {0.0f, -0.5f, -std::numeric_limits<float>::infinity(), kNaN})
            EXPECT_EQ(unit_label(list.unit, below), list.first) << "unit " << list.unit << " x=" << below;
        for (float above : {1.0f, 1.5f, std::numeric_limits<float>::infinity()})
            EXPECT_EQ(unit_label(list.unit, above), list.final) << "unit " << list.unit << " x=" << above;
    }
}

// These codes are not clamped. Unit 13, which reads -12.00 to 12.00 over 0 to 1, reads 24.00 at
// 1.5, and unit 58 reads -96.00 dB at -0.5. Unit 0 reads 128.00 s at 2.0, against 8.00 s at 1.0.
TEST(UnitLabels, OffsetAndTimeCodesPrintValuesOutsideTheRangeAsComputed)
{
    const LabelCase cases[] = {
        {13, 1.5f, "24.00"}, {58, -0.5f, "-96.00 dB"}, {7, -0.5f, "-50.0 %"}, {0, 2.0f, "128.00 s"}, {0, -0.5f, "500 ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unit_label(c.unit, c.x), c.expected) << "unit " << c.unit << " x=" << c.x;
}

// Sync types 1 to 4 map to unit codes 0 to 3. Types 0, 5 and 9 map to code 7, and 10, 12 and -1
// map to code 0.
TEST(UnitLabels, RateValuesTakeTheirUnitFromTheSyncType)
{
    const std::pair<int, int> cases[] = {
        {0, 7}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 7}, {9, 7}, {10, 0}, {12, 0}, {-1, 0},
    };
    for (const auto& [sync, unit] : cases)
        EXPECT_EQ(UNIT_rate_unit_for_sync(sync), unit) << "sync " << sync;
}
