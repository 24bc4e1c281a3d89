#pragma once

#include "shapes/VORN_SHAPE_SEGMENT_Store.h"
#include "shapes/fast_Bezier.h"

#include <cstdint>
#include <memory>
#include <vector>

class VORN_SHAPE;
class VORN_SHAPE_Short;

// The compact form of one curve: how a shape generator keeps its shapes, how
// shapes travel between engine and editor and how they are written to
// documents. Segments are ordered by x and run from x = 0 to x = 1; a vertical
// jump is a segment of zero width. Copies are always deep.
//
// Evaluation pins the ends of the shape (it writes into it), so one shape is
// never evaluated from two threads at once.
class VORN_SHAPE_Store
{
public:
    // Most segments a shape document may give a shape; the editor's
    // operations that multiply segments stop there.
    static constexpr int32_t kMaxSegments = 4096;
    // The largest phase scale SP, the top of the editor's speed field.
    static constexpr float kMaxPhaseScale = 1000.0f;

    // An empty shape: no segments, LI false, ST 0, SP 1.
    VORN_SHAPE_Store() = default;
    VORN_SHAPE_Store(const VORN_SHAPE_Store& source) = default;
    VORN_SHAPE_Store& operator=(const VORN_SHAPE_Store& source) = default;
    VORN_SHAPE_Store(VORN_SHAPE_Store&& source) = default;
    VORN_SHAPE_Store& operator=(VORN_SHAPE_Store&& source) = default;
    // The six curve values of each editable segment, and LI, ST, SP.
    explicit VORN_SHAPE_Store(const VORN_SHAPE& shape);

    // One straight segment from (0, 0) to (1, 1): every new shape generator's shape.
    static std::unique_ptr<VORN_SHAPE_Store> create_default();
    // Turns this shape into the default one, in its own storage.
    void set_default();

    void push_segment(const VORN_SHAPE_SEGMENT_Store& segment);
    // Appends a segment in the scaled integer form of shape documents:
    // x values times 64, y values and controls times 100000.
    void add_segment_abcdef(double a, double b, double c, double d, double e, double f);

    float get_value_at_X_Position(float x, const fast_Bezier& table, fast_Bezier::LookupState& state);
    float get_value_at_X_Position(float x, const fast_Bezier& table);
    // The same, with the index of the segment that gives the value (0 when none does).
    float get_value_and_segment(float x, const fast_Bezier& table, fast_Bezier::LookupState& state, int& segment);

    // Resamples the curve on a grid of equal columns; every jump of the value
    // becomes a vertical edge. A column count below 1 leaves the shape as it is.
    void chop_on_grid(int columns, const fast_Bezier& table);
    // The same resampling, keeping the exact breakpoints that lie on grid lines.
    void chop_on_grid_keep_vertical(int columns, const fast_Bezier& table);

    // Replaces the editable shape's segments with these (clamped and ordered).
    void update_to_SHAPE(VORN_SHAPE& shape) const;
    // Rebuilds the drawing copy from these segments; its LI is left alone.
    void copy_to_short(VORN_SHAPE_Short& target) const;
    void copy_from_store(const VORN_SHAPE_Store& source);

    std::vector<VORN_SHAPE_SEGMENT_Store> segments;
    bool LI = false;    // link of the two ends, kept for the editor
    float ST = 0.0f;    // phase offset applied by readers
    float SP = 1.0f;    // phase scale applied by readers

private:
    struct Point
    {
        float x;
        float y;
    };

    size_t find_segment(float x, size_t hint) const;
    void rebuild_from_points(const std::vector<Point>& vertices, const std::vector<Point>& midpoints);
    static VORN_SHAPE_SEGMENT_Store fit_segment(Point a, Point b, Point m);
};
