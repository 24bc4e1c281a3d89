/*
 * Holds the y values of normalised cubic Bézier curves for a grid of control pairs and reads them
 * back by interpolation. shared_rows builds the 121 rows of 1001 entries once, on first use, and
 * every fast_Bezier points at that one block. A lookup goes through get_curve_fraction. It first
 * lets select_rows pick the four rows around (c, d) and store them, with the fractions, in the
 * caller's LookupState, and then lets interpolate read that state. The two segment entry points
 * handle the zero-width, outside and straight cases before they reach it.
 */
#include "shapes/fast_Bezier.h"

#include "shapes/ShapeMath.h"
#include "shapes/VORN_SHAPE_SEGMENT.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr int kRowCount = fast_Bezier::kControlSteps * fast_Bezier::kControlSteps;

// Steps of the curve parameter while walking a row. x grows by less than one
// table step per parameter step, so no entry is skipped.
constexpr float kTStep = 0.0000625f;   // 1 / 16000
// The walk ends long before this; the bound only guards against a mistake.
constexpr int kMaxWalkSteps = 64000;

// All arithmetic in single precision: the table's values are defined by it.
void build_row(float* row, int ci, int di)
{
    // With both inner points at (c, d), the curve's x is 3c·t(1−t) + t³ and its y is 3d·t(1−t) +
    // t³, so a and b are 3c and 3d; when ci = di the row is the diagonal y = x up to rounding.
    const float a = (static_cast<float>(ci) / 10.0f) * 3.0f;
    const float b = (static_cast<float>(di) / 10.0f) * 3.0f;
    row[0] = 0.0f;
    float t = 0.0f;
    int j = 0;
    for (int step = 0; j < fast_Bezier::kLastX && step < kMaxWalkSteps; ++step)
    {
        const float x = a * (1.0f - t) * t + t * t * t;
        // Entry j + 1 gets y at the first t whose x reaches (j + 1) / 1000; for row (0, 0), x = t³
        // first reaches 0.001 near t = 0.1, where y is about 0.001 as well.
        if (std::floor(x * 1000.0f) > static_cast<float>(j))
        {
            row[j + 1] = t * t * t + (1.0f - t) * b * t;
            ++j;
        }
        t += kTStep;
    }
    // Set outright so that x = 1 maps to y = 1 whatever t the walk stopped at.
    row[fast_Bezier::kLastX] = 1.0f;
}

const std::vector<float>& shared_rows()
{
    static const std::vector<float> rows = [] {
        std::vector<float> data(static_cast<size_t>(kRowCount) * fast_Bezier::kXSteps, 0.0f);
        for (int ci = 0; ci < fast_Bezier::kControlSteps; ++ci)
            for (int di = 0; di < fast_Bezier::kControlSteps; ++di)
                build_row(&data[static_cast<size_t>(ci * fast_Bezier::kControlSteps + di) * fast_Bezier::kXSteps],
                          ci, di);
        return data;
    }();
    return rows;
}

// A control of 1 would select row 11; 9.999999 tenths keeps the upper row at 10.
float tenths(float control)
{
    // For c = 0.37, s = 3.7, which selects rows 3 and 4 with a fraction of 0.7.
    const float s = control * 10.0f;
    return s == 10.0f ? 9.999999f : s;
}

}   // namespace

fast_Bezier::fast_Bezier() : rows(shared_rows().data()) {}

float fast_Bezier::get_table_entry(int ci, int di, int k) const
{
    return rows[(ci * kControlSteps + di) * kXSteps + k];
}

void fast_Bezier::select_rows(float c, float d, LookupState& state) const
{
    // Controls outside 0..1 would index outside the table.
    c = _clamp_01(c);
    d = _clamp_01(d);
    // The same pair as the last call keeps the stored rows and fractions.
    if (c == state.last_c && d == state.last_d)
        return;
    const float cs = tenths(c);
    const float ds = tenths(d);
    const int ci = static_cast<int>(std::floor(cs));
    const int di = static_cast<int>(std::floor(ds));
    state.fc = cs - static_cast<float>(ci);
    state.fd = ds - static_cast<float>(di);
    // After tenths, ci and di are at most 9, so the +1 rows stay inside the table.
    const auto row = [this](int i, int j) { return rows + (i * kControlSteps + j) * kXSteps; };
    state.row_00 = row(ci, di);
    state.row_01 = row(ci, di + 1);
    state.row_10 = row(ci + 1, di);
    state.row_11 = row(ci + 1, di + 1);
    state.last_c = c;
    state.last_d = d;
}

float fast_Bezier::interpolate(float t, const LookupState& state) const
{
    const float fc = state.fc;
    const float fd = state.fd;
    const auto v = [&](int m) {
        return (1.0f - fc) * ((1.0f - fd) * state.row_00[m] + fd * state.row_01[m])
               + fc * ((1.0f - fd) * state.row_10[m] + fd * state.row_11[m]);
    };
    const float u = _clamp_01(t) * 1000.0f;
    // For t = 0.2345, u = 234.5, so entries 234 and 235 are mixed half and half; at t = 1, k =
    // 1000 and f = 0, so no entry past the last is read.
    const int k = static_cast<int>(std::floor(u));
    const float f = u - static_cast<float>(k);
    if (f > 0.0f)
        return (1.0f - f) * v(k) + f * v(std::min(k + 1, kLastX));
    return v(k);
}

float fast_Bezier::get_curve_fraction(float t, float c, float d, LookupState& state) const
{
    select_rows(c, d, state);
    return interpolate(t, state);
}

float fast_Bezier::get_Y_01_from_X_01_DATA(float x, float x1, float x2, float y1, float y2, float c, float d,
                                           float width, float height, LookupState& state) const
{
    if (x1 == x2)
        return y2;
    if (x < x1 || x > x2)
        return 0.5f;
    const float t = _clamp_01((x - x1) / width);
    // Equal controls give the diagonal, so the segment is a straight line between its end points.
    if (x2 - x1 > 0.0001f && std::abs(c - d) < 0.0001f)
        return (1.0f - t) * y1 + t * y2;
    return get_curve_fraction(t, c, d, state) * height + y1;
}

float fast_Bezier::get_Y_01_from_X_01_for_testing_mouse(const VORN_SHAPE_SEGMENT& segment, float x,
                                                        LookupState& state) const
{
    // x2 is excluded, so a point on a boundary belongs to the following segment.
    if (x < segment.x1 || x >= segment.x2)
        return -1.0f;
    const float t = _clamp_01((x - segment.x1) / segment.width);
    if (segment.x2 - segment.x1 > 0.0001f && segment.c == segment.d)
        return t;
    return get_curve_fraction(t, segment.c, segment.d, state);
}
