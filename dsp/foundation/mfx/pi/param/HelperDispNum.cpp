/*
 * Converts between natural parameter values and display text in six modes: decimal, integer, note
 * name, mixed fraction and two ratio forms. Printing applies an optional natural log, then scale
 * and offset, and then the mode's printer. Reading reverses that path: a mode parser, then
 * subtracting the offset, dividing by the scale, exp when logarithmic, and finally clamping to the
 * range. set_preset copies one table row, so a later set_scale overrides the preset's values.
 * Infinity texts stand for log(0) and for a zero ratio divisor.
 */
#include "mfx/pi/param/HelperDispNum.h"

#include "fstb/def.h"
#include "fstb/fnc.h"
#include "fstb/snprintf4all.h"
#include "fstb/txt/utf8/fnc.h"
#include "mfx/pi/param/Tools.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mfx
{
namespace pi
{
namespace param
{

namespace
{

constexpr int kBufSize = Tools::TXT_BUF_SIZE;
const char* const kInfinity = "\xE2\x88\x9E";  // "∞"

// One row is applied as a whole by set_preset. The range and the print format stay as they were.
struct PresetRow
{
    HelperDispNum::Mode _mode;
    bool _log_flag;
    double _scale;
    double _offset;
};

// Turns the natural log of a frequency ratio into semitones. A ratio of 2 gives ln 2 times 12/ln
// 2, which is 12.
constexpr double kSemitonesPerLn = 12 / fstb::LN2;

// Indexed by HelperDispNum::Preset.
const PresetRow kPresetTable[HelperDispNum::Preset_NBR_ELT] =
{
    { HelperDispNum::Mode_DECIMAL,   false, 1,                    0 },
    { HelperDispNum::Mode_DECIMAL,   false, 100,                  0 },
    { HelperDispNum::Mode_DECIMAL,   false, 1000,                 0 },
    { HelperDispNum::Mode_DECIMAL,   false, 1000000,              0 },
    { HelperDispNum::Mode_DECIMAL,   true,  20 / fstb::LN10,      0 },
    { HelperDispNum::Mode_DECIMAL,   false, 20 * fstb::LN2 / fstb::LN10, 0 },
    { HelperDispNum::Mode_INTEGER,   false, 1,                    0 },
    { HelperDispNum::Mode_INTEGER,   false, 1,                    1 },
    { HelperDispNum::Mode_NOTE,      false, 1,                    0 },
    { HelperDispNum::Mode_DECIMAL,   true,  kSemitonesPerLn,      0 },
    { HelperDispNum::Mode_DECIMAL,   true,  100 * kSemitonesPerLn, 0 },
    // MIDI note 69 is A at 440 Hz.
    { HelperDispNum::Mode_NOTE,      true,  kSemitonesPerLn,      69 - 12 * std::log2(440.0) },
    { HelperDispNum::Mode_FRACTION,  false, 1,                    0 },
    { HelperDispNum::Mode_RATIO,     false, 1,                    0 },
    { HelperDispNum::Mode_RATIO_INV, false, 1,                    0 },
};

// The list ascends, which lets find_frac stop at the first denominator that does not fit.
const int kDenList[] = { 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 24, 32, 48, 64, 96, 128, 192, 256 };

int ipow10(long e)
{
    int r = 1;
    for (long i = 0; i < e; ++i)
    {
        r *= 10;
    }
    return r;
}

// Counts the integer digits of a non-negative value, at least one: 0 gives 1 and 12 gives 2.
int count_digits(double i)
{
    int d = 1;
    while (i >= 10)
    {
        i /= 10;
        ++d;
    }
    return d;
}

// Also accepts the letters oo, found anywhere in the text, as an easy-to-type infinity.
bool has_infinity(const char* txt)
{
    return std::strstr(txt, kInfinity) != nullptr || std::strstr(txt, "oo") != nullptr;
}

// Reads a finite number at the start of txt.
bool read_finite(const char* txt, double& v, const char*& end)
{
    return Tools::read_double(txt, v, end) && std::isfinite(v);
}

} // namespace

const char* const HelperDispNum::_note_0_list[12] =
{
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"
};

// row indexes kPresetTable directly, so it must lie in [0, Preset_NBR_ELT).
void HelperDispNum::set_preset(int row)
{
    const PresetRow& p = kPresetTable[row];
    _mode = p._mode;
    _log_flag = p._log_flag;
    _scale = p._scale;
    _offset = p._offset;
}

void HelperDispNum::set_scale(double scale, double offset, bool log_flag)
{
    _scale = scale;
    _offset = offset;
    _log_flag = log_flag;
}

void HelperDispNum::set_range(double min, double max)
{
    _val_min = min;
    _val_max = max;
}

void HelperDispNum::set_scale(double scale)
{
    _scale = scale;
}

void HelperDispNum::set_print_format(const char* format)
{
    // The format receives one double in the decimal, integer and ratio modes. Integer mode still
    // passes a double, so it needs a floating conversion such as %.0f.
    _print_format = format;
}

void HelperDispNum::conv_to_str(double val, char* txt, long max_len) const
{
    char buf[kBufSize];
    buf[0] = '\0';

    // ln(0) is minus infinity, and multiplying it by a negative scale makes it plus infinity,
    // hence the flipped sign.
    if (_log_flag && val == 0)
    {
        fstb::snprintf4all(buf, sizeof(buf), "%s%s", (_scale < 0) ? "+" : "-", kInfinity);
    }
    else
    {
        // Preset_GAIN_DB has a scale of 20/ln 10, so val 10 shows 20 and val 0.5 shows about
        // -6.02.
        const double x = _log_flag ? std::log(val) : val;
        // A zero would make the ratio printer divide 1 by 0, so it gets a fixed text instead.
        if (x == 0 && _mode == Mode_RATIO)
        {
            fstb::snprintf4all(buf, sizeof(buf), "0");
        }
        else if (x == 0 && _mode == Mode_RATIO_INV)
        {
            fstb::snprintf4all(buf, sizeof(buf), "%s", kInfinity);
        }
        else
        {
            print_body(buf, x * _scale + _offset, max_len);
        }
    }

    fstb::txt::utf8::strncpy_0(txt, buf, std::size_t(max_len) + 1);
}

void HelperDispNum::print_body(char* buf, double v, long max_len) const
{
    const char* fmt = _print_format.c_str();
    switch (_mode)
    {
    case Mode_DECIMAL:
        fstb::snprintf4all(buf, kBufSize, fmt, v);
        break;
    case Mode_INTEGER:
        fstb::snprintf4all(buf, kBufSize, fmt, std::floor(v + 0.5));
        break;
    case Mode_NOTE:
    {
        // Flooring keeps pitch in 0 to 11 for negative notes: n = -1 gives octave -1 and pitch 11,
        // B. With Preset_FREQ_NOTE, 440 Hz gives 69, which is octave 5, pitch 9, printed as " A5".
        const int n = fstb::conv_int_nearest(float(v));
        const int octave = fstb::floor_int(n / 12.0);
        const int pitch = n - 12 * octave;
        const int cents = fstb::conv_int_nearest(float((v - n) * 100));
        char cents_txt[16] = "";
        if (cents != 0)
        {
            // Two signed digits: 5 cents gives +05.
            fstb::snprintf4all(cents_txt, sizeof(cents_txt), "%+03d", cents);
        }
        fstb::snprintf4all(buf, kBufSize, "%2s%d%s", _note_0_list[pitch], octave, cents_txt);
        break;
    }
    case Mode_FRACTION:
        print_fraction(buf, v, max_len);
        break;
    case Mode_RATIO:
    case Mode_RATIO_INV:
    {
        // In ratio mode, 0.5 prints 1:2 and 3 prints 3:1. In inverse mode, the same values print
        // 2:1 and 1:3.
        const bool inv_flag = (v < 1);
        const bool one_first = (inv_flag == (_mode == Mode_RATIO));
        const double w = inv_flag ? 1 / std::fabs(v) : std::fabs(v);
        char num[kBufSize];
        fstb::snprintf4all(num, sizeof(num), fmt, w);
        fstb::snprintf4all(buf, kBufSize, "%s%s%s", one_first ? "1:" : "", num, one_first ? "" : ":1");
        break;
    }
    }
}

void HelperDispNum::print_fraction(char* buf, double v, long max_len) const
{
    // Negative values keep their sign in front of the magnitude's text.
    const char* sign = (v < 0) ? "-" : "";
    v = std::fabs(v);
    if (sign[0] != '\0')
    {
        --max_len;
    }

    double i = std::floor(v);
    const double f = v - i;
    // The integer's digits and a space come off max_len. For v 12.55 with max_len 8, the width is
    // 5.
    const long width = (i >= 1) ? max_len - count_digits(i) - 1 : max_len - 1;
    int num = 0;
    int den = 1;
    find_frac(num, den, f, width);
    // Every candidate for 0.999 is d/d, so one is carried into the integer part. Searching again
    // with x = 0 then yields numerator 0.
    if (num >= den)
    {
        i += 1;
        find_frac(num, den, 0, max_len - count_digits(i) - 1);
    }

    char int_txt[kBufSize] = "";
    // 0.5 prints as 1/2 alone, while 0 and whole numbers print their integer.
    const bool int_flag = (num == 0 || i > 0);
    if (int_flag)
    {
        fstb::snprintf4all(int_txt, sizeof(int_txt), "%.0f", i);
    }
    char frac_txt[64] = "";
    if (num > 0)
    {
        fstb::snprintf4all(frac_txt, sizeof(frac_txt), "%s%d/%d", int_flag ? " " : "", num, den);
    }
    fstb::snprintf4all(buf, kBufSize, "%s%s%s", sign, int_txt, frac_txt);
}

void HelperDispNum::find_frac(int& num, int& den, double x, long max_len)
{
    // About half the width goes to the numerator and the rest to the denominator, each limited to
    // 1 to 4 digits. A width of 5 gives limits of 100 and 1000.
    const long h = max_len / 2;
    const int num_lim = ipow10(fstb::limit(h, 1L, 4L));
    const int den_lim = ipow10(fstb::limit(max_len - h, 1L, 4L));
    const int den_top = 10 * den_lim - 1;

    int best_num = 0;
    int best_den = 1;
    double best_err = 1;
    for (const int d : kDenList)
    {
        const int w = fstb::conv_int_nearest(float(d * x));
        // The denominator may use one more digit when the numerator uses one fewer.
        const bool fits = (d < den_lim && w < num_lim) || (10 * w < num_lim && d <= den_top);
        if (!fits)
        {
            break;
        }
        const double err = std::fabs(x - double(w) / d);
        // For 0.55 with a width of 5, the best fraction moves through 1/2, 4/7 and 5/9. The search
        // then stops at 11/20, so 12.55 prints as 12 5/9.
        if (err < best_err)
        {
            // With room for long numerators, an accurate but unwieldy
            // fraction is worse than the simpler one already found.
            if (num_lim > 10 && d >= 16 && w > 8)
            {
                break;
            }
            best_num = w;
            best_den = d;
            best_err = err;
        }
    }
    num = best_num;
    den = best_den;
}

int HelperDispNum::conv_from_str(const char* txt, double& val) const
{
    double nat = 0;
    // A logarithmic display reads infinity as natural 0, which is then clamped.
    if (!(_log_flag && has_infinity(txt)))
    {
        double v = 0;
        if (read_value(txt, v) != 0 || !std::isfinite(v))
        {
            return ERR_CONV;
        }
        // Typing -6 in Preset_GAIN_DB gives exp(-6/8.686), about 0.501. A zero scale yields a
        // non-finite value and ERR_CONV.
        nat = (v - _offset) / _scale;
        if (_log_flag)
        {
            nat = std::exp(nat);
        }
        if (!std::isfinite(nat))
        {
            return ERR_CONV;
        }
    }

    val = (nat < _val_min) ? _val_min : std::min(nat, _val_max);
    return 0;
}

int HelperDispNum::read_value(const char* txt, double& v) const
{
    const char* end = txt;
    switch (_mode)
    {
    case Mode_DECIMAL:
        return read_finite(txt, v, end) ? 0 : ERR_CONV;
    case Mode_INTEGER:
    {
        long long i = 0;
        if (!Tools::read_int64(txt, i, end))
        {
            return ERR_CONV;
        }
        v = double(i);
        return 0;
    }
    case Mode_NOTE:
        return read_note(txt, v);
    case Mode_FRACTION:
        return read_fraction(txt, v);
    case Mode_RATIO:
    case Mode_RATIO_INV:
        return read_ratio(txt, v);
    }
    return ERR_CONV;
}

int HelperDispNum::read_note(const char* txt, double& v) const
{
    // From B down to C, so that a sharp is found before its plain letter.
    for (int pitch = 11; pitch >= 0; --pitch)
    {
        // strstr searches anywhere, so a padded " A5" still reads. C#5 gives 12 x 5 + 1 = 61, the
        // same value it was printed from.
        const char* name_pos = std::strstr(txt, _note_0_list[pitch]);
        if (name_pos == nullptr)
        {
            continue;
        }
        const char* pos = name_pos + std::strlen(_note_0_list[pitch]);
        long long octave = 0;
        if (!Tools::read_int64(pos, octave, pos) || std::llabs(octave) > 1000000)
        {
            return ERR_CONV;
        }
        long long cents = 0;
        if (!Tools::read_int64(pos, cents, pos) || std::llabs(cents) > 1000000)
        {
            // Cents are optional, and a missing or oversized cents value counts as 0.
            cents = 0;
        }
        v = 12.0 * double(octave) + pitch + double(cents) / 100;
        return 0;
    }
    return ERR_CONV;
}

int HelperDispNum::read_fraction(const char* txt, double& v)
{
    double n_arr[3];
    int nbr_n = 0;
    const char* pos = txt;
    // Stops after three numbers or at unreadable text. 3/4 gives 0.75 and 2 3/4 gives 2.75.
    while (nbr_n < 3 && *pos != '\0')
    {
        if (!read_finite(pos, n_arr[nbr_n], pos))
        {
            break;
        }
        ++nbr_n;
        while (*pos == '/' || *pos == ' ')
        {
            ++pos;
        }
    }

    // A divisor this small would give a meaningless huge value.
    constexpr double kMinDivisor = 1e-9;
    switch (nbr_n)
    {
    case 1:
        v = n_arr[0];
        return 0;
    case 2:
        if (std::fabs(n_arr[1]) <= kMinDivisor)
        {
            return ERR_CONV;
        }
        v = n_arr[0] / n_arr[1];
        return 0;
    case 3:
        if (std::fabs(n_arr[2]) <= kMinDivisor)
        {
            return ERR_CONV;
        }
        v = n_arr[0] + n_arr[1] / n_arr[2];
        return 0;
    default:
        return ERR_CONV;
    }
}

int HelperDispNum::read_ratio(const char* txt, double& v) const
{
    if (*txt == '\0')
    {
        return ERR_CONV;
    }
    constexpr std::size_t kPartSize = 64;  // 63 bytes and a 0
    char part_arr[2][kPartSize] = {};
    const char* colon = std::strchr(txt, ':');
    const int nbr_parts = (colon != nullptr) ? 2 : 1;
    if (colon != nullptr)
    {
        // The arrays are zero-filled, so the copied part keeps its terminating zero.
        const std::size_t len = std::min(std::size_t(colon - txt), kPartSize - 1);
        std::memcpy(part_arr[0], txt, len);
        fstb::txt::utf8::strncpy_0(part_arr[1], colon + 1, kPartSize);
    }
    else
    {
        fstb::txt::utf8::strncpy_0(part_arr[0], txt, kPartSize);
    }

    double val_arr[2] = { 1, 1 };
    for (int p = 0; p < nbr_parts; ++p)
    {
        // Infinity zeroes the other side. A lone ∞ gives 1 and 0, which inverse mode reads as 0,
        // matching what conv_to_str prints.
        if (has_infinity(part_arr[p]))
        {
            val_arr[1 - p] = 0;
        }
        else
        {
            const char* end = nullptr;
            if (!read_finite(part_arr[p], val_arr[p], end))
            {
                return ERR_CONV;
            }
        }
    }
    // 0:0 reads as 1.
    if (val_arr[0] == 0 && val_arr[1] == 0)
    {
        val_arr[0] = 1;
        val_arr[1] = 1;
    }

    const double num = (_mode == Mode_RATIO) ? val_arr[0] : val_arr[1];
    const double div = (_mode == Mode_RATIO) ? val_arr[1] : val_arr[0];
    if (div == 0)
    {
        return ERR_CONV;
    }
    v = num / div;
    return 0;
}

} // namespace param
} // namespace pi
} // namespace mfx
