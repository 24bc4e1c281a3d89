// Unicode character properties needed by the text helpers: the simple
// upper-case mapping and the general category of every code point, in a
// two-stage table (pages of 256 code points, identical pages shared).
#pragma once

#include <cstdint>

namespace fstb
{
namespace txt
{
namespace unicode
{

// General category: major class in the high bits, minor class in the low 3.
enum GenCat : uint8_t
{
    GenCat_LU = (0 << 3) | 0, GenCat_LL, GenCat_LT, GenCat_LM, GenCat_LO,
    GenCat_MN = (1 << 3) | 0, GenCat_MC, GenCat_ME,
    GenCat_ND = (2 << 3) | 0, GenCat_NL, GenCat_NO,
    GenCat_PC = (3 << 3) | 0, GenCat_PD, GenCat_PS, GenCat_PE, GenCat_PI, GenCat_PF, GenCat_PO,
    GenCat_SM = (4 << 3) | 0, GenCat_SC, GenCat_SK, GenCat_SO,
    GenCat_ZS = (5 << 3) | 0, GenCat_ZL, GenCat_ZP,
    GenCat_CC = (6 << 3) | 0, GenCat_CF, GenCat_CS, GenCat_CO, GenCat_CN
};

enum GenCatMaj : int
{
    GenCatMaj_LETTER      = 0,
    GenCatMaj_MARK        = 1,
    GenCatMaj_NUMBER      = 2,
    GenCatMaj_PUNCTUATION = 3,
    GenCatMaj_SYMBOL      = 4,
    GenCatMaj_SEPARATOR   = 5,
    GenCatMaj_OTHER       = 6
};

class CharData
{
public:
    struct Info
    {
        char32_t _upper;  // Simple upper-case mapping, 0 when the character maps to itself
        GenCat _categ;
    };

    static constexpr char32_t MAX_CP = 0x10FFFF;
    static constexpr int PAGE_SIZE_L2 = 8;
    static constexpr int PAGE_SIZE = 1 << PAGE_SIZE_L2;
    static constexpr int NBR_PAGES = (MAX_CP + 1) >> PAGE_SIZE_L2;
    static constexpr uint16_t PAGE_UNIFORM = 0x8000;

    // Code points above U+10FFFF read as unassigned.
    static const Info& get_info(char32_t c)
    {
        if (c > MAX_CP)
        {
            c = 0x10FFFF;  // A non-character: unassigned, no mapping
        }
        const uint16_t page = _index_page_list[c >> PAGE_SIZE_L2];
        if ((page & PAGE_UNIFORM) != 0)
        {
            return _info_unique_list[page & ~PAGE_UNIFORM];
        }
        const uint16_t rec = _index_info_list[page * PAGE_SIZE + (c & (PAGE_SIZE - 1))];
        return _info_unique_list[rec];
    }

    static char32_t to_upper(char32_t c)
    {
        const char32_t u = get_info(c)._upper;
        return (u == 0) ? c : u;
    }

    static GenCat get_categ(char32_t c) { return get_info(c)._categ; }

    static GenCatMaj get_categ_major(char32_t c)
    {
        return static_cast<GenCatMaj>(get_categ(c) >> 3);
    }

    static const uint16_t _index_page_list[NBR_PAGES];
    static const uint16_t _index_info_list[];
    static const Info _info_unique_list[];
};

} // namespace unicode
} // namespace txt
} // namespace fstb
