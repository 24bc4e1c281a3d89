/*
 * Checks the draw items build_front_panel lists for single elements, sorted by shader program
 * through draws_of: which items appear, and the uniform values and pixel areas they carry. Each
 * test sets a few style or colour entries on one element and reads the effect back, including the
 * display scale and flicker options a FrontPanelFrame can carry.
 */
#include "gui/main_view/FrontPanelDrawList.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/MainViewPrograms.h"

#include "support/gui/DrawItems.h"

#include <gtest/gtest.h>

using ondrix_test::draws_of;

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace programs = main_view_programs;

// One element on a default 1000 x 200 frame without flicker, so normalised positions scale by 1000
// across and 200 down.
GlDrawList build(FFX_Element& e, int W = 1000, int H = 200)
{
    GlDrawList list;
    build_front_panel({ &e }, { W, H, 0.0f }, list);
    return list;
}

}

TEST(FrontPanelDrawList, AStarIsDrawnOnlyWhenItsTurnIsPositiveInItsOwnColour)
{
    FFX_Element back;
    back.kind = FFX_KIND_BACK;
    back.style[9] = 0.5f;   // star 1's turn
    back.style[8] = 0.2f;
    // Colour channels run 0 to 255, so the shader receives 255 as 1.0.
    back.colours[2][0] = 255.0f;
    const GlDrawList list = build(back);
    ASSERT_EQ(draws_of(list, programs::kBackground).size(), 1u);
    const auto stars = draws_of(list, programs::kStar);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->find("starcolor")->v[0], 1.0f);
    // The turn from style[9] is scaled by 6.28 into the angle.
    EXPECT_FLOAT_EQ(stars[0]->find("angle")->v[0], 0.5f * 6.28f);
}

TEST(FrontPanelDrawList, PlateScrewsRunAlongTheEdgesAtEqualSteps)
{
    FFX_Element plate;
    plate.kind = FFX_KIND_PLAQUE;
    plate.style[0] = 0.1f;
    plate.style[1] = 0.1f;
    plate.style[2] = 0.6f;
    plate.style[3] = 0.5f;
    plate.style[10] = 0.1f;   // nx = 4
    plate.style[12] = 0.5f;
    plate.style[14] = 0.5f;   // no inset
    const GlDrawList list = build(plate);
    const auto screws = draws_of(list, programs::kScrew);
    ASSERT_EQ(screws.size(), 8u);   // 4 corners, 2 more on the top and 2 on the bottom edge
    // The plate spans 0.1 to 0.7 of 1000 px, so the extra top screws sit at thirds of its width:
    // 300 and 500.
    const float x0 = 100.0f, bw = 600.0f;
    // Locations are normalised, so they are multiplied back by the frame size.
    EXPECT_FLOAT_EQ(screws[0]->find("location")->v[0] * 1000.0f, x0);
    EXPECT_FLOAT_EQ(screws[4]->find("location")->v[0] * 1000.0f, x0 + bw / 3.0f);
    EXPECT_FLOAT_EQ(screws[5]->find("location")->v[0] * 1000.0f, x0 + 2.0f * bw / 3.0f);
    // Screw 6 lies on the bottom edge: top 0.1 x 200 = 20 plus height 0.5 x 200 = 100.
    EXPECT_FLOAT_EQ(screws[6]->find("location")->v[1] * 200.0f, 20.0f + 100.0f);
}

TEST(FrontPanelDrawList, PlateInteriorIsDrawnOnlyWhenItsColourHasAlpha)
{
    FFX_Element plate;
    plate.kind = FFX_KIND_PLAQUE2;
    plate.style[2] = 0.5f;
    plate.style[3] = 0.5f;
    plate.style[5] = 0.5f;
    // With zero alpha in the interior colour only the eight frame pieces remain; alpha 128 adds
    // three more.
    EXPECT_EQ(draws_of(build(plate), programs::kPlateFrame).size(), 8u);
    plate.colours[1][3] = 128.0f;
    EXPECT_EQ(draws_of(build(plate), programs::kPlateFrame).size(), 11u);
    plate.style[32] = 0.9f;   // style B reads its own colours and frame values
    EXPECT_EQ(draws_of(build(plate), programs::kPlateFrame).size(), 0u);
}

TEST(FrontPanelDrawList, ThePlatesOuterFrameMarginGrowsWithTheDisplayScaleAndTheInnerOnesDoesNot)
{
    FFX_Element plate;
    plate.kind = FFX_KIND_PLAQUE;
    plate.style[0] = 0.2f;
    plate.style[1] = 0.2f;
    plate.style[2] = 0.5f;
    plate.style[3] = 0.5f;
    plate.style[5] = 0.5f;   // outer thickness: margin trunc(0.5 x 13 + 3) = 9 logical pixels
    plate.style[8] = 1.0f;   // inner thickness: margin 16 physical pixels at any scale
    struct Case { float scale; int outer, inner; };
    for (const Case c : { Case { 1.0f, 9, 16 }, Case { 2.0f, 18, 16 }, Case { 2.5f, 18, 16 } })
    {
        // The plate's top-left is at 0.2 x 1000 = 200 and 0.2 x 400 = 80 px; scale 2.5 gives the
        // same outer margin of 18 as scale 2.
        FrontPanelFrame frame { 1000, 400, 0.0f };
        frame.scale = c.scale;
        GlDrawList list;
        build_front_panel({ &plate }, frame, list);
        const auto pieces = draws_of(list, programs::kPlateFrame);
        ASSERT_EQ(pieces.size(), 16u);   // eight border pieces per frame
        // The top-left corner starts one margin above and left of the plate;
        // the top strip is one margin tall.
        EXPECT_EQ(pieces[0]->area.getPosition(), juce::Point<int>(200 - c.outer, 80 - c.outer)) << c.scale;
        EXPECT_EQ(pieces[4]->area.getHeight(), c.outer) << c.scale;
        EXPECT_EQ(pieces[8]->area.getPosition(), juce::Point<int>(200 - c.inner, 80 - c.inner)) << c.scale;
        EXPECT_EQ(pieces[12]->area.getHeight(), c.inner) << c.scale;
    }
}

TEST(FrontPanelDrawList, RectanglesAreMovedInsideTheViewNotCut)
{
    // Moved right by 5 to x 0 and up by 20 to end at the view's bottom, with its size kept.
    EXPECT_EQ(keep_inside({ -5, 190, 20, 30 }, 100, 200), juce::Rectangle<int>(0, 170, 20, 30));
    // A rectangle wider than the view starts at x 0 and takes the view's width.
    EXPECT_EQ(keep_inside({ 10, 10, 500, 20 }, 100, 200), juce::Rectangle<int>(0, 10, 100, 20));
}

TEST(FrontPanelDrawList, AFlickeringBackgroundScalesItsVignetteByFreshRandomFactorsFromTheFramesGenerator)
{
    FFX_Element back;
    back.kind = FFX_KIND_BACK;
    back.style[2] = 0.8f;
    back.style[3] = 0.5f;
    // Seeded alike, same replays the numbers the frame's generator will draw.
    juce::Random random(1234), same(1234);
    auto vignette = [&](bool flickering) {
        GlDrawList list;
        build_front_panel({ &back }, { 1000, 200, 0.0f, flickering, &random }, list);
        const GlDrawItem& item = *draws_of(list, programs::kBackground).at(0);
        return std::make_pair(item.find("rparam3")->v[0], item.find("rparam4")->v[0]);
    };
    // Without flicker the vignette keeps 0.8 from style[2] and a shape of 2.0, and takes nothing
    // from random, so same stays in step.
    EXPECT_EQ(vignette(false), std::make_pair(0.8f, 2.0f));
    for (int frame = 0; frame < 2; ++frame)
    {
        // Each build draws two fresh factors, mix then shape, each mapping to between half and all
        // of its base value; the second frame shows new numbers are drawn on every build.
        const float mix = 0.8f * (0.5f + 0.5f * same.nextFloat());
        const float shape = 2.0f * (0.5f + 0.5f * same.nextFloat());
        EXPECT_EQ(vignette(true), std::make_pair(mix, shape)) << frame;
    }
}
