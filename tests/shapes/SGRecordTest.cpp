/*
 * Checks the generator record itself: the values a new SG holds, the copy constructor, placement
 * beside another generator, the follow curve and the bounded text copy. The copy takes a pointer
 * to its source, copies the parameter block byte for byte and the shapes one by one, and prepares
 * its own morph pairs.
 */
#include "shapes/SG.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using shape_test::points_of;
using shape_test::Pt;
using shape_test::store_polyline;

TEST(SGRecord, NewGeneratorHasTheConstructionValues)
{
    SG sg;
    const SG_PARAM_BLOCK& b = *sg.block;
    ASSERT_EQ(sg.shapes.size(), 1u);
    EXPECT_POINTS_NEAR(points_of(*sg.shapes[0]), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
    EXPECT_EQ(b.SG_MODE, 1);
    EXPECT_EQ(b.SG_SYNC_BAR_IN_SECOND, 4.0);
    EXPECT_TRUE(b.SG_STICK_SECOND_LFO_TO_HOST);
    EXPECT_EQ(b.SG_GRID_X, 16);
    EXPECT_EQ(b.SG_MASTER_GUI_X, -1.0f);
    EXPECT_EQ(b.SG_GUI_SHOWS_AS_FORCED, -1);
    EXPECT_EQ(b.SG_VPG[VORN_VPG_LOCK], -1);
    EXPECT_EQ(b.CONNECTED_TO_PARENT_SG, -1);
    EXPECT_EQ(b.rec_step, 64);
    EXPECT_EQ(b.SG_NAME[0], '\0');
    // Entry i is the default of input i for current-in, current-out and follow-out alike; Rate's
    // 0.81 and Mixer's 0.5 are among the non-zero ones, and each input starts unlinked at -1.
    const float expected[SG_INPUT_COUNT] = {0, 0, 0, 0, 0, 0.81f, 0, 0.5f, 0, 0, 0, 0.1f, 0.5f, 0.2f, 0, 0, 0, 0.5f};
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        EXPECT_EQ(b.SGC_P[i], -1) << i;
        EXPECT_EQ(b.SGC_GUI_CURRENT_IN[i], expected[i]) << i;
        EXPECT_EQ(b.SGC_GUI_CURRENT_OUT[i], expected[i]) << i;
        EXPECT_EQ(b.SGC_GUI_FOLLOW_OUT[i], expected[i]) << i;
    }
    // Linking one input, here Trig to 3, is enough to count as connected.
    EXPECT_FALSE(sg.has_connected_SGC());
    sg.block->SGC_P[SG_INPUT_TRIG] = 3;
    EXPECT_TRUE(sg.has_connected_SGC());
}

TEST(SGRecord, CopyIsDeepAndHasNoChildren)
{
    SG source;
    SG_copy_text(source.block->SG_NAME, "Cutoff");
    source.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 1.0f;
    source.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 0.7f}, {1.0f, 0.7f}})));
    source.Update_Morph();
    // to_delete and a child are set so that the copy shows which of them carry over.
    source.to_delete = true;
    source.add_child(1, 2, 3, -1, 0.5f, true);

    // memcmp over the block means every byte of it, the flag included, must match, while the
    // children list starts empty and the two shapes are new objects with the same points; the
    // two-shape stack gives one morph pair.
    SG copy(&source);
    EXPECT_EQ(std::memcmp(copy.block.get(), source.block.get(), sizeof(SG_PARAM_BLOCK)), 0);
    EXPECT_STREQ(copy.block->SG_NAME, "Cutoff");
    EXPECT_TRUE(copy.to_delete);
    EXPECT_TRUE(copy.children.empty());
    ASSERT_EQ(copy.shapes.size(), 2u);
    EXPECT_NE(copy.shapes[1].get(), source.shapes[1].get());
    EXPECT_POINTS_NEAR(points_of(*copy.shapes[1]), points_of(*source.shapes[1]), 0.0f);
    EXPECT_EQ(copy.morph_start.size(), 1u);

    // Changing the copy's shape leaves the source's 0.7 in place, so the shapes are not shared.
    copy.shapes[1]->segments[0].y1 = 0.1f;
    EXPECT_EQ(source.shapes[1]->segments[0].y1, 0.7f);
}

TEST(SGRecord, CopysMorphCacheShowsItsOwnStack)
{
    SG source;
    source.shapes.clear();
    source.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 0.3f}, {1.0f, 0.3f}})));
    source.Update_Morph();
    bool rebuilt = false;
    // The source's cache is built before copying, yet the copy's mix must still come from the
    // copy's own one-shape stack at 0.3.
    source.Update_SG_LFO_SHAPE_MORPHED(rebuilt);

    SG copy(&source);
    bool copy_rebuilt = false;
    const VORN_SHAPE_Store* mix = copy.Update_SG_LFO_SHAPE_MORPHED(copy_rebuilt);
    EXPECT_POINTS_NEAR(points_of(*mix), (std::vector<Pt>{{0.0f, 0.3f}, {1.0f, 0.3f}}), 0.0f);
}

TEST(SGRecord, PlacementBesideAnotherElement)
{
    struct Case
    {
        int placement;
        float x, y, w, h;   // the other element
        float proportion;
        float expected_x, expected_w;
    };
    // Width is the other's height over the proportion, 0.5 / 10 = 0.05, for most placements:
    // placement 0 puts x at 0.3 − 0.05 = 0.25, clamped to 0 when the other stands at 0, and
    // placement 3 puts it at 0.2 + 0.1 = 0.3, just right of the other.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0.1f, 0.5f, 10.0f, 0.0f, 0.05f},
        {0, 0.3f, 0.0f, 0.1f, 0.5f, 10.0f, 0.25f, 0.05f},
        {1, 0.3f, 0.0f, 0.1f, 0.5f, 10.0f, 0.2f, 0.05f},
        {2, 0.12f, 0.0f, 0.1f, 0.5f, 10.0f, 0.0f, 0.05f},
        {3, 0.2f, 0.0f, 0.1f, 0.5f, 10.0f, 0.3f, 0.05f},
        {5, 0.2f, 0.0f, 0.1f, 0.5f, 10.0f, 0.4f, 0.05f},
        {10, 0.9f, 0.0f, 0.1f, 0.5f, 10.0f, 1.35f, 0.05f},   // right-hand placements are not clamped
        {11, 0.2f, 0.0f, 0.1f, 0.5f, 10.0f, 0.2f, 0.1f},
        {-1, 0.2f, 0.0f, 0.1f, 0.5f, 10.0f, 0.2f, 0.1f},
    };
    for (const Case& c : cases)
    {
        SG other;
        other.block->SG_GUI_X = c.x;
        other.block->SG_GUI_Y = c.y;
        other.block->SG_GUI_W = c.w;
        other.block->SG_GUI_H = c.h;
        SG sg;
        sg.set_position_from_other_SG(&other, c.placement, c.proportion);
        EXPECT_NEAR(sg.block->SG_GUI_X, c.expected_x, 1e-6f) << c.placement;
        EXPECT_NEAR(sg.block->SG_GUI_W, c.expected_w, 1e-6f) << c.placement;
        // Height copies the other element in every case.
        EXPECT_EQ(sg.block->SG_GUI_H, c.h);
    }
}

TEST(SGRecord, FollowCurveIsACopyOfTheFirstShapeOrTheDefault)
{
    SG::ShapeList empty;
    const std::vector<Pt> straight{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // Both an empty list and no list give the straight default curve.
    EXPECT_POINTS_NEAR(points_of(*SG::get_Current_Follow_Curve(&empty)), straight, 0.0f);
    EXPECT_POINTS_NEAR(points_of(*SG::get_Current_Follow_Curve(nullptr)), straight, 0.0f);
    SG sg;
    auto curve = SG::get_Current_Follow_Curve(&sg.shapes);
    // With shapes present the curve is a new object, not the stack's first shape.
    EXPECT_NE(curve.get(), sg.shapes[0].get());
}

TEST(SGRecord, TextIsCutAtACharacterBoundaryAndTerminated)
{
    char field[kSGTextSize];
    // 126 ASCII bytes then a two-byte character: it would end at byte 128.
    const std::string text = std::string(126, 'a') + "\xC3\xA9" + "tail";
    // The two-byte character would need bytes up to 128, so it is dropped whole rather than split,
    // leaving only the 126 ASCII bytes.
    SG_copy_text(field, text.c_str());
    EXPECT_EQ(std::string(field), std::string(126, 'a'));
    // A null source gives an empty, terminated field.
    SG_copy_text(field, nullptr);
    EXPECT_STREQ(field, "");
    // A 200-byte source is cut to 127 characters and terminated.
    SG_copy_text(field, std::string(200, 'b').c_str());
    EXPECT_EQ(std::strlen(field), 127u);
}
