/*
 * Splits the window into curve view, side panel and library area, and lists the separator lines,
 * which exist only while the library is hidden.
 */
#include "gui/shape_editor/ShapeEditorLayout.h"

#include <cmath>

namespace
{
// nearbyint follows the default rounding mode, nearest with halves to even: 150.5 gives 150.
int round_even(double v) { return (int) std::nearbyint(v); }
}

ShapeEditorLayout ShapeEditorLayout::compute(int W, int H, float split, bool library_shown)
{
    ShapeEditorLayout l;
    if (W < 1 || H < 1)
        return l;
    l.valid = true;
    l.library_shown = library_shown;
    const double w = W, h = H, s = split;
    const int x = round_even(w * s);
    l.curve = { 0, 0, x, H };
    // The 2-pixel gap and the bottom 4 % under the panel stay the window's own.
    l.panel = { x + 2, 0, round_even(w * (1.0 - s)) - 2, round_even(0.96 * h) };
    // The library takes the whole window; when shown, no separator line is painted.
    l.library = { 0, 0, W, H };
    if (library_shown)
        return l;
    // A bottom line from two pixels left of the split to the right edge, the split's vertical
    // line, and a right-edge line over the lowest tenth.
    const int x0 = x - 2;
    if (W > x0)
        l.lines.push_back({ (float) x0, (float) (H - 1), (float) (W - x0), 1.0f });
    if (H - 1 > 0)
        l.lines.push_back({ (float) x, 0.0f, 1.0f, (float) (H - 1) });
    const int y0 = round_even(0.9 * h);
    if (H - 1 > y0)
        l.lines.push_back({ (float) (W - 1), (float) y0, 1.0f, (float) (H - 1 - y0) });
    return l;
}
