#include "gui/EditorSizing.h"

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
