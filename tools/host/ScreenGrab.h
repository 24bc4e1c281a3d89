#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server shows of a window, read back with XGetImage: the pixels
// a user sees, OpenGL frames and embedded plug-in windows included.
class ScreenGrab
{
public:
    // The whole window under a desktop component's peer; an empty image
    // when the component is not on the desktop or no X display is open.
    static juce::Image window_of(juce::Component& component);

    // True once the X server shows the window under a desktop component's
    // peer (mapped, with every ancestor mapped).
    static bool viewable(juce::Component& component);

    // The top-level windows the X server shows (a popup menu adds one); 0
    // without a display.
    static int viewable_top_level_windows();

    // Writes `image` as PNG; false when it cannot.
    static bool write_png(const juce::Image& image, juce::OutputStream& stream);
};
