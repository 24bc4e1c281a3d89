/*
 * Supplies the front-panel element's shape-dropping copy and its destructor, which frees only the
 * shape it holds, plus the grid-count and ARGB-split helpers.
 */
#include "engine/FFX_Element.h"

#include "shapes/VORN_SHAPE_Store.h"

#include <algorithm>
#include <cmath>

FFX_Element::FFX_Element(const FFX_Element* source) : FFX_Element(*source)
{
    shape = nullptr;
}

FFX_Element::~FFX_Element() { delete shape; }

int FFX_grid_steps(float v)
{
    if (! (v > 0.0f))
        return 0;
    // For example, 0.5 gives floor(4.5) = 4, and NaN fails v > 0.
    return static_cast<int>(std::min(std::floor(9.0f * v), static_cast<float>(kFFXMaxGridSteps)));
}

void FFX_colour_components(uint32_t argb, float (&rgba)[4])
{
    rgba[0] = static_cast<float>((argb >> 16) & 0xFFu);
    rgba[1] = static_cast<float>((argb >> 8) & 0xFFu);
    rgba[2] = static_cast<float>(argb & 0xFFu);
    rgba[3] = static_cast<float>(argb >> 24);
}
