/*
 * Interns each window-manager atom by name on a connection that is never closed, then syncs so the
 * server holds them before the function returns.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

void create_window_manager_atoms()
{
    // Static, so the display opens once; if it failed, every later call returns here too.
    static Display* keeper = XOpenDisplay(nullptr);
    if (keeper == nullptr)
        return;
    const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",   "_NET_WM_PING",
                            "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                            "_NET_WM_STATE_HIDDEN" };
    for (const char* name : names)
        XInternAtom(keeper, name, False);
    XSync(keeper, False);
}
