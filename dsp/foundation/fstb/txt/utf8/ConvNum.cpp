/*
 * Parses a signed integer from UTF-8 text. skip_blanks passes the leading blanks, then the sign
 * and digits are gathered into an unsigned magnitude that is checked against the limit for that
 * sign.
 */
#include "fstb/txt/utf8/ConvNum.h"

#include "fstb/txt/unicode/CharData.h"
#include "fstb/txt/utf8/fnc.h"

#include <limits>

namespace fstb
{
namespace txt
{
namespace utf8
{

namespace
{

int digit_value(char ch)
{
    if (ch >= '0' && ch <= '9')
    {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'z')
    {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'Z')
    {
        return ch - 'A' + 10;
    }
    // 99 is above every allowed base, so any non-alphanumeric byte ends the digit loop.
    return 99;
}

// Leading characters that carry no meaning: spaces, controls, format characters.
const char* skip_blanks(const char* txt)
{
    while (*txt != '\0')
    {
        char32_t c;
        int len;
        if (decode_char(txt, c, len) != 0)
        {
            break;
        }
        const auto maj = unicode::CharData::get_categ_major(c);
        // The OTHER category also covers private-use and unassigned code points, so these are
        // skipped too; a malformed byte stops the scan.
        if (maj != unicode::GenCatMaj_SEPARATOR && maj != unicode::GenCatMaj_OTHER)
        {
            break;
        }
        txt += len;
    }
    return txt;
}

} // namespace

bool ConvNum::conv_str_to_int64(long long& val, const char* txt, int base, long* stop_pos)
{
    const char* p = skip_blanks(txt);
    bool neg_flag = false;
    if (*p == '+' || *p == '-')
    {
        neg_flag = (*p == '-');
        ++p;
    }

    bool ok_flag = (base >= 2 && base <= 36 && digit_value(*p) < base);
    unsigned long long mag = 0;
    if (ok_flag)
    {
        // Magnitudes are gathered unsigned so that the most negative value fits.
        const unsigned long long lim = neg_flag
            ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1u
            : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        for (int d = digit_value(*p); d < base; d = digit_value(*++p))
        {
            // This tests mag * base + d > lim without overflowing. For "9223372036854775808", mag
            // before the last 8 is 922337203685477580. The positive lim gives (lim - 8) / 10 =
            // ...579, an overflow; the negative lim gives ...580, which fits. After an overflow
            // mag stays at lim and the loop keeps consuming digits.
            if (mag > (lim - unsigned(d)) / unsigned(base))
            {
                ok_flag = false;
                mag = lim;
            }
            else if (ok_flag)
            {
                mag = mag * unsigned(base) + unsigned(d);
            }
        }
    }

    if (neg_flag)
    {
        // Negating mag - 1 and then subtracting 1 reaches the most negative value for mag = 2^63,
        // which has no positive long long counterpart.
        val = (mag == 0) ? 0 : -static_cast<long long>(mag - 1) - 1;
    }
    else
    {
        val = static_cast<long long>(mag);
    }
    if (stop_pos != nullptr)
    {
        *stop_pos = long(p - txt);
    }
    return ok_flag;
}

} // namespace utf8
} // namespace txt
} // namespace fstb
