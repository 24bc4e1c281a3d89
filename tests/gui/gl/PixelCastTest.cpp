/*
 * Checks the float-to-pixel casts: in range they truncate, floor and round halves to even (2.5 to
 * 2, 3.5 to 4, -2.5 to -2), values beyond kPixelLimit or infinite clamp to plus or minus that
 * limit, and NaN gives 0.
 */
#include "gui/gl/PixelCast.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PixelCast, PositionsBeyondTheLimitOrNaNBecomeValidInts)
{
    const float huge = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int limit = static_cast<int>(kPixelLimit);
    struct Case { float v; int trunc, floor, round; };
    const Case cases[] = {
        { 2.5f, 2, 2, 2 },    { 3.5f, 3, 3, 4 },   { -2.5f, -2, -3, -2 },  { -0.7f, 0, -1, -1 },
        { huge, limit, limit, limit },  { -huge, -limit, -limit, -limit },
        { inf, limit, limit, limit },   { -inf, -limit, -limit, -limit },  { nan, 0, 0, 0 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(pixel_trunc(c.v), c.trunc) << c.v;
        EXPECT_EQ(pixel_floor(c.v), c.floor) << c.v;
        EXPECT_EQ(pixel_round(c.v), c.round) << c.v;
    }
}
