/*
 * Keeps a multi-level bit field in which level 0 holds the bits and each higher level holds one
 * summary bit per word below. set_bit and clear_bit climb only while a word's zero or non-zero
 * state changes, which keeps every summary exact. The search relies on that to jump over empty
 * words.
 */
#include "fstb/BitFieldSparse.h"

#include <algorithm>

namespace fstb
{

void BitFieldSparse::set_nbr_elt(int nbr_elt)
{
    int nbr_bits = 0;
    for (unsigned int x = (nbr_elt > 1) ? unsigned(nbr_elt - 1) : 0u; x != 0; x >>= 1)
    {
        ++nbr_bits;
    }
    // Each level covers 5 index bits, so the top level has at most 32 elements, which is one word.
    // Example: 1000 elements need 10 bits, giving 2 levels of 1000 and 32 elements.
    const int nbr_levels = std::max(1, (nbr_bits + WORD_BITS_L2 - 1) / WORD_BITS_L2);

    _lvl_arr.assign(nbr_levels, Level());
    int nbr_elt_lvl = std::max(nbr_elt, 0);
    for (Level& lvl : _lvl_arr)
    {
        const int nbr_words = (nbr_elt_lvl + WORD_BITS - 1) >> WORD_BITS_L2;
        lvl._nbr_elt = nbr_elt_lvl;
        lvl._word_arr.assign(nbr_words, 0u);
        nbr_elt_lvl = nbr_words;
    }
}

int BitFieldSparse::get_nbr_elt() const
{
    return _lvl_arr.empty() ? 0 : _lvl_arr.front()._nbr_elt;
}

// index must lie in [0, get_nbr_elt()); no level checks it.
void BitFieldSparse::set_bit(int index)
{
    for (Level& lvl : _lvl_arr)
    {
        uint32_t& word = lvl._word_arr[index >> WORD_BITS_L2];
        const bool was_zero = (word == 0);
        word |= uint32_t(1) << (index & (WORD_BITS - 1));
        // A word that was already non-zero has its summary bit set, so the climb stops.
        if (!was_zero)
        {
            break;
        }
        index >>= WORD_BITS_L2;
    }
}

void BitFieldSparse::clear_bit(int index)
{
    for (Level& lvl : _lvl_arr)
    {
        uint32_t& word = lvl._word_arr[index >> WORD_BITS_L2];
        word &= ~(uint32_t(1) << (index & (WORD_BITS - 1)));
        // The summary bit above is cleared only when this word has become empty.
        if (word != 0)
        {
            break;
        }
        index >>= WORD_BITS_L2;
    }
}

bool BitFieldSparse::get_bit(int index) const
{
    const uint32_t word = _lvl_arr.front()._word_arr[index >> WORD_BITS_L2];
    return ((word >> (index & (WORD_BITS - 1))) & 1u) != 0;
}

void BitFieldSparse::fill()
{
    for (Level& lvl : _lvl_arr)
    {
        const int nbr_full = lvl._nbr_elt >> WORD_BITS_L2;
        const int rem = lvl._nbr_elt & (WORD_BITS - 1);
        // Only the first _nbr_elt bits of each level are set, so every summary bit matches a
        // non-zero word.
        std::fill(lvl._word_arr.begin(), lvl._word_arr.begin() + nbr_full, ~uint32_t(0));
        if (rem > 0)
        {
            lvl._word_arr[nbr_full] = (uint32_t(1) << rem) - 1;
        }
    }
}

int BitFieldSparse::get_next_bit_set_from_rec(int level, int start, int end) const
{
    if (start >= end)
    {
        return NOT_FOUND;
    }
    const Level& lvl = _lvl_arr[level];
    const int word_beg = start >> WORD_BITS_L2;
    const int word_last = (end - 1) >> WORD_BITS_L2;
    const bool top_flag = (level + 1 == int(_lvl_arr.size()));
    // On the top level, which is one word, or within a single word, a direct scan is enough.
    if (top_flag || word_beg == word_last)
    {
        return scan(lvl, start, end);
    }

    const int next_word_start = (word_beg + 1) << WORD_BITS_L2;
    const int found = scan(lvl, start, next_word_start);
    if (found != NOT_FOUND)
    {
        return found;
    }

    // The level above tells which of the remaining words is non-zero.
    const int word_idx = get_next_bit_set_from_rec(
        level + 1, word_beg + 1, (end + WORD_BITS - 1) >> WORD_BITS_L2);
    if (word_idx == NOT_FOUND)
    {
        return NOT_FOUND;
    }
    const int word_start = word_idx << WORD_BITS_L2;
    // The word found may hold bits only at or past end; scan then returns NOT_FOUND, which is
    // right, because later words lie past end as well.
    return scan(lvl, word_start, std::min(end, word_start + WORD_BITS));
}

int BitFieldSparse::find_next_set(int start) const
{
    // A start at or past the element count returns NOT_FOUND at once.
    return get_next_bit_set_from_rec(0, start, get_nbr_elt());
}

int BitFieldSparse::scan(const Level& lvl, int start, int end)
{
    int pos = start;
    while (pos < end)
    {
        const int word_idx = pos >> WORD_BITS_L2;
        const int bit = pos & (WORD_BITS - 1);
        const uint32_t word = lvl._word_arr[word_idx] >> bit;
        if (word != 0)
        {
            const int found = pos + __builtin_ctz(word);
            // Bits below pos were shifted out; a first hit at or beyond end means no bit is set in
            // the range.
            return (found < end) ? found : NOT_FOUND;
        }
        pos = (word_idx + 1) << WORD_BITS_L2;
    }
    return NOT_FOUND;
}

} // namespace fstb
