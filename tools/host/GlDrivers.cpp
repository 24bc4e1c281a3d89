#include "GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace
{
// Mesa's drivers: the DRI megadriver (swrast_dri.so and its siblings), or
// libgallium in newer releases.
bool is_mesa_driver(const char* path)
{
    return std::strstr(path, "_dri.so") != nullptr || std::strstr(path, "libgallium") != nullptr;
}

int pin_if_driver(dl_phdr_info* info, size_t, void*)
{
    // RTLD_NOLOAD loads nothing new; RTLD_NODELETE marks the loaded module
    // so that no later dlclose unmaps it. The handle stays open on purpose.
    if (info->dlpi_name != nullptr && is_mesa_driver(info->dlpi_name))
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
}

void keep_gl_drivers_loaded() { dl_iterate_phdr(pin_if_driver, nullptr); }
