#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server shows of a window, read back with XGetImage: the pixels
// a user sees, OpenGL frames and embedded plug-in windows included.
class ScreenGrab
{
public:
    // The window under a desktop component's peer, as much of it as lies on
    // the screen; an empty image when there is none to read. When `report`
    // is given it tells in words why there is no image, or that the screen
    // shows only part of the window, and is empty otherwise.
    static juce::Image window_of(juce::Component& component, juce::String* report = nullptr);

    // Why the X display cannot show a window, in words: none opens, or its
    // screen has no true colours of depth 16, 24 or 32 (Xvfb's depth 8);
    // empty when it can.
    static juce::String display_problem();

    // True once the X server shows the window under a desktop component's
    // peer (mapped, with every ancestor mapped).
    static bool viewable(juce::Component& component);

    // The top-level windows the X server shows (a popup menu adds one); 0
    // without a display.
    static int viewable_top_level_windows();

    // Writes `image` as PNG; false when it cannot.
    static bool write_png(const juce::Image& image, juce::OutputStream& stream);
};
