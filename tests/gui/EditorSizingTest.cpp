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

// On wide screens the design's size; on 4:3 and 5:4 screens, and on any
// screen narrower than the window, it opens, shrinks and restores within 0.9
// of the least width, at the aspect, never below nor above what fits.
TEST(EditorSizing, TheWindowOpensWithinTheScreenAndNoStoredSizeComesBackLarger)
{
    const double aspect = EditorSizing::aspect_ratio(6.5f);
    struct Case
    {
        Areas areas;
        R opening, smallest, restored_600;
    };
    const Case cases[] = {
        { Areas(R(0, 0, 1920, 1080)), { 0, 0, 1572, 295 }, { 0, 0, 1064, 200 }, { 0, 0, 1727, 324 } },
        { Areas(R(0, 0, 1280, 1024)), { 0, 0, 1151, 216 }, { 0, 0, 1064, 200 }, { 0, 0, 1151, 216 } },
        { Areas(R(0, 0, 1024, 768)), { 0, 0, 921, 173 }, { 0, 0, 921, 173 }, { 0, 0, 921, 173 } },
        { Areas(R(0, 0, 640, 480)), { 0, 0, 575, 108 }, { 0, 0, 575, 108 }, { 0, 0, 575, 108 } },
        // The narrower of two screens bounds the width, the lower the height.
        { Areas(R(0, 0, 2560, 1440), R(2560, 0, 1024, 1280)), { 0, 0, 921, 173 }, { 0, 0, 921, 173 }, { 0, 0, 921, 173 } },
        // No display: the design's size, and nothing bounds a stored one.
        { Areas(), { 0, 0, 1536, 288 }, { 0, 0, 1064, 200 }, { 0, 0, 3194, 600 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(EditorSizing::least_user_area(c.areas).toString());
        EXPECT_EQ(EditorSizing::opening_size(c.areas, 6.5f), c.opening);
        EXPECT_EQ(EditorSizing::smallest_size(c.areas, 6.5f), c.smallest);
        EXPECT_EQ(EditorSizing::within({ 3194, 600 }, aspect, EditorSizing::screen_bound(c.areas)), c.restored_600);
        EXPECT_EQ(EditorSizing::fitted(c.opening, aspect), c.opening) << "the aspect stays";
    }
}
