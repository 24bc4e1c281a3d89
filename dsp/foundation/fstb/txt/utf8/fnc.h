// UTF-8 text functions that never write beyond the sizes they are given.
#pragma once

#include <cstddef>

namespace fstb
{
namespace txt
{
namespace utf8
{

constexpr int ERR_NOT_FOUND = -9998;
constexpr int ERR_BAD_LEAD_BYTE = -9996;
constexpr int ERR_MISSING_CONT = -9993;

// Number of bytes of the character starting with byte b, 0 when b cannot
// start a character (a continuation byte, an over-long lead, or beyond U+10FFFF).
int get_char_seq_len(unsigned char b);

// Decodes the character at txt; returns 0 and its length and code point, or
// ERR_BAD_LEAD_BYTE or ERR_MISSING_CONT.
int decode_char(const char* txt, char32_t& c, int& len);

// Copies whole characters of src while they and a terminating 0 fit in size
// bytes. Stops at the end of src or at the first malformed character.
void strncpy_0(char* dst, const char* src, std::size_t size);

// Appends src to the text in dst the same way; size is the whole buffer's.
void strncat_0(char* dst, const char* src, std::size_t size);

// Case-insensitive search by simple upper-case mapping of each code point.
// Returns 0 with pos at the byte offset of the first match (pos unchanged
// when substr is empty), ERR_NOT_FOUND with pos = -1, or a UTF-8 error code
// with pos = -1 when either text is malformed.
int strstr_ci(const char* str, const char* substr, long& pos);

} // namespace utf8
} // namespace txt
} // namespace fstb
