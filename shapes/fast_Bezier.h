#pragma once

#include <cstddef>

class VORN_SHAPE_SEGMENT;

// Lookup table of the normalised cubic Bézier curves used by every shape
// segment. A segment's curve has both inner control points at (c, d), so its
// y for a given x has no closed form; the table holds y at 1001 evenly spaced
// x for the 121 control pairs on a grid of tenths, and a lookup interpolates
// bilinearly between control pairs and linearly between x steps.
//
// The rows are built once per process and never written afterwards, so any
// number of threads may read them. The small cache of the last control pair
// lives in a LookupState that each caller keeps for itself.
class fast_Bezier
{
public:
    static constexpr int kControlSteps = 11;   // c and d in tenths, 0..10
    static constexpr int kXSteps = 1001;       // x in thousandths, 0..1000
    static constexpr int kLastX = kXSteps - 1;

    // The caller's cache of the four rows around its last control pair.
    struct LookupState
    {
        float last_c = -1.0f;   // a pair that never occurs
        float last_d = -1.0f;
        float fc = 0.0f;
        float fd = 0.0f;
        const float* row_00 = nullptr;   // (ci, di)
        const float* row_01 = nullptr;   // (ci, di + 1)
        const float* row_10 = nullptr;   // (ci + 1, di)
        const float* row_11 = nullptr;   // (ci + 1, di + 1)
        // The segment of a shape where the caller's last lookup landed:
        // readers move along a shape, so the next lookup starts there.
        size_t segment_hint = 0;
    };

    fast_Bezier();

    // y of the segment from (x1, y1) to (x2, y2) with controls (c, d) at x;
    // width = x2 - x1 and height = y2 - y1. Outside the segment: 0.5.
    float get_Y_01_from_X_01_DATA(float x, float x1, float x2, float y1, float y2, float c, float d,
                                  float width, float height, LookupState& state) const;

    // Normalised curve value (0..1 within the box) of an editable segment at
    // x, for hit-testing the pointer. Outside the segment, x2 included: -1.
    float get_Y_01_from_X_01_for_testing_mouse(const VORN_SHAPE_SEGMENT& segment, float x,
                                               LookupState& state) const;

    // Normalised curve value of controls (c, d) at the fraction t of the box.
    float get_curve_fraction(float t, float c, float d, LookupState& state) const;

    // Entry k of row (ci, di): the normalised y at x = k / 1000.
    float get_table_entry(int ci, int di, int k) const;

private:
    void select_rows(float c, float d, LookupState& state) const;
    float interpolate(float t, const LookupState& state) const;

    const float* rows;
};
