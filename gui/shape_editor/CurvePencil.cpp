#include "gui/shape_editor/CurvePencil.h"

#include <algorithm>
#include <cmath>

namespace curve_pencil
{
int column(float x01, int n)
{
    const float c = std::floor(x01 * static_cast<float>(n));
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(n - 1)));
}

float painted_row(float row, bool snap, int grid_y)
{
    if (! snap)
        return row;
    const float g = static_cast<float>(grid_y);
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
    return a <= h ? 1 : static_cast<int>(std::floor(a / h)) + 1;
}
}
