#include "shapes/ShapeBlockOperation.h"

#include "shapes/ShapeTestHelpers.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <gtest/gtest.h>

#include <cmath>

using shape_test::polyline;

TEST(ShapeBlockOperation, ABlockThatHoldsNoSegmentKeepsNoCopies)
{
    const fast_Bezier table;
    ShapeBlockOperation block;
    EXPECT_FALSE(block.begin(VORN_SHAPE(), ShapeBlockOperation::kMove, 0.25f, 0.5f, table));
    EXPECT_FALSE(block.ready());
    EXPECT_FALSE(block.begin(*polyline({ { 0.0f, 0.0f }, { 1.0f, 1.0f } }), ShapeBlockOperation::kCopy, 0.5f, 0.5f,
                             table));
    EXPECT_EQ(block.Block_Base, nullptr);
}

// The copies left of the block keep its period: the one cut by the shape's
// start holds the block's right part.
TEST(ShapeBlockOperation, RepeatLeftEndsWithTheBlocksRightPartAtTheStart)
{
    const fast_Bezier table;
    const auto ramp = polyline({ { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    ShapeBlockOperation block;
    ASSERT_TRUE(block.begin(*ramp, ShapeBlockOperation::kRepeatLeft, 0.3f, 0.5f, table));
    VORN_SHAPE target(*ramp);
    block.repeat_left_to(target, 0.0f, table);
    EXPECT_NEAR(target.get_value_at_X_Position(0.05f, table), 0.45f, 1e-5f);
    EXPECT_NEAR(target.get_value_at_X_Position(0.2f, table), 0.4f, 1e-5f);
    EXPECT_NEAR(target.get_value_at_X_Position(0.4f, table), 0.4f, 1e-5f);
    EXPECT_NEAR(target.get_value_at_X_Position(0.7f, table), 0.7f, 1e-5f);
}

// A block one float step wide would take millions of copies to reach the
// shape's end: the copies stop where a shape document's segments run out,
// the shape stays as it was past them, and a drag's result still fits.
TEST(ShapeBlockOperation, RepeatOfTheNarrowestBlockStopsWhereADocumentsSegmentsRunOut)
{
    const fast_Bezier table;
    const auto ramp = polyline({ { 0.0f, 0.0f }, { 1.0f, 1.0f } });
    const float lo = 0.5f, hi = std::nextafter(0.5f, 1.0f);
    struct Case
    {
        ShapeBlockOperation::Op op;
        float lo, hi, edge, untouched;
        bool cut;
    };
    const Case cases[] = {
        { ShapeBlockOperation::kRepeatRight, lo, hi, 1.0f, 0.99f, true },
        { ShapeBlockOperation::kRepeatLeft, lo, hi, 0.0f, 0.01f, true },
        { ShapeBlockOperation::kRepeatRight, 0.5f, 0.50001f, 1.0f, 0.99f, true },
        { ShapeBlockOperation::kRepeatRight, 0.25f, 0.5f, 1.0f, 0.99f, false },
        { ShapeBlockOperation::kRepeatLeft, 0.5f, 0.75f, 0.0f, 0.01f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " from " << c.lo << " to " << c.hi);
        ShapeBlockOperation block;
        ASSERT_TRUE(block.begin(*ramp, c.op, c.lo, c.hi, table));
        EXPECT_LE(block.Block_Stamp->count(), VORN_SHAPE_Store::kMaxSegments);
        EXPECT_EQ(block.repeat_reach() != c.edge, c.cut);
        VORN_SHAPE target(*ramp);
        if (c.op == ShapeBlockOperation::kRepeatRight)
            block.repeat_right_to(target, c.edge, table);
        else
            block.repeat_left_to(target, c.edge, table);
        EXPECT_LE(target.count(), VORN_SHAPE_Store::kMaxSegments);
        if (c.cut)
            EXPECT_NEAR(target.get_value_at_X_Position(c.untouched, table), c.untouched, 1e-5f);
        else
            EXPECT_GT(std::abs(target.get_value_at_X_Position(c.untouched, table) - c.untouched), 0.1f);
    }
}
