// vsnprintf behind one name that behaves alike on every platform: the
// result is always terminated when size is above 0.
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
