/*
 * Gathers text helpers for parameter descriptors: picking and cutting "\n"-separated labels by
 * UTF-8 character count, filling an index into printf formats, printing through a number display
 * into fixed buffers, and reading numbers by hand so the locale plays no part.
 */
#include "mfx/pi/param/Tools.h"

#include "fstb/snprintf4all.h"
#include "fstb/txt/utf8/fnc.h"
#include "mfx/pi/param/HelperDispNum.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace mfx
{
namespace pi
{
namespace param
{

namespace
{

// Length of a UTF-8 sequence from its lead byte; continuation and invalid bytes count as one
// character.
int utf8_char_len(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
    {
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF)
    {
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4)
    {
        return 4;
    }
    return 1;
}

// Counts characters; when cut_pos is given, it receives the byte length of
// the first max_chars characters.
unsigned long count_chars(const std::string& txt, unsigned long max_chars, std::size_t* cut_pos)
{
    unsigned long nbr = 0;
    std::size_t pos = 0;
    while (pos < txt.size())
    {
        // Without cut_pos, max_chars is ignored and the whole text is counted.
        if (cut_pos != nullptr && nbr == max_chars)
        {
            break;
        }
        pos += utf8_char_len(static_cast<unsigned char>(txt[pos]));
        ++nbr;
    }
    // A sequence cut short by the end of the text steps past its size, hence the min.
    if (cut_pos != nullptr)
    {
        *cut_pos = std::min(pos, txt.size());
    }
    return nbr;
}

bool is_white(char c)
{
    // Space, tab, line feed, vertical tab, form feed or carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading white space and an optional sign, as strtod and strtoll take them.
const char* skip_white_and_sign(const char* txt, bool& neg_flag)
{
    while (is_white(*txt))
    {
        ++txt;
    }
    neg_flag = (*txt == '-');
    if (*txt == '+' || *txt == '-')
    {
        ++txt;
    }
    return txt;
}

} // namespace

std::string Tools::print_name_bestfit(unsigned long max_len, const char* txt)
{
    std::string choice;
    unsigned long choice_len = 0;
    bool has_choice = false;

    const char* beg = txt;
    while (true)
    {
        const char* end = std::strchr(beg, '\n');
        const std::string label = (end != nullptr) ? std::string(beg, end) : std::string(beg);
        if (!label.empty())
        {
            const unsigned long len = count_chars(label, 0, nullptr);
            const bool fits = (len <= max_len);
            const bool choice_fits = (choice_len <= max_len);
            // Takes the first label, then a fitting one longer than the choice, or a shorter one
            // while the choice does not fit; with max_len 5, "Frequency\nFreq\nF" keeps "Freq".
            if (!has_choice || (fits && len > choice_len) || (len < choice_len && !choice_fits))
            {
                choice = label;
                choice_len = len;
                has_choice = true;
            }
        }
        if (end == nullptr)
        {
            break;
        }
        beg = end + 1;
    }

    std::size_t cut = 0;
    // When nothing fits, the shortest label is cut after max_len characters, on a character
    // boundary.
    count_chars(choice, max_len, &cut);
    return choice.substr(0, cut);
}

std::string Tools::get_label(const std::string& txt, int len)
{
    if (len == 0)
    {
        return txt;
    }
    return print_name_bestfit(static_cast<unsigned long>(len), txt.c_str());
}

std::string Tools::complete_name(const char* name, int index)
{
    char buf[TXT_BUF_SIZE];
    // index is passed twelve times so that a format with up to twelve conversions reads real
    // arguments.
    fstb::snprintf4all(buf, sizeof(buf), name,
                       index, index, index, index, index, index,
                       index, index, index, index, index, index);
    return buf;
}

std::string Tools::print_num(const HelperDispNum& disp, double nat, int len)
{
    // A len outside 1 to 1023 falls back to the full size; buf keeps one byte more than the
    // largest max_len.
    const long max_len = (len >= 1 && len < TXT_BUF_SIZE) ? len : TXT_BUF_SIZE;
    char buf[TXT_BUF_SIZE + 1];
    disp.conv_to_str(nat, buf, max_len);
    return buf;
}

std::string Tools::print_label(const std::string& format, const std::string& label, int len)
{
    char full[TXT_BUF_SIZE];
    fstb::snprintf4all(full, sizeof(full), format.c_str(), label.c_str());
    const std::size_t size = (len >= 1 && len < TXT_BUF_SIZE) ? std::size_t(len) + 1 : sizeof(full);
    char buf[TXT_BUF_SIZE];
    fstb::txt::utf8::strncpy_0(buf, full, size);
    return buf;
}

bool Tools::read_double(const char* txt, double& val, const char*& end)
{
    bool neg_flag = false;
    const char* p = skip_white_and_sign(txt, neg_flag);
    // A second sign, as in "+-3", is refused rather than handed to from_chars.
    if (*p == '+' || *p == '-')
    {
        return false;
    }
    const char* txt_end = p + std::strlen(p);
    double x = 0;
    const auto res = std::from_chars(p, txt_end, x, std::chars_format::general);
    // Too large or too small for a double: refused rather than guessed.
    if (res.ec != std::errc())
    {
        return false;
    }
    val = neg_flag ? -x : x;
    end = res.ptr;
    return true;
}

bool Tools::read_int64(const char* txt, long long& val, const char*& end)
{
    bool neg_flag = false;
    const char* p = skip_white_and_sign(txt, neg_flag);
    if (*p < '0' || *p > '9')
    {
        return false;
    }
    // The magnitude is gathered unsigned so that the most negative value fits.
    const unsigned long long lim = neg_flag ? (1ull << 63) : (1ull << 63) - 1;
    unsigned long long mag = 0;
    const char* digit_end = p;
    for ( ; *digit_end >= '0' && *digit_end <= '9'; ++digit_end)
    {
        const unsigned d = unsigned(*digit_end - '0');
        // Tests mag * 10 + d > lim without overflow: for a positive number the digits
        // 922337203685477580 then 8 fail, while after a '-' they pass and give the minimum.
        if (mag > (lim - d) / 10)
        {
            return false;
        }
        mag = mag * 10 + d;
    }
    // 2^63 does not fit a long long, so the negative is built as -(mag - 1) - 1.
    const long long x = neg_flag ? ((mag == 0) ? 0 : -static_cast<long long>(mag - 1) - 1)
                                 : static_cast<long long>(mag);
    val = x;
    end = digit_end;
    return true;
}

} // namespace param
} // namespace pi
} // namespace mfx
