/*
 * Derives the editor window's sizes from the displays' user areas and the front panel proportion;
 * every function is static and shares no state. The opening size takes a width of 0.9 × golden
 * ratio × the least user height and a height from the window aspect. within() then shrinks it to
 * 0.9 of the least user width; smallest_size does the same for the 200-pixel minimum. fitted()
 * centres the largest area of that aspect in whatever size a host gives.
 */
#include "gui/EditorSizing.h"

#include <algorithm>
#include <cmath>

namespace
{
// Single-precision constants widened to double, so the sizes match the
// design's arithmetic to the pixel.
constexpr double kScreenShare = (double) 0.9f;
constexpr double kGolden = (double) 1.618f;
constexpr double kAspectBase = 2000.0;
constexpr double kBarUnits = 68.0;
}

juce::Rectangle<int> EditorSizing::least_user_area(const juce::Array<juce::Rectangle<int>>& user_areas)
{
    // Starts empty, so the first non-empty area seeds it; later areas shrink each side on its own,
    // so width and height may come from different displays.
    juce::Rectangle<int> least;
    for (const auto& area : user_areas)
    {
        if (area.isEmpty())
            continue;
        if (least.isEmpty())
            least = area.withZeroOrigin();
        least.setSize(std::min(least.getWidth(), area.getWidth()), std::min(least.getHeight(), area.getHeight()));
    }
    return least;
}

double EditorSizing::least_user_height(const juce::Array<juce::Rectangle<int>>& user_areas)
{
    const juce::Rectangle<int> least = least_user_area(user_areas);
    return least.isEmpty() ? kNoDisplayHeight : least.getHeight();
}

double EditorSizing::aspect_ratio(float proportion)
{
    // The preset bar adds 68 units of height per 2000 of width: proportion 4 gives 2000 / (500 +
    // 68) ≈ 3.52.
    return kAspectBase / (kAspectBase / (double) proportion + kBarUnits);
}

// For a least height of 1055: 1055 × 1.618 ≈ 1707, and 0.9 of that truncates to 1536.
int EditorSizing::initial_width(double least_height) { return (int) (kScreenShare * (least_height * kGolden)); }

juce::Rectangle<int> EditorSizing::initial_size(double least_height, float proportion)
{
    const int width = initial_width(least_height);
    return { width, (int) (width / aspect_ratio(proportion)) };
}

juce::Rectangle<int> EditorSizing::minimum_size(float proportion)
{
    return { (int) (kMinHeight * aspect_ratio(proportion)), kMinHeight };
}

juce::Rectangle<int> EditorSizing::within(juce::Rectangle<int> size, double aspect, juce::Rectangle<int> bound)
{
    // A size that already fits, or an unusable bound or aspect, comes back unchanged.
    if (bound.isEmpty() || aspect <= 0.0
        || (size.getWidth() <= bound.getWidth() && size.getHeight() <= bound.getHeight()))
        return size;
    // The smaller of the bound's width and the width its height allows, so both sides fit; the
    // origin stays.
    const int width = std::min(bound.getWidth(), (int) (bound.getHeight() * aspect));
    return { size.getX(), size.getY(), width, (int) (width / aspect) };
}

juce::Rectangle<int> EditorSizing::screen_bound(const juce::Array<juce::Rectangle<int>>& user_areas)
{
    const juce::Rectangle<int> least = least_user_area(user_areas);
    // An empty least area stays empty here, which within() takes as no bound.
    return least.withWidth((int) (kScreenShare * least.getWidth()));
}

juce::Rectangle<int> EditorSizing::opening_size(const juce::Array<juce::Rectangle<int>>& user_areas, float proportion)
{
    return within(initial_size(least_user_height(user_areas), proportion), aspect_ratio(proportion),
                  screen_bound(user_areas));
}

juce::Rectangle<int> EditorSizing::smallest_size(const juce::Array<juce::Rectangle<int>>& user_areas, float proportion)
{
    return within(minimum_size(proportion), aspect_ratio(proportion), screen_bound(user_areas));
}

int EditorSizing::main_view_height(int width, float proportion)
{
    return (int) ((float) width / proportion);
}

juce::Rectangle<int> EditorSizing::fitted(juce::Rectangle<int> given, double aspect)
{
    if (aspect <= 0.0 || given.isEmpty())
        return given;
    // Sizes made from the aspect are truncated to whole pixels: within a pixel
    // of height they are the aspect, and a restored height stays what it was.
    if (std::abs(given.getWidth() - given.getHeight() * aspect) < aspect)
        return given;
    // Full width first; when that height does not fit, full height with a rounded width.
    const int height_for_width = (int) (given.getWidth() / aspect);
    if (height_for_width <= given.getHeight())
        return given.withSizeKeepingCentre(given.getWidth(), height_for_width);
    return given.withSizeKeepingCentre(juce::roundToInt(given.getHeight() * aspect), given.getHeight());
}
