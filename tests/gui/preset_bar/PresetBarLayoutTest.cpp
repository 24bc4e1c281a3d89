/*
 * Exercises the preset bar's layout: compute takes the bar's width and height, which meter is
 * pinned and the help and settings reveal amounts, and returns every part's rectangle and
 * visibility. Results are checked against fixed values at two sizes, with each meter pinned and
 * with panels partly or fully revealed; nint rounds halves to the even neighbour.
 */
#include "gui/preset_bar/PresetBarLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
}

TEST(PresetBarLayout, At800By50EveryPartSitsWhereTheDesignPutsIt)
{
    const PresetBarLayout l = PresetBarLayout::compute(800, 50, PresetBarLayout::None, 0.0f, 0.0f);
    EXPECT_EQ(l.selector, R(160, 9, 160, 32));
    EXPECT_EQ(l.plus, R(304, 0, 40, 50));
    EXPECT_EQ(l.help_toggle, R(700, 0, 50, 50));
    EXPECT_EQ(l.gear_toggle, R(750, 0, 50, 50));
    EXPECT_EQ(l.input_meter, R(400, 0, 300, 25));
    EXPECT_EQ(l.output_meter, R(400, 25, 300, 25));
    EXPECT_TRUE(l.input_shown && l.output_shown);
    EXPECT_EQ(l.caption, R(84, 0, 56, 50));
    EXPECT_FLOAT_EQ(l.star_centre.x, 148.8f);
    EXPECT_FLOAT_EQ(l.star_centre.y, 25.0f);
    EXPECT_NEAR(l.star_scale, 0.909f, 1e-3);
    EXPECT_EQ(l.star_left, 141);
    EXPECT_EQ(l.star_right, 157);
    EXPECT_EQ(l.logo, R(-18, 11, 120, 28));
    EXPECT_EQ(l.input_label, R(324, 0, 72, 25));
    EXPECT_EQ(l.output_label, R(324, 25, 72, 25));
    EXPECT_EQ(l.panel_span, 353);
    EXPECT_EQ(l.panel_right, 700);
}

TEST(PresetBarLayout, At1536By52HalvesRoundToTheEvenNeighbour)
{
    // Halves round to even: 1536 / 2 = 768 starts the input meter, and nint(2.5) gives 2 while
    // nint(3.5) gives 4.
    const PresetBarLayout l = PresetBarLayout::compute(1536, 52, PresetBarLayout::None, 0.0f, 0.0f);
    EXPECT_EQ(l.selector, R(307, 9, 307, 33));
    EXPECT_EQ(l.plus, R(584, 0, 77, 52));
    EXPECT_EQ(l.input_meter, R(768, 0, 664, 26));
    EXPECT_EQ(l.panel_span, 765);
    EXPECT_EQ(l.panel_right, 1432);
    EXPECT_EQ(PresetBarLayout::nint(2.5), 2);
    EXPECT_EQ(PresetBarLayout::nint(3.5), 4);
}

TEST(PresetBarLayout, APinnedMeterTakesTheFullHeightAndHidesTheOther)
{
    const PresetBarLayout input = PresetBarLayout::compute(800, 50, PresetBarLayout::InputPinned, 0.0f, 0.0f);
    EXPECT_EQ(input.input_meter, R(400, 0, 300, 50));
    EXPECT_TRUE(input.input_shown);
    EXPECT_FALSE(input.output_shown);
    EXPECT_EQ(input.input_label, R(324, 0, 68, 50));
    // A pinned label is 0.408 of the bar's height, 20.4 at height 50.
    EXPECT_FLOAT_EQ(input.label_height, 0.408f * 50.0f);

    const PresetBarLayout output = PresetBarLayout::compute(800, 50, PresetBarLayout::OutputPinned, 0.0f, 0.0f);
    EXPECT_EQ(output.output_meter, R(400, 0, 300, 50));
    EXPECT_EQ(output.input_meter, R(400, 0, 300, 25));
    EXPECT_FALSE(output.input_shown);
    EXPECT_TRUE(output.output_shown);
    EXPECT_EQ(output.output_label, R(324, 0, 68, 50));
}

TEST(PresetBarLayout, PanelsGrowLeftwardsByTheSquareRootOfTheirRevealAndHideTheMetersOnceFullyIn)
{
    const PresetBarLayout full = PresetBarLayout::compute(800, 50, PresetBarLayout::None, 1.0f, 0.0f);
    // Fully revealed, help spans panel_span 353 leftwards from panel_right 700, starting at 347.
    EXPECT_EQ(full.help.bounds, R(347, 0, 353, 50));
    EXPECT_TRUE(full.help.shown);
    EXPECT_FALSE(full.settings.shown);
    EXPECT_EQ(full.settings.bounds, R(700, 0, 0, 50));
    EXPECT_FALSE(full.input_shown || full.output_shown);

    const PresetBarLayout quarter = PresetBarLayout::compute(800, 50, PresetBarLayout::None, 0.0f, 0.25f);
    // sqrt(0.25) × 353 = 176.5, rounded to 176, so settings starts at 700 − 176 = 524.
    EXPECT_EQ(quarter.settings.bounds, R(524, 0, 176, 50));
    EXPECT_TRUE(quarter.input_shown && quarter.output_shown);

    const PresetBarLayout sliver = PresetBarLayout::compute(800, 50, PresetBarLayout::None, 1e-6f, 0.0f);
    // sqrt(1e-6) × 353 is about 0.35, which rounds to 0, and help counts as not shown.
    EXPECT_FALSE(sliver.help.shown);
}
