#pragma once

#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_Store.h"
#include "shapes/fast_Bezier.h"

#include <memory>

// Turns the points of a finished recording into a clean shape of Bézier
// segments: the points are laid on a fine grid, smoothed and simplified in a
// few passes and cut to a 64-column grid. Where nothing was written, the
// shape that the recording replaces shows through. The work allocates; it
// runs once per finished recording.
class SG_RecordedShape
{
public:
    static constexpr int kPoints = 512;   // one point per 1/512 of the period

    // points: kPoints values in 0..1, or -1 where nothing was written.
    SG_RecordedShape(const float* points, const fast_Bezier& table);

    // previous: the shape being replaced, or null. phase_rate: the recording
    // generator's cycles per sample; a slower shape wrote more samples into
    // each point and is smoothed less.
    std::unique_ptr<VORN_SHAPE_Store> build(const VORN_SHAPE_Store* previous, double phase_rate);

    // True when every point was written.
    bool is_complete() const { return complete; }

private:
    void lay_points();
    void measure_range();
    // Resamples the shape on a grid of equal columns and repairs it.
    void cut(int columns);
    void smooth(double phase_rate);
    void floor_unwritten_spans();
    void fill_unwritten_spans(const VORN_SHAPE_Store* previous);
    bool is_written(float x) const;

    const float* points;
    const fast_Bezier& table;
    VORN_SHAPE shape;
    bool complete = true;
    float low = 0.0f;    // range of the recorded values, kept through the smoothing
    float high = 1.0f;
};
