// Reading integers from UTF-8 text.
#pragma once

namespace fstb
{
namespace txt
{
namespace utf8
{

class ConvNum
{
public:
    // Skips leading separators and other non-printing characters, reads an
    // optional sign and then digits of base (2 to 36) as long as there are
    // any; the rest of the text is ignored. On overflow val saturates by sign
    // and the result is false; without digits val is 0 and the result false.
    // stop_pos, when given, receives the byte offset where reading stopped.
    static bool conv_str_to_int64(long long& val, const char* txt, int base = 10, long* stop_pos = nullptr);
};

} // namespace utf8
} // namespace txt
} // namespace fstb
