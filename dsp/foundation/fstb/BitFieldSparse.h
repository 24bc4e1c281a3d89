// Bit field with summary levels: each level above the first has one bit per
// 32-bit word of the level below, set exactly when that word is non-zero, so
// a search for the next set bit skips 32 clear bits per summary bit.
#pragma once

#include <cstdint>
#include <vector>

namespace fstb
{

class BitFieldSparse
{
public:
    static constexpr int NOT_FOUND = -9998;

    // Rebuilds the levels for nbr_elt elements and clears every bit.
    void set_nbr_elt(int nbr_elt);
    int get_nbr_elt() const;

    void set_bit(int index);
    void clear_bit(int index);
    bool get_bit(int index) const;
    void fill();

    // First set bit of level in [start, end), or NOT_FOUND.
    int get_next_bit_set_from_rec(int level, int start, int end) const;
    int find_next_set(int start) const;

private:
    static constexpr int WORD_BITS_L2 = 5;
    static constexpr int WORD_BITS = 1 << WORD_BITS_L2;

    struct Level
    {
        std::vector<uint32_t> _word_arr;
        int _nbr_elt = 0;
    };

    static int scan(const Level& lvl, int start, int end);

    std::vector<Level> _lvl_arr;
};

} // namespace fstb
