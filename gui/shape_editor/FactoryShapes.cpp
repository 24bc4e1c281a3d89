/*
 * Builds each factory shape as a segment store. Written shapes are copied from a fixed table.
 * Computed shapes sample get_Factory_Shapes_Y at eight even x steps and turn each step into one
 * segment whose controls follow the function's midpoint. An index outside 0 to kCount-1 gives an
 * empty store.
 */
#include "gui/shape_editor/FactoryShapes.h"

#include "gui/gl/DrawMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using Segment = VORN_SHAPE_SEGMENT_Store;

constexpr int kComputedSegments = 8;

// Segments x1 y1 c d x2 y2 of the shapes that are written out.
const std::vector<Segment>& written_shape(int index)
{
    // Indexed by shape number; the empty entries belong to the computed indexes, which build sends
    // to fitted_segment instead, so they are not read there.
    static const std::vector<Segment> shapes[] = {
        { { 0, 0, .5f, .5f, .5f, 0 }, { .5f, 0, .5f, .5f, .5f, 1 }, { .5f, 1, .5f, .5f, 1, 1 }, { 1, 1, .5f, .5f, 1, 0 } },
        { { 0, 0, .5f, .5f, .25f, 0 },
          { .25f, 0, .5f, .5f, .25f, 1 },
          { .25f, 1, .5f, .5f, .75f, 1 },
          { .75f, 1, .5f, .5f, .75f, 0 },
          { .75f, 0, .5f, .5f, 1, 0 } },
        {},
        {},
        { { 0, 0, .5f, .5f, 1, 1 }, { 1, 1, .5f, .5f, 1, 0 } },
        { { 0, .5f, .5f, .5f, .5f, 1 }, { .5f, 1, .5f, .5f, .5f, 0 }, { .5f, 0, .5f, .5f, 1, .5f } },
        {},
        {},
        {},
        {},
        { { 0, 0, .5f, .5f, .5f, 1 }, { .5f, 1, .5f, .5f, 1, 0 } },
        { { 0, 1, .5f, .5f, .5f, 0 }, { .5f, 0, .5f, .5f, 1, 1 } },
    };
    return shapes[index];
}

bool is_computed(int index)
{
    return index == 2 || index == 3 || (index >= 6 && index <= 9);
}

// Upper half of the unit circle; every caller keeps u within -1..1.
float arch(float u) { return std::sqrt(1.0f - u * u); }

float semicircle_wave(float x)
{
    // First half: an upper semicircle rising from 0.5 to 1 and back, since 2*(2x)-1 maps 0..0.5
    // onto -1..1; the second half is the matching lower one down to 0.
    if (x < 0.5f)
        return 0.5f + 0.5f * arch(std::clamp(2.0f * (2.0f * x) - 1.0f, -1.0f, 1.0f));
    return 0.5f - 0.5f * arch(std::clamp(2.0f * (2.0f * (x - 0.5f)) - 1.0f, -1.0f, 1.0f));
}

// One segment from a to b whose controls make the curve pass near f at the
// middle: c places the middle along x, d the middle's height between the ends.
Segment fitted_segment(int index, int j)
{
    float xa = (float) j / kComputedSegments;
    float xb = (float) (j + 1) / kComputedSegments;
    float xm = (xa + xb) / 2;
    // Only the ends are clamped to 0..1; the midpoint is pulled between them by the min/max below.
    const float ya = clamp01(FactoryShapes::get_Factory_Shapes_Y(index, xa));
    const float yb = clamp01(FactoryShapes::get_Factory_Shapes_Y(index, xb));
    const float ym = FactoryShapes::get_Factory_Shapes_Y(index, xm);
    xa = clamp01(xa);
    xb = clamp01(xb);
    const float lo = std::min(xa, xb);
    const float hi = std::max(xa, xb);
    xm = std::clamp(xm, lo, hi);
    // With even steps xm is the exact midpoint, so c comes out 0.5.
    const float c = hi > lo ? (xm - lo) / (hi - lo) : xm;
    const float s = yb - ya;
    float d = ym;
    // Example for shape 2, j = 0: ya = 0.5, yb ≈ 0.854, ym ≈ 0.691, so d ≈ 0.541. A falling
    // segment measures from yb and flips the result; a flat one keeps ym until the clamp.
    if (s > 0)
        d = (std::min(yb, std::max(ya, ym)) - ya) / s;
    else if (s < 0)
        d = 1 - (std::min(ya, std::max(yb, ym)) - yb) / std::fabs(s);
    return { lo, ya, clamp01(c), clamp01(d), hi, yb };
}
}

float FactoryShapes::get_Factory_Shapes_Y(int index, float x)
{
    switch (index)
    {
        case 2: return 0.5f + 0.5f * std::sin(2 * kPi * x);
        case 3: return 0.5f + 0.5f * std::sin(2 * kPi * x + kPi / 2);
        case 6: return arch(std::clamp(2 * x - 1, -1.0f, 1.0f));
        case 7:
        {
            const float shifted = x < 0.5f ? x + 0.5f : x - 0.5f;
            return arch(2 * shifted - 1);
        }
        case 8: return semicircle_wave(x);
        case 9: return semicircle_wave(x <= 0.25f ? x + 0.75f : x - 0.25f);
        default: return 0.5f;
    }
}

std::unique_ptr<VORN_SHAPE_Store> FactoryShapes::build(int index)
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    if (index < 0 || index >= kCount)
        return shape;
    if (is_computed(index))
    {
        for (int j = 0; j < kComputedSegments; ++j)
            shape->push_segment(fitted_segment(index, j));
    }
    else
    {
        for (const Segment& segment : written_shape(index))
            shape->push_segment(segment);
    }
    return shape;
}
