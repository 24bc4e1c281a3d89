#pragma once

#include "gui/gl/GlDrawList.h"
#include "shapes/VORN_SHAPE_SEGMENT_Short.h"

#include <vector>

struct CurveViewState;

namespace juce
{
class Random;
}

// What one curve-editor frame is built from: the render target's size, the
// published view state and the frame's own copy of the shape's segments,
// whose x values are already snapped to view pixels.
struct CurveFrame
{
    // Sparkles counted before the first frame.
    static constexpr int kFirstSparkleCount = 16;

    int width = 0;    // W, physical pixels
    int height = 0;   // H
    float display_scale = 1.0f;
    const CurveViewState* view = nullptr;
    const std::vector<VORN_SHAPE_SEGMENT_Short>* segments = nullptr;
    float phase_offset = 0.0f;   // ST of the drawing copy
    int previous_sparkles = kFirstSparkleCount;
    juce::Random* random = nullptr;   // the render thread's own
};

// The draw list of one frame, back to front: grid, note rows, guides and
// notches, play position or cross-hair, start marker, output level bar,
// select-mode overlays, the curve one fill per segment, frame, points,
// handles and rings, sparkles. Returns the number of sparkles drawn.
int build_curve_frame(const CurveFrame& frame, GlDrawList& list);

// The x of a shape position snapped to a view pixel, as the frame draws it.
float snap_to_pixel(float x, float width);
