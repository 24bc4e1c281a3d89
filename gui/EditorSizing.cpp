#include "gui/EditorSizing.h"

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

double EditorSizing::least_user_height(const juce::Array<juce::Rectangle<int>>& user_areas)
{
    double least = 0.0;
    for (const auto& area : user_areas)
        if (area.getWidth() > 0 && area.getHeight() > 0 && (least == 0.0 || area.getHeight() < least))
            least = area.getHeight();
    return least > 0.0 ? least : kNoDisplayHeight;
}

double EditorSizing::aspect_ratio(float proportion)
{
    return kAspectBase / (kAspectBase / (double) proportion + kBarUnits);
}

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
    const int height_for_width = (int) (given.getWidth() / aspect);
    if (height_for_width <= given.getHeight())
        return given.withSizeKeepingCentre(given.getWidth(), height_for_width);
    return given.withSizeKeepingCentre(juce::roundToInt(given.getHeight() * aspect), given.getHeight());
}
