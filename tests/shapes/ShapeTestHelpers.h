/*
 * Builds test shapes from lists of points and reads shapes back as lists of points, so a test can
 * state a shape as the points it passes through. polyline builds an editable VORN_SHAPE and
 * store_polyline builds a stored VORN_SHAPE_Store; both chain neighbouring points into segments
 * with both handle values at 0.5. set_flat_stack fills an SG's shape stack with flat store shapes
 * and only then calls Update_Morph. points_of turns a joined shape back into its point list, and
 * EXPECT_POINTS_NEAR compares two such lists one coordinate at a time.
 */
#pragma once

#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace shape_test
{

struct Pt
{
    float x;
    float y;
};

// A shape of straight segments through the given points.
inline std::unique_ptr<VORN_SHAPE> polyline(std::initializer_list<Pt> points)
{
    auto shape = std::make_unique<VORN_SHAPE>();
    const std::vector<Pt> p(points);
    // Each pair of neighbouring points becomes one segment, so n points give n - 1 segments, and
    // zero or one point gives an empty shape. The two 0.5 arguments sit between the start and end
    // coordinates in the segment constructor.
    for (size_t i = 1; i < p.size(); ++i)
        shape->push_segment(std::make_unique<VORN_SHAPE_SEGMENT>(p[i - 1].x, p[i - 1].y, 0.5f, 0.5f, p[i].x, p[i].y));
    return shape;
}

inline VORN_SHAPE_Store store_polyline(std::initializer_list<Pt> points)
{
    VORN_SHAPE_Store shape;
    const std::vector<Pt> p(points);
    for (size_t i = 1; i < p.size(); ++i)
        shape.push_segment({p[i - 1].x, p[i - 1].y, 0.5f, 0.5f, p[i].x, p[i].y});
    return shape;
}

// Replaces the generator's morph stack with flat shapes at the given heights.
inline void set_flat_stack(SG& sg, std::initializer_list<float> heights)
{
    // Clearing first leaves the stack holding exactly the given heights, one line from x 0 to 1
    // for each height. Update_Morph runs once, after the whole stack is in place.
    sg.shapes.clear();
    for (float y : heights)
        sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(store_polyline({{0.0f, y}, {1.0f, y}})));
    sg.Update_Morph();
}

// Start points of every segment, then the end point of the last.
inline std::vector<Pt> points_of(const VORN_SHAPE& shape)
{
    std::vector<Pt> points;
    for (const auto& s : shape.segments)
        points.push_back({s->x1, s->y1});
    // An empty shape yields an empty list rather than a lone end point. Only start points and the
    // last end are read, so a gap between two segments does not show in the result.
    if (!shape.segments.empty())
        points.push_back({shape.segments.back()->x2, shape.segments.back()->y2});
    return points;
}

// Reads a store the same way as the VORN_SHAPE overload does; here the segments are held by value
// rather than through pointers.
inline std::vector<Pt> points_of(const VORN_SHAPE_Store& shape)
{
    std::vector<Pt> points;
    for (const auto& s : shape.segments)
        points.push_back({s.x1, s.y1});
    if (!shape.segments.empty())
        points.push_back({shape.segments.back().x2, shape.segments.back().y2});
    return points;
}

}   // namespace shape_test

// ASSERT_EQ on the sizes stops the test before the loop can read past the shorter list. Each
// failing coordinate names its point index. The do-while(false) wrapper lets the macro stand as
// one statement followed by a semicolon.
#define EXPECT_POINTS_NEAR(actual, expected, tolerance)                                                  \
    do                                                                                                   \
    {                                                                                                    \
        const std::vector<shape_test::Pt> a_ = (actual);                                                \
        const std::vector<shape_test::Pt> e_ = (expected);                                              \
        ASSERT_EQ(a_.size(), e_.size());                                                                 \
        for (size_t i_ = 0; i_ < e_.size(); ++i_)                                                        \
        {                                                                                                \
            EXPECT_NEAR(a_[i_].x, e_[i_].x, tolerance) << "point " << i_;                                \
            EXPECT_NEAR(a_[i_].y, e_[i_].y, tolerance) << "point " << i_;                                \
        }                                                                                                \
    } while (false)
