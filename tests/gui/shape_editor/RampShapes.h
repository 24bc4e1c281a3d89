// Small shape generators for the curve editor's tests.
#pragma once

#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"

#include <memory>

inline constexpr VORN_SG_EDITOR_CURVE_GL::Seeds kSeeds { 1234, 5678 };

// A stored ramp from (0, 0) to (1, 1) in `count` straight segments.
inline std::unique_ptr<VORN_SHAPE_Store> ramp_shape(int count)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    for (int k = 0; k < count; ++k)
    {
        const float a = (float) k / count, b = (float) (k + 1) / count;
        shape->push_segment({ a, a, 0.5f, 0.5f, b, b });
    }
    return shape;
}

inline std::unique_ptr<SG> sg_of(int shapes, float morph = 0.0f)
{
    auto sg = std::make_unique<SG>();
    sg->shapes.clear();
    for (int i = 0; i < shapes; ++i)
        sg->shapes.push_back(ramp_shape(i + 1));
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph;
    return sg;
}
