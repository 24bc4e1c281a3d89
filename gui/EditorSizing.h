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

    // Least width and least height of the displays' user areas, at the
    // origin; empty areas are ignored, and with no display it is empty.
    static juce::Rectangle<int> least_user_area(const juce::Array<juce::Rectangle<int>>& user_areas);
    // Least user-area height of the displays; empty areas are ignored.
    static double least_user_height(const juce::Array<juce::Rectangle<int>>& user_areas);
    // Width / height of the whole window.
    static double aspect_ratio(float proportion);
    static int initial_width(double least_height);
    // The window's size: initial width and the height the aspect ratio gives.
    static juce::Rectangle<int> initial_size(double least_height, float proportion);
    static juce::Rectangle<int> minimum_size(float proportion);
    // `size` made smaller at `aspect` until it lies within `bound`'s width
    // and height; as it is when it does, or when `bound` is empty.
    static juce::Rectangle<int> within(juce::Rectangle<int> size, double aspect, juce::Rectangle<int> bound);
    // The most of the screens a window takes: the least user area, 0.9 of
    // its width, as the design's size leaves room around the window on wide
    // screens; empty (no bound) with no display.
    static juce::Rectangle<int> screen_bound(const juce::Array<juce::Rectangle<int>>& user_areas);
    // The design's size within the screen bound: on wide screens the
    // design's, on 4:3 and 5:4 screens smaller.
    static juce::Rectangle<int> opening_size(const juce::Array<juce::Rectangle<int>>& user_areas, float proportion);
    // The minimum size within the screen bound.
    static juce::Rectangle<int> smallest_size(const juce::Array<juce::Rectangle<int>>& user_areas, float proportion);
    // The front panel's height in a root `width` wide.
    static int main_view_height(int width, float proportion);
    // The largest area of the window's aspect inside `given`, centred: a host
    // may give any size, and the content is never stretched. A size the
    // aspect gave (to the pixel) comes back whole.
    static juce::Rectangle<int> fitted(juce::Rectangle<int> given, double aspect);
};
