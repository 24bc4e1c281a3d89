#include "gui/EditorSizing.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using Areas = juce::Array<R>;
}

TEST(EditorSizing, TheWindowOpensAtNineTenthsOfAGoldenRatioOfTheLeastScreenHeight)
{
    struct Case
    {
        Areas areas;
        juce::Rectangle<int> size;
    };
    const Case cases[] = {
        { Areas(R(0, 0, 1920, 1055)), { 1536, 288 } },
        { Areas(R(0, 0, 1920, 1080)), { 1572, 295 } },
        // The smaller of two displays decides; an empty area counts for nothing.
        { Areas(R(0, 0, 2560, 1440), R(2560, 0, 1920, 1055), R(0, 0, 0, 500)), { 1536, 288 } },
        // No display: as on a 1055-pixel screen.
        { Areas(), { 1536, 288 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorSizing::initial_size(EditorSizing::least_user_height(c.areas), 6.5f), c.size);
}

TEST(EditorSizing, TheAspectFitsTheFrontPanelAndTheBarAndBoundsTheSmallestWindow)
{
    EXPECT_NEAR(EditorSizing::aspect_ratio(6.5f), 5.3235053, 1e-7);
    EXPECT_EQ(EditorSizing::minimum_size(6.5f), juce::Rectangle<int>(0, 0, 1064, 200));
    EXPECT_EQ(EditorSizing::main_view_height(1536, 6.5f), 236);
    EXPECT_EQ(EditorSizing::main_view_height(2000, 6.5f), 307);
}

TEST(EditorSizing, AnyGivenSizeFitsTheAspectCentredAndASizeTheAspectGaveStaysWhole)
{
    const double aspect = EditorSizing::aspect_ratio(6.5f);
    struct Case
    {
        juce::Rectangle<int> given, content;
    };
    const Case cases[] = {
        { { 0, 0, 1572, 295 }, { 0, 0, 1572, 295 } },    // the opening size
        { { 0, 0, 1536, 288 }, { 0, 0, 1536, 288 } },
        { { 0, 0, 1570, 295 }, { 0, 0, 1570, 295 } },    // a restored height: trunc(295 x aspect) wide
        { { 0, 0, 1064, 200 }, { 0, 0, 1064, 200 } },    // the smallest the aspect allows
        { { 0, 0, 1572, 384 }, { 0, 44, 1572, 295 } },   // 30 % taller
        { { 0, 0, 2044, 295 }, { 237, 0, 1570, 295 } },  // 30 % wider
        { { 0, 0, 500, 150 }, { 0, 28, 500, 93 } },      // below the smallest, as a host may give
        { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },             // not yet sized
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorSizing::fitted(c.given, aspect), c.content) << c.given.toString();
}
