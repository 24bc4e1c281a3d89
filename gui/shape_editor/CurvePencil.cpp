/*
 * Maps a pointer to the pencil's grid column and to the rows a stroke paints and its hover shows,
 * and counts the steps a drag event paints; none of these functions keeps state.
 */
#include "gui/shape_editor/CurvePencil.h"

#include "gui/gl/PixelCast.h"

#include <algorithm>
#include <cmath>

namespace curve_pencil
{
int column(float x01, int n)
{
    return std::clamp(pixel_floor(x01 * static_cast<float>(n)), 0, n - 1);
}

float painted_row(float row, bool snap, int grid_y)
{
    if (! snap)
        return row;
    const float g = static_cast<float>(grid_y);
    // Example: grid_y 4 and row 0.9 give floor(4.05) = 4, so the stroke paints row 1.0, the bottom
    // level.
    return std::clamp(std::floor(row * (g + 0.5f)), 0.0f, g) / g;
}

float hover_row(float row, bool snap, int grid_y)
{
    if (! snap)
        return row;
    const float g = static_cast<float>(grid_y);
    return std::clamp(std::floor(row * g + 0.5f), 0.0f, g - 1.0f) / g;
}

int steps(float d, float h)
{
    const float a = std::abs(d);
    if (! (a > h) || ! (h > 0.0f))
        return 1;
    return std::min(pixel_floor(a / h) + 1, kMaxSteps);
}
}
