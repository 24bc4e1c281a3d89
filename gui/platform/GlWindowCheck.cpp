// JUCE's X11 declarations and GLX; compiled on its own (no unity build) so
// that the X and GLX headers stay here.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "gui/platform/GlWindowCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include <GL/glx.h>
#endif

bool GlWindowCheck::current_window_exists()
{
#if JUCE_LINUX || JUCE_BSD
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system != nullptr ? system->getDisplay() : nullptr;
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0)
        return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xGetGeometry(display, window, &root, &x, &y, &width, &height, &border,
                                                         &depth)
           != 0;
#else
    return true;
#endif
}
