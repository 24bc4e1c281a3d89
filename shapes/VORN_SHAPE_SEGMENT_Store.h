#pragma once

// One segment of a stored shape: the curve inside the box from (x1, y1) to
// (x2, y2), with controls c and d in 0..1 (equal controls: a straight line).
// Whoever builds a segment is responsible for its range and order.
struct VORN_SHAPE_SEGMENT_Store
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float c = 0.5f;
    float d = 0.5f;
    float x2 = 1.0f;
    float y2 = 1.0f;
};
