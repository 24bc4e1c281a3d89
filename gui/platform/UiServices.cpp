/*
 * Chooses between the services a test installed and one native instance made on first use.
 */
#include "gui/platform/UiServices.h"

#include "gui/platform/NativeUiServices.h"

namespace
{
// Message thread only.
UiServices* installed = nullptr;

UiServices& native()
{
    // Built on first call and kept for the rest of the process.
    static NativeUiServices services;
    return services;
}
}

UiServices& UiServices::current() { return installed != nullptr ? *installed : native(); }

void UiServices::install(UiServices* services) { installed = services; }
