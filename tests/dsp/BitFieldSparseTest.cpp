/*
 * Compares fstb::BitFieldSparse with a plain std::vector<bool> under random sets and clears driven
 * by RndMinStd. Both the next-set search and the level-addressed range search are checked. Each
 * size sits at or one past a multiple of 32, so searches cross word ends. Further tests check that
 * a second-level bit turns on and off with the 32-bit word below it, that fill sets exactly the
 * element count, and that sizes 0 and 1 work.
 */
#include "fstb/BitFieldSparse.h"
#include "fstb/Approx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Linear reference search. It returns NOT_FOUND when no bit is set at or after start, including
// when start equals the size.
int find_next_plain(const std::vector<bool>& bits, int start)
{
    for (int i = start; i < int(bits.size()); ++i)
    {
        if (bits[i])
        {
            return i;
        }
    }
    return fstb::BitFieldSparse::NOT_FOUND;
}

} // namespace

TEST(BitFieldSparse, AgreesWithAPlainBitVectorUnderRandomSetsAndClears)
{
    fstb::RndMinStd rnd;
    for (int n : { 1, 32, 33, 1024, 1025, 32768 })
    {
        fstb::BitFieldSparse field;
        field.set_nbr_elt(n);
        std::vector<bool> plain(n, false);
        // Few set bits so that searches cross long runs of zero words.
        for (int step = 0; step < 400; ++step)
        {
            // Sets two bits for every one it clears on average (clear when gen() % 3 == 0).
            const int idx = int(rnd.gen() % unsigned(n));
            if (rnd.gen() % 3 == 0)
            {
                field.clear_bit(idx);
                plain[idx] = false;
            }
            else
            {
                field.set_bit(idx);
                plain[idx] = true;
            }
            const int start = int(rnd.gen() % unsigned(n));
            ASSERT_EQ(field.find_next_set(start), find_next_plain(plain, start)) << "n " << n << " start " << start;
            // end is drawn from [start, n], so the range search is also checked on empty ranges.
            const int end = start + int(rnd.gen() % unsigned(n - start + 1));
            const int expected = find_next_plain(plain, start);
            // The range [start, end) is half open: a set bit found at end or later must give
            // NOT_FOUND.
            ASSERT_EQ(field.get_next_bit_set_from_rec(0, start, end),
                      (expected >= 0 && expected < end) ? expected : fstb::BitFieldSparse::NOT_FOUND)
                << "n " << n << " [" << start << ", " << end << ")";
        }
        // Walking every set bit visits exactly those of the plain vector.
        int count = 0;
        // Each step searches from one past the last hit, so every set bit is visited once, in
        // increasing order.
        for (int i = field.find_next_set(0); i >= 0; i = field.find_next_set(i + 1))
        {
            ASSERT_TRUE(plain[i]);
            ++count;
        }
        EXPECT_EQ(count, int(std::count(plain.begin(), plain.end(), true)));
    }
}

TEST(BitFieldSparse, SummaryBitFollowsTheWordBelow)
{
    fstb::BitFieldSparse field;
    // 33 elements span two 32-bit words, and bit 32 is the first bit of the second word.
    field.set_nbr_elt(33);
    field.set_bit(32);
    EXPECT_EQ(field.find_next_set(0), 32);
    // At level 1 the range [0, 2) covers both words and reports word 1 as the one holding a set
    // bit.
    EXPECT_EQ(field.get_next_bit_set_from_rec(1, 0, 2), 1);
    field.clear_bit(32);
    // Clearing the only bit in word 1 must also clear that word's level-1 bit.
    EXPECT_EQ(field.get_next_bit_set_from_rec(1, 0, 2), fstb::BitFieldSparse::NOT_FOUND);
    EXPECT_EQ(field.find_next_set(0), fstb::BitFieldSparse::NOT_FOUND);
}

TEST(BitFieldSparse, FillSetsEveryElementAndNothingBeyond)
{
    fstb::BitFieldSparse field;
    field.set_nbr_elt(1025);
    field.fill();
    int count = 0;
    for (int i = field.find_next_set(0); i >= 0; i = field.find_next_set(i + 1))
    {
        ++count;
    }
    // Exactly 1025: fill must not set the unused bits past element 1024 in the last word.
    EXPECT_EQ(count, 1025);
    // Setting the size again clears every bit.
    field.set_nbr_elt(1025);
    EXPECT_EQ(field.find_next_set(0), fstb::BitFieldSparse::NOT_FOUND);
}

TEST(BitFieldSparse, TinyFieldsWork)
{
    fstb::BitFieldSparse empty;
    empty.set_nbr_elt(0);
    EXPECT_EQ(empty.find_next_set(0), fstb::BitFieldSparse::NOT_FOUND);

    fstb::BitFieldSparse one;
    one.set_nbr_elt(1);
    EXPECT_EQ(one.find_next_set(0), fstb::BitFieldSparse::NOT_FOUND);
    one.set_bit(0);
    EXPECT_EQ(one.find_next_set(0), 0);
    // A start equal to the size must return NOT_FOUND.
    EXPECT_EQ(one.find_next_set(1), fstb::BitFieldSparse::NOT_FOUND);
}
