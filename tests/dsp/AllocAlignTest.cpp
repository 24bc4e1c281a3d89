/*
 * Checks that AllocAlign hands out 16-byte aligned blocks of every size from 1 to 99 bytes and
 * throws std::bad_alloc for a size it cannot meet. It also checks that SingleObj builds one
 * aligned object from constructor arguments and destroys it when it goes out of scope. Tracked
 * counts its live instances in a static counter, so construction and destruction can both be seen.
 */
#include "fstb/AllocAlign.h"
#include "fstb/SingleObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace
{

struct Tracked
{
    // Raised by the constructor and lowered by the destructor, so it counts the live Tracked
    // objects.
    static int _alive;
    float _lanes[4] = { 1, 2, 3, 4 };
    explicit Tracked(float x = 1) { _lanes[0] = x; ++_alive; }
    ~Tracked() { --_alive; }
};
int Tracked::_alive = 0;

} // namespace

TEST(AllocAlign, ReturnsSixteenByteAlignedBlocksOfEverySize)
{
    fstb::AllocAlign<char, 16> alloc;
    std::vector<char*> blocks;
    for (std::size_t n = 1; n < 100; ++n)
    {
        char* p = alloc.allocate(n);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
        std::fill(p, p + n, char(n));  // the whole block is usable (checked by ASan)
        blocks.push_back(p);
    }
    for (char* p : blocks)
    {
        alloc.deallocate(p, 0);
    }
}

TEST(AllocAlign, RaisesBadAllocForImpossibleSizes)
{
    fstb::AllocAlign<double, 16> alloc;
    // max / 4 doubles need about twice the range of size_t in bytes, so the request can never be
    // met.
    EXPECT_THROW(alloc.allocate(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
}

TEST(SingleObj, ConstructsOneAlignedObjectAndDestroysIt)
{
    {
        // The argument is forwarded to Tracked's constructor, which stores 5 in the first lane and
        // leaves the other lanes at their defaults.
        fstb::SingleObj<Tracked> obj(5.0f);
        EXPECT_EQ(Tracked::_alive, 1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(obj.get()) % 16, 0u);
        EXPECT_EQ(obj->_lanes[0], 5.0f);
        EXPECT_EQ((*obj)._lanes[3], 4.0f);
    }
    // Leaving the scope must have run the destructor exactly once.
    EXPECT_EQ(Tracked::_alive, 0);
}
