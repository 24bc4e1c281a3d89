// Text helpers shared by the parameter descriptors.
#pragma once

#include <string>

namespace mfx
{
namespace pi
{
namespace param
{

class HelperDispNum;

class Tools
{
public:
    // The "\n"-separated label of txt that best fits max_len characters: the
    // longest that fits, else the shortest cut to max_len characters.
    static std::string print_name_bestfit(unsigned long max_len, const char* txt);

    // Whole text for len 0, otherwise the best-fitting label.
    static std::string get_label(const std::string& txt, int len);

    // Uses name as a printf format with index for every conversion, so that
    // "Stage %d type" with index 2 gives "Stage 2 type".
    static std::string complete_name(const char* name, int index);

    // strtod and strtoll without the locale: leading white space, an optional
    // sign, then a number. end receives the first unread character; false
    // when no number starts there (or on integer overflow).
    static bool read_double(const char* txt, double& val, const char*& end);
    static bool read_int64(const char* txt, long long& val, const char*& end);

    // Text of a natural value by a number display, at most len bytes when
    // len is 1 to 1023, else at most 1023.
    static std::string print_num(const HelperDispNum& disp, double nat, int len);

    // Text of a label through a printf format, cut the same way but never
    // inside a UTF-8 character.
    static std::string print_label(const std::string& format, const std::string& label, int len);

    // Buffer size for texts made by printf formats: 1023 bytes and a 0.
    static constexpr int TXT_BUF_SIZE = 1024;
};

} // namespace param
} // namespace pi
} // namespace mfx
