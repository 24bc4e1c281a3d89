#include "shapes/ShapeBlockOperation.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>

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
