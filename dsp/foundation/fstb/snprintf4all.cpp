/*
 * Formats into buf with vsnprintf while the calling thread uses the C locale, which is created
 * once on the first call. If that locale cannot be created, the thread's own locale is used as is.
 * The previous locale is restored before returning.
 */
#include "fstb/snprintf4all.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace fstb
{

namespace
{

locale_t get_c_locale()
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c_locale;
}

} // namespace

int snprintf4all(char* buf, std::size_t size, const char* format, ...)
{
    // The switch is per thread, so other threads keep their locale.
    const locale_t c_locale = get_c_locale();
    const locale_t old_locale = (c_locale != locale_t(0)) ? uselocale(c_locale) : locale_t(0);

    va_list ap;
    va_start(ap, format);
    const int ret = std::vsnprintf(buf, size, format, ap);
    va_end(ap);

    if (old_locale != locale_t(0))
    {
        uselocale(old_locale);
    }
    if (size > 0 && ret < 0)
    {
        buf[0] = '\0';
    }
    return ret;
}

} // namespace fstb
