#include "gui/shape_editor/LevelColor.h"

#include <gtest/gtest.h>

TEST(LevelColor, IndexesGiveTheirMutedColourAndEveryOtherIndexTheGrey)
{
    const struct
    {
        int index;
        juce::uint32 argb;
    } cases[] = {
        { 0, 0xFFA87373 },  { 1, 0xFFA89A73 },  { 9, 0xFFA87393 },  { 10, 0xFF823E3E },
        { 11, 0xFF75823E }, { 19, 0xFF823E67 }, { -1, 0xFF8D8D8D }, { 20, 0xFF8D8D8D },
        { 21, 0xFF8D8D8D }, { 1000, 0xFF8D8D8D },
    };
    for (const auto& c : cases)
        EXPECT_EQ(_get_Level_Color(c.index).getARGB(), c.argb) << "index " << c.index;
}

// Each colour is the grey of its row pulled towards its hue with JUCE's own
// interpolation; the table must agree with it for all twenty entries.
TEST(LevelColor, TableAgreesWithTheGreyPulledTowardsEachHue)
{
    const float hues[20] = { 0.0f, 0.12f, 0.4f, 0.6f, 0.8f, 0.02f, 0.3f, 0.5f, 0.7f, 0.9f,
                             0.0f, 0.2f,  0.4f, 0.6f, 0.8f, 0.1f,  0.3f, 0.5f, 0.7f, 0.9f };
    for (int i = 0; i < 20; ++i)
    {
        const bool first_row = i < 10;
        const auto level = (juce::uint8) (255.0f * (first_row ? 0.57636887f : 0.33344448f));
        const juce::Colour row_grey(level, level, level);
        const juce::Colour hue = juce::Colours::red.withHue(hues[i]);
        const juce::Colour expected = row_grey.interpolatedWith(hue, first_row ? 0.21f : 0.27f);
        EXPECT_EQ(_get_Level_Color(i).getARGB(), expected.getARGB()) << "index " << i;
    }
}
