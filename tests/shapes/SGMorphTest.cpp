/*
 * Checks how a generator turns its stack of shapes and a morph position into one mixed shape.
 * Update_Morph prepares a matched pair of shapes for each neighbouring pair in the stack
 * (morph_start and morph_end), get_Morph_Mix blends one pair at a fraction in a given mode, and
 * get_Current_Morph_Mix picks the pair and fraction from the Morph follow-out value.
 * Update_SG_LFO_SHAPE_MORPHED keeps a cached mix that it rebuilds only when its inputs change.
 * Create_Morph_Extra_Point gives a shorter shape the segment count of a longer one so that a pair
 * can be blended point by point.
 */
#include "shapes/SG.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using shape_test::points_of;
using shape_test::Pt;
using shape_test::store_polyline;

namespace
{

// A generator whose stack holds flat shapes at the given heights.
class MorphStack : public ::testing::Test
{
protected:
    // Each shape is a flat line from x 0 to 1 at one height, so the first segment's y1 of any mix
    // is the blended height itself; Update_Morph runs last so the prepared pairs match the new
    // stack.
    void set_stack(std::initializer_list<float> heights)
    {
        sg.shapes.clear();
        for (float y : heights)
            sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, y}, {1.0f, y}})));
        sg.Update_Morph();
    }

    // The position goes into the follow-out value, which get_Current_Morph_Mix reads, and at(0)
    // makes an empty mix fail the test instead of reading past the end.
    float mix_height(float p, int mode)
    {
        sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = p;
        sg.block->SG_SHAPE_MORPH_MODE = mode;
        return sg.get_Current_Morph_Mix()->segments.at(0).y1;
    }

    SG sg;
};

}   // namespace

// The one rule the engine, the shape editor and its previews share.
TEST(SG, NearestShapeIsTheShapeAtTheMorphPositionAndTheLaterAtATie)
{
    // The cases fit rounding p × (count − 1) to the nearest index, with halves going up and
    // results clamped to the stack: 0.25 of 3 is 0.5, a tie, so shape 1, while 0.16 of 4 is 0.48,
    // so shape 0. An empty stack and NaN both give 0.
    struct Case { float p; int count; int index; };
    const Case cases[] = {
        { 0.25f, 3, 1 }, { 0.2f, 3, 0 },  { 0.74f, 3, 1 }, { 0.75f, 3, 2 },  { 1.0f, 3, 2 },  { 1.5f, 3, 2 },
        { 0.0f, 3, 0 },  { -0.1f, 3, 0 }, { 0.9f, 1, 0 },  { 0.5f, 0, 0 },   { 0.5f, 2, 1 },  { 0.49f, 2, 0 },
        { 0.16f, 4, 0 }, { 0.17f, 4, 1 }, { 1.0f, 4, 3 },  { std::nanf(""), 3, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SG::nearest_shape(c.p, c.count), c.index) << c.p << " of " << c.count;

    // The new generator already holds its default shape, so after two pushes the stack has three
    // and 0.25 lands on the tie at shape 1; current_shape reads the current-in Morph value, not
    // the follow-out one.
    SG sg;
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>());
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>());
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.25f;
    EXPECT_EQ(sg.current_shape(), 1);
}

// Construction leaves one straight diagonal shape, an exact mix of it, morph mode 1 and the Rate
// and Mixer follow-out defaults.
TEST(SG, NewGeneratorHoldsTheDefaultShapeAndItsMix)
{
    SG sg;
    ASSERT_EQ(sg.shapes.size(), 1u);
    ASSERT_TRUE(sg.morphed);
    EXPECT_POINTS_NEAR(points_of(*sg.morphed), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
    EXPECT_EQ(sg.block->SG_SHAPE_MORPH_MODE, 1);
    EXPECT_EQ(sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_RATE], 0.81f);
    EXPECT_EQ(sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MIXER], 0.5f);
    EXPECT_FALSE(sg.block->morph_rebuilt);
}

// With three flat shapes, a position p covers pair (0, 1) below 0.5 and pair (1, 2) above it, at
// fraction p × 2 minus the pair index; mode 0 snaps, mode 1 eases and mode 2 blends linearly.
TEST_F(MorphStack, ModeTable)
{
    struct Case
    {
        std::initializer_list<float> stack;
        float p;
        int mode;
        float height;
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.49f, 0, 0.0f},          // snaps to the nearest shape
        {{0.0f, 1.0f}, 0.5f, 0, 1.0f},
        {{0.0f, 0.4f, 1.0f}, 0.75f, 2, 0.7f},    // linear blend of shapes 1 and 2 at t = 0.5
        {{0.0f, 0.4f, 1.0f}, 0.25f, 2, 0.2f},
        {{0.0f, 0.4f, 1.0f}, 0.5f, 1, 0.4f},     // grid points copy in every mode
        {{0.0f, 0.4f, 1.0f}, 0.5f, 2, 0.4f},
        {{0.0f, 0.4f, 1.0f}, 1.0f, 1, 1.0f},
        {{0.0f, 1.0f}, 0.25f, 1, 0.10394f},      // eased
        {{0.0f, 1.0f}, 0.75f, 1, 0.89606f},
        {{0.0f, 1.0f}, 0.5f, 1, 0.5f},
        {{0.3f}, 0.8f, 2, 0.3f},                  // a stack of one is that shape
        {{0.0f, 1.0f}, -0.5f, 2, 0.0f},          // positions beyond the ends read the end shapes
        {{0.0f, 1.0f}, 1.5f, 2, 1.0f},
        {{0.0f, 1.0f}, std::numeric_limits<float>::quiet_NaN(), 2, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Rebuilding the stack on each round keeps one case's pairs from carrying into the next.
        set_stack(c.stack);
        EXPECT_NEAR(mix_height(c.p, c.mode), c.height, 0.00001f)
            << c.stack.size() << " shapes, p " << c.p << ", mode " << c.mode;
    }
}

// Clearing the stack and preparing again still gives a mix, the straight diagonal, rather than
// nothing.
TEST_F(MorphStack, EmptyStackGivesTheStraightDefaultShape)
{
    sg.shapes.clear();
    sg.Update_Morph();
    EXPECT_POINTS_NEAR(points_of(*sg.get_Current_Morph_Mix()), (std::vector<Pt>{{0.0f, 0.0f}, {1.0f, 1.0f}}), 0.0f);
}

// A null entry at index 1 makes the stack {0.2, empty, 0.8}; at 0.5 the position sits exactly on
// that entry, which copies as a shape with no segments, and at 0.3 the mix lies between shape 0
// and the empty place yet keeps one segment.
TEST_F(MorphStack, AnEmptyPlaceInTheStackReadsAsAnEmptyShape)
{
    set_stack({0.2f, 0.8f});
    sg.shapes.insert(sg.shapes.begin() + 1, nullptr);
    sg.Update_Morph();
    sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 0.5f;
    EXPECT_TRUE(sg.get_Current_Morph_Mix()->segments.empty());
    sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 0.3f;
    EXPECT_EQ(sg.get_Current_Morph_Mix()->segments.size(), 1u);
}

// The bent shape carries its handle at (0, 1) and the straight polyline at (0.5, 0.5), so the
// linear blend at t = 0.5 has to average the handles and the ST and SP values too, not only the
// end points.
TEST_F(MorphStack, BlendingFollowsTheHandlePoints)
{
    sg.shapes.clear();
    VORN_SHAPE_Store bent;
    bent.push_segment({0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
    bent.ST = 0.2f;
    VORN_SHAPE_Store straight = store_polyline({{0.0f, 0.0f}, {1.0f, 1.0f}});
    straight.SP = 3.0f;
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(bent));
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(straight));
    sg.Update_Morph();
    // The pair indices, the fraction and the mode are passed directly here instead of being taken
    // from the Morph input.
    auto mix = sg.get_Morph_Mix(0, 1, 0.5f, 2);
    ASSERT_EQ(mix->segments.size(), 1u);
    EXPECT_FLOAT_EQ(mix->segments[0].c, 0.25f);   // handles (0, 1) and (0.5, 0.5) meet halfway
    EXPECT_FLOAT_EQ(mix->segments[0].d, 0.75f);
    EXPECT_FLOAT_EQ(mix->ST, 0.1f);
    EXPECT_FLOAT_EQ(mix->SP, 2.0f);
    EXPECT_FALSE(mix->LI);
}

// A pair that was never prepared gives its lower shape unchanged, here shape 1 at 0.9, whatever
// the fraction.
TEST_F(MorphStack, UnpreparedPairsFallBackToTheLowerShape)
{
    set_stack({0.1f, 0.9f});
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 0.5f}, {1.0f, 0.5f}})));
    // No Update_Morph: the pair (1, 2) does not exist yet.
    EXPECT_EQ(sg.get_Morph_Mix(1, 2, 0.5f, 2)->segments.at(0).y1, 0.9f);
    // Indices past the stack give a shape whose first point is at height 0.
    EXPECT_EQ(sg.get_Morph_Mix(7, 8, 0.5f, 2)->segments.at(0).y1, 0.0f);
}

// The longer shape shares only its end points with the shorter one, so the three extra points all
// collapse onto the shorter shape's start, giving three zero-length segments before its one real
// segment.
TEST(SGResegmenting, OneSegmentAgainstFourSharingOnlyTheEnds)
{
    const VORN_SHAPE_Store shorter = store_polyline({{0.0f, 0.2f}, {1.0f, 0.8f}});
    const VORN_SHAPE_Store longer =
        store_polyline({{0.0f, 0.2f}, {0.25f, 0.9f}, {0.5f, 0.1f}, {0.75f, 0.9f}, {1.0f, 0.8f}});
    auto result = SG::Create_Morph_Extra_Point(shorter, longer);
    EXPECT_POINTS_NEAR(points_of(*result),
                       (std::vector<Pt>{{0.0f, 0.2f}, {0.0f, 0.2f}, {0.0f, 0.2f}, {0.0f, 0.2f}, {1.0f, 0.8f}}), 0.0f);
    EXPECT_FALSE(result->LI);
}

// The shared point (0.5, 1) lines up in both, so each of the shorter shape's two segments is
// preceded by one zero-length segment, filling the longer shape's four.
TEST(SGResegmenting, SharedPointsLineUp)
{
    VORN_SHAPE_Store shorter = store_polyline({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    shorter.segments[1].c = 0.2f;
    const VORN_SHAPE_Store longer =
        store_polyline({{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}});
    auto result = SG::Create_Morph_Extra_Point(shorter, longer);
    EXPECT_POINTS_NEAR(points_of(*result),
                       (std::vector<Pt>{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}), 0.0f);
    EXPECT_EQ(result->segments[3].c, 0.2f);   // the shorter shape's own segments keep their controls
    EXPECT_EQ(result->segments[2].c, 0.5f);
}

// Whatever the alignment, every point of the result must be a point of the shorter shape and must
// never run backwards along it.
TEST(SGResegmenting, EveryPointOfTheResultIsAPointOfTheShorterShapeInOrder)
{
    // Shared points out of order push the evening-out to its limits.
    const VORN_SHAPE_Store shorter = store_polyline({{0.0f, 0.0f}, {0.2f, 0.5f}, {0.4f, 0.1f}, {1.0f, 1.0f}});
    const VORN_SHAPE_Store longer = store_polyline({{0.0f, 0.0f}, {0.4f, 0.1f}, {0.41f, 0.3f}, {0.42f, 0.3f},
                                                    {0.43f, 0.3f}, {0.44f, 0.3f}, {0.2f, 0.5f}, {1.0f, 1.0f}});
    auto result = SG::Create_Morph_Extra_Point(shorter, longer);
    ASSERT_EQ(result->segments.size(), longer.segments.size());
    const auto own = points_of(shorter);
    size_t k = 0;
    for (const Pt& p : points_of(*result))
    {
        // k is never reset, so each result point must match an own point at or after the previous
        // match; a repeated point matches the same k again.
        while (k < own.size() && (own[k].x != p.x || own[k].y != p.y))
            ++k;
        ASSERT_LT(k, own.size()) << "point (" << p.x << ", " << p.y << ") out of order";
    }
}

// Three shapes give two pairs; the middle shape has three segments, so both of its pairs are
// padded to three, and Update_Morph marks the cache dirty.
TEST_F(MorphStack, PairsMatchSegmentCounts)
{
    sg.shapes.clear();
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 0.0f}, {1.0f, 1.0f}})));
    sg.shapes.push_back(
        std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 0.0f}, {0.3f, 0.7f}, {0.6f, 0.2f}, {1.0f, 1.0f}})));
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, 1.0f}, {1.0f, 0.0f}})));
    sg.Update_Morph();
    ASSERT_EQ(sg.morph_start.size(), 2u);
    ASSERT_EQ(sg.morph_end.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(sg.morph_start[i]->segments.size(), 3u);
        EXPECT_EQ(sg.morph_end[i]->segments.size(), 3u);
    }
    EXPECT_TRUE(sg.morph_dirty);
}

// The cache key covers the Morph value, compared exactly, and the stack size: the same value
// returns the same object without a rebuild, a change of about 1e-7 rebuilds, and popping a shape
// rebuilds even before Update_Morph runs.
TEST_F(MorphStack, CacheIsRebuiltOnlyWhenItsKeyChanges)
{
    set_stack({0.0f, 1.0f});
    sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 0.3f;
    bool rebuilt = false;
    // The first call builds the mix and clears morph_dirty.
    const VORN_SHAPE_Store* first = sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
    EXPECT_TRUE(rebuilt);
    EXPECT_FALSE(sg.morph_dirty);

    rebuilt = false;
    EXPECT_EQ(sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt), first);
    EXPECT_FALSE(rebuilt);

    sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 0.3000001f;
    sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
    EXPECT_TRUE(rebuilt);

    rebuilt = false;
    sg.shapes.pop_back();
    sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
    EXPECT_TRUE(rebuilt);

    rebuilt = false;
    // With only the 0.0 shape left and the pairs prepared again, the mix reads that shape's
    // height.
    sg.Update_Morph();
    EXPECT_EQ(sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt)->segments.at(0).y1, 0.0f);
    EXPECT_TRUE(rebuilt);
}

// A moving Morph input rebuilds the cached mix in the storage it already has,
// and the mix is the one a fresh build gives.
TEST_F(MorphStack, MovingMorphRebuildsTheCachedMixInItsOwnStorage)
{
    // Mode 2 blends linearly; each new position must reuse the cached object and its segment
    // buffer, so a rebuild writes in place without reallocating, while the content still equals a
    // freshly built mix.
    set_stack({ 0.2f, 0.6f, 0.9f });
    sg.block->SG_SHAPE_MORPH_MODE = 2;
    bool rebuilt = false;
    sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = 0.1f;
    const VORN_SHAPE_Store* cache = sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
    const VORN_SHAPE_SEGMENT_Store* storage = cache->segments.data();
    for (float p : { 0.3f, 0.5f, 0.77f, 1.0f, 0.0f, 0.45f })
    {
        sg.block->SGC_GUI_FOLLOW_OUT[SG_INPUT_MORPH] = p;
        rebuilt = false;
        const VORN_SHAPE_Store* mix = sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
        EXPECT_TRUE(rebuilt) << p;
        EXPECT_EQ(mix, cache) << p;
        EXPECT_EQ(mix->segments.data(), storage) << p;
        EXPECT_POINTS_NEAR(points_of(*mix), points_of(*sg.get_Current_Morph_Mix()), 0.0f);
    }
}
