// vsnprintf behind one name that behaves alike everywhere: the result is
// always terminated when size is above 0, and numbers are written in the C
// locale (a decimal point) whatever locale the host process has set.
#pragma once

#include <cstddef>

namespace fstb
{

int snprintf4all(char* buf, std::size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

} // namespace fstb
