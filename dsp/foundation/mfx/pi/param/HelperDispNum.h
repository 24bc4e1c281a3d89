// Shows natural values as short texts and reads typed texts back, after a
// printf format, a natural range and one row of a table of display presets.
// Both directions are independent of the C locale.
#pragma once

#include <string>

namespace mfx
{
namespace pi
{
namespace param
{

class HelperDispNum
{
public:
    enum Preset : int
    {
        Preset_PLAIN = 0,
        Preset_PERCENT,
        Preset_MILLI,
        Preset_MICRO,
        Preset_GAIN_DB,
        Preset_LOG2_DB,
        Preset_INTEGER,
        Preset_INTEGER_FROM_1,
        Preset_NOTE,
        Preset_RATIO_SEMITONES,
        Preset_RATIO_CENTS,
        Preset_FREQ_NOTE,
        Preset_FRACTION,
        Preset_RATIO,
        Preset_RATIO_INVERSE,

        Preset_NBR_ELT
    };

    enum Mode : int
    {
        Mode_DECIMAL = 0,
        Mode_INTEGER,
        Mode_NOTE,
        Mode_FRACTION,
        Mode_RATIO,
        Mode_RATIO_INV
    };

    static constexpr int ERR_CONV = -1000;
    static const char* const _note_0_list[12];

    void set_preset(int row);
    void set_range(double min, double max);
    // Shown value = val x scale + offset, or its log10 when log_flag is set.
    void set_scale(double scale, double offset, bool log_flag);
    void set_print_format(const char* format);
    // Factor between the natural value and the number shown, after a
    // preset: 360 shows a cycle fraction in degrees.
    void set_scale(double scale);

    // txt must hold max_len + 1 bytes; UTF-8 characters are never cut.
    void conv_to_str(double val, char* txt, long max_len) const;
    // 0 and val limited to the range, or ERR_CONV with val unchanged.
    int conv_from_str(const char* txt, double& val) const;

    // Best fraction num/den for 0 <= x < 1 within a width of max_len characters.
    static void find_frac(int& num, int& den, double x, long max_len);

private:
    int read_value(const char* txt, double& v) const;
    int read_note(const char* txt, double& v) const;
    static int read_fraction(const char* txt, double& v);
    int read_ratio(const char* txt, double& v) const;
    void print_body(char* buf, double v, long max_len) const;
    void print_fraction(char* buf, double v, long max_len) const;

    double _scale = 1;
    double _offset = 0;
    double _val_max = 0;
    double _val_min = 0;
    std::string _print_format = "%f";
    Mode _mode = Mode_DECIMAL;
    bool _log_flag = false;
};

} // namespace param
} // namespace pi
} // namespace mfx
