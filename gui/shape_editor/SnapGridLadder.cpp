/*
 * Steps the snap grid's count down or up the ladder, wrapping from 2 to 64 and from 64 to 2; a
 * fine step moves the count by one instead.
 */
#include "gui/shape_editor/SnapGridLadder.h"

#include <array>

namespace
{
constexpr std::array<int, 11> kLadder{ 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64 };
}

namespace SnapGridLadder
{
int down(int count, bool fine)
{
    if (count < 3)
        return kLadder.back();
    if (fine)
        return count - 1;
    // Gives the largest rung below the count: 13 gives 12, and 12 gives 8.
    for (auto it = kLadder.rbegin(); it != kLadder.rend(); ++it)
        if (*it < count)
            return *it;
    return kLadder.front();
}

int up(int count, bool fine)
{
    if (count > 63)
        return kLadder.front();
    if (fine)
        return count + 1;
    if (count < 3)
        return kLadder[1];
    for (const int step : kLadder)
        if (step > count)
            return step;
    return kLadder.back();
}
}
