#pragma once

// Where a pencil of the curve editor paints: the grid column under the
// pointer, the row a stroke paints and the row its hover shows, and how many
// steps a drag event paints. Rows are fractions of the curve area's height
// measured downwards (the shape's level is 1 - row); grid counts are at least 1.
namespace curve_pencil
{
// Column floor(x01 n), within 0..n - 1.
int column(float x01, int n);

// With snap the grid_y + 1 levels, each bin 1 / (grid_y + 0.5) of the height
// from the top (the last one half as tall); without it the row itself.
float painted_row(float row, bool snap, int grid_y);

// With snap the nearest of the rows 0..grid_y - 1, so the bottom level is
// never shown; without it the row itself.
float hover_row(float row, bool snap, int grid_y);

// A drag event paints at most this many steps: far more than a view has
// half columns, so only a drag from far outside the view reaches it.
constexpr int kMaxSteps = 4096;

// Steps that a drag of d pixels paints with half a column h pixels wide:
// one when it stays within half a column (or either is not a number), else
// one at least every half column, so that no column it crosses is skipped.
int steps(float d, float h);
}
