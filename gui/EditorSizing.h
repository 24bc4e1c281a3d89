#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor window's size from the screens and the window proportion
// (front panel width / height). The window is as tall as the front panel
// plus the preset bar, 68 units at a width of 2000, and keeps that aspect.
struct EditorSizing
{
    // The height of a 1055-pixel user area, used when no display is known:
    // the window then opens 1536 x 288 at the default proportion.
    static constexpr double kNoDisplayHeight = 1055.0;
    static constexpr int kMinHeight = 200;

    // Least user-area height of the displays; empty areas are ignored.
    static double least_user_height(const juce::Array<juce::Rectangle<int>>& user_areas);
    // Width / height of the whole window.
    static double aspect_ratio(float proportion);
    static int initial_width(double least_height);
    // The window's size: initial width and the height the aspect ratio gives.
    static juce::Rectangle<int> initial_size(double least_height, float proportion);
    static juce::Rectangle<int> minimum_size(float proportion);
    // The front panel's height in a root `width` wide.
    static int main_view_height(int width, float proportion);
    // The largest area of the window's aspect inside `given`, centred: a host
    // may give any size, and the content is never stretched. A size the
    // aspect gave (to the pixel) comes back whole.
    static juce::Rectangle<int> fitted(juce::Rectangle<int> given, double aspect);
};
