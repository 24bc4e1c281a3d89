#include "fstb/snprintf4all.h"

#include <cstdarg>
#include <cstdio>

namespace fstb
{

int snprintf4all(char* buf, std::size_t size, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const int ret = std::vsnprintf(buf, size, format, ap);
    va_end(ap);
    if (size > 0 && ret < 0)
    {
        buf[0] = '\0';
    }
    return ret;
}

} // namespace fstb
