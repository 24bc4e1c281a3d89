#pragma once

#include "shapes/VORN_SHAPE_Store.h"

namespace bench_shapes
{

// A wave of curved segments with alternating bends, as a drawn LFO has: it
// swings between low and 1 - low.
inline VORN_SHAPE_Store curved_wave(int segments, float low = 0.2f)
{
    VORN_SHAPE_Store shape;
    for (int i = 0; i < segments; ++i)
    {
        const float x1 = static_cast<float>(i) / static_cast<float>(segments);
        const float x2 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float y1 = (i % 2 == 0) ? low : 1.0f - low;
        const float bend = 0.1f + 0.8f * static_cast<float>(i % 5) / 4.0f;
        shape.push_segment({x1, y1, bend, 1.0f - bend, x2, 1.0f - y1});
    }
    return shape;
}

}   // namespace bench_shapes
