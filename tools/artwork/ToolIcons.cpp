/*
 * Builds the 22 tool pictograms as pairs of paths in a 64 x 64 cell, with y growing downwards:
 * `strokes` holds outlines to be stroked, and `fills` holds solid shapes such as arrowheads,
 * pencil tips, dots and the clip. Small helpers append arrows, pencils, waves and a folder to a
 * pictogram, and each per-cell function combines them. `pictogram` maps a cell index to its
 * drawing. Nothing here paints or clips, so the caller picks the stroke width and keeps each cell
 * inside its bounds.
 */
#include "tools/artwork/ToolIcons.h"

#include <cmath>

namespace
{
using Point = juce::Point<float>;
using ToolIcons::Pictogram;

constexpr float kHead = 9.0f;   // arrowhead length

// A filled arrowhead with its tip at `tip`, pointing away from `from`.
void add_head(juce::Path& fills, Point from, Point tip, float length = kHead)
{
    // Unit vector from `from` to `tip`; the 0.001 floor keeps a zero-length arrow from dividing by
    // zero.
    const Point direction = (tip - from) / std::max(tip.getDistanceFrom(from), 0.001f);
    // Perpendicular to the direction, used to spread the head's base to both sides.
    const Point normal(-direction.y, direction.x);
    const Point base = tip - direction * length;
    // The base reaches 0.6 of the length to each side, so a default head is 9 long and 10.8 wide.
    fills.addTriangle(tip, base + normal * (0.6f * length), base - normal * (0.6f * length));
}

// A straight arrow: its shaft stops short of the tip so the point stays sharp.
void add_arrow(Pictogram& p, Point from, Point tip)
{
    const Point direction = (tip - from) / std::max(tip.getDistanceFrom(from), 0.001f);
    p.strokes.startNewSubPath(from);
    // The shaft ends kHead - 1 = 8 before the tip, one unit inside the head's base, so shaft and
    // head join without a gap.
    p.strokes.lineTo(tip - direction * (kHead - 1.0f));
    add_head(p.fills, from, tip);
}

void add_double_arrow(Pictogram& p, float y, float left, float right)
{
    // Both shaft ends stop 8 in from the tips, inside the two heads; each head points away from
    // the opposite end.
    p.strokes.startNewSubPath(left + kHead - 1.0f, y);
    p.strokes.lineTo(right - kHead + 1.0f, y);
    add_head(p.fills, { right, y }, { left, y });
    add_head(p.fills, { left, y }, { right, y });
}

// A pencil lying at 45 degrees with its tip at (x, y), the body up to the right.
void add_pencil(Pictogram& p, float x, float y)
{
    const Point tip(x, y);
    // Unit vectors in screen coordinates: `along` runs up and to the right and `across` at right
    // angles to it, so the body is 10 wide.
    const Point along(0.7071f, -0.7071f);
    const Point across(0.7071f, 0.7071f);
    const float half = 5.0f;
    // The tip cone takes the first 10 units and the body the next 24; for a tip at (33, 41) the
    // shoulder is near (40.1, 33.9) and the end near (57.0, 17.0).
    const Point shoulder = tip + along * 10.0f;
    const Point end = tip + along * 34.0f;
    p.strokes.startNewSubPath(shoulder + across * half);
    p.strokes.lineTo(end + across * half);
    p.strokes.lineTo(end - across * half);
    p.strokes.lineTo(shoulder - across * half);
    p.strokes.closeSubPath();
    // The cone is filled, so the point reads as solid while the body is only outlined.
    p.fills.addTriangle(tip, shoulder + across * half, shoulder - across * half);
}

void add_square(juce::Path& path, float x, float y, float side)
{
    path.addRectangle(x, y, side, side);
}

void add_dotted_line(Pictogram& p, float y, float from, float to)
{
    // Three dots start at `from`, a third of the span apart, so the last sits one step short of
    // `to`: 8 to 35 gives centres 8, 17 and 26.
    const float step = (to - from) / 3.0f;
    for (int i = 0; i < 3; ++i)
        p.fills.addEllipse(from + step * (float) i - 2.5f, y - 2.5f, 5.0f, 5.0f);
}

void add_open_folder(Pictogram& p)
{
    // First the back of the folder with its tab, as an open line; then the front flap leaning
    // right, closed into a quadrilateral.
    p.strokes.startNewSubPath(6.0f, 52.0f);
    p.strokes.lineTo(6.0f, 18.0f);
    p.strokes.lineTo(20.0f, 18.0f);
    p.strokes.lineTo(25.0f, 24.0f);
    p.strokes.lineTo(48.0f, 24.0f);
    p.strokes.lineTo(48.0f, 30.0f);
    p.strokes.startNewSubPath(6.0f, 52.0f);
    p.strokes.lineTo(15.0f, 30.0f);
    p.strokes.lineTo(58.0f, 30.0f);
    p.strokes.lineTo(49.0f, 52.0f);
    p.strokes.closeSubPath();
}

// One period of a sine from x0 to x1 around y, `amplitude` high.
void add_wave(juce::Path& path, float x0, float x1, float y, float amplitude)
{
    // 32 line segments approximate the sine; y is subtracted because screen y grows downwards, so
    // the first half-period rises.
    constexpr int kSteps = 32;
    path.startNewSubPath(x0, y);
    for (int i = 1; i <= kSteps; ++i)
    {
        const float t = (float) i / (float) kSteps;
        path.lineTo(x0 + t * (x1 - x0), y - amplitude * std::sin(juce::MathConstants<float>::twoPi * t));
    }
}

// A three-quarter turn around the cell's centre ending in an arrowhead;
// `clockwise` turns right.
void add_turning_arrow(Pictogram& p, bool clockwise)
{
    const Point centre(32.0f, 34.0f);
    const float radius = 18.0f;
    // Angles count from straight up and grow clockwise on screen through sin and -cos; the
    // clockwise arrow runs from -2.4 to 1.6 radians, and the other one mirrors it.
    const float start = clockwise ? -2.4f : 2.4f;
    const float end = clockwise ? 1.6f : -1.6f;
    constexpr int kSteps = 24;
    auto at = [&](float angle) { return centre + Point(std::sin(angle), -std::cos(angle)) * radius; };
    p.strokes.startNewSubPath(at(start));
    for (int i = 1; i <= kSteps; ++i)
        p.strokes.lineTo(at(start + (end - start) * (float) i / (float) kSteps));
    const Point last = at(end);
    // The head's direction is the chord over the last 5 percent of the arc, which approximates the
    // tangent at its end.
    const Point before = at(end - (end - start) * 0.05f);
    // The tip lies kHead - 2 = 7 beyond the arc's end and the head is 12 long, so its base falls 5
    // behind that end and covers the end of the stroke.
    add_head(p.fills, before, last + (last - before) / last.getDistanceFrom(before) * (kHead - 2.0f), 12.0f);
}

Pictogram overlapping_squares()
{
    // The front square is filled and the "+" is a hole in it (even-odd fill).
    Pictogram p;
    add_square(p.strokes, 6.0f, 6.0f, 32.0f);
    // Even-odd filling turns the plus, a second closed subpath inside the rectangle, into a hole
    // rather than more fill.
    p.fills.setUsingNonZeroWinding(false);
    p.fills.addRectangle(24.0f, 24.0f, 34.0f, 34.0f);
    // c = 41 is the centre of the square from 24 to 58; the plus is 22 across with arms 5 thick.
    constexpr float c = 41.0f, arm = 11.0f, half = 2.5f;
    p.fills.startNewSubPath(c - half, c - arm);
    p.fills.lineTo(c + half, c - arm);
    p.fills.lineTo(c + half, c - half);
    p.fills.lineTo(c + arm, c - half);
    p.fills.lineTo(c + arm, c + half);
    p.fills.lineTo(c + half, c + half);
    p.fills.lineTo(c + half, c + arm);
    p.fills.lineTo(c - half, c + arm);
    p.fills.lineTo(c - half, c + half);
    p.fills.lineTo(c - arm, c + half);
    p.fills.lineTo(c - arm, c - half);
    p.fills.lineTo(c - half, c - half);
    p.fills.closeSubPath();
    return p;
}

Pictogram pencil_curve()
{
    Pictogram p;
    p.strokes.startNewSubPath(6.0f, 56.0f);
    // The curve ends at (32, 44), just below and left of the pencil tip at (33, 41), so the pencil
    // appears to draw it.
    p.strokes.cubicTo(14.0f, 30.0f, 22.0f, 62.0f, 32.0f, 44.0f);
    add_pencil(p, 33.0f, 41.0f);
    return p;
}

Pictogram pencil_steps()
{
    Pictogram p;
    p.strokes.startNewSubPath(6.0f, 58.0f);
    p.strokes.lineTo(6.0f, 48.0f);
    p.strokes.lineTo(16.0f, 48.0f);
    p.strokes.lineTo(16.0f, 56.0f);
    p.strokes.lineTo(26.0f, 56.0f);
    p.strokes.lineTo(26.0f, 44.0f);
    p.strokes.lineTo(32.0f, 44.0f);
    add_pencil(p, 33.0f, 41.0f);
    return p;
}

Pictogram pointer()
{
    Pictogram p;
    p.fills.startNewSubPath(16.0f, 6.0f);
    p.fills.lineTo(16.0f, 50.0f);
    p.fills.lineTo(27.0f, 40.0f);
    p.fills.lineTo(35.0f, 58.0f);
    p.fills.lineTo(42.0f, 55.0f);
    p.fills.lineTo(34.0f, 37.0f);
    p.fills.lineTo(48.0f, 37.0f);
    p.fills.closeSubPath();
    return p;
}

Pictogram chain_link()
{
    Pictogram p;
    // Two rounded rectangles overlapping between x 28 and 36 form the links; the pair is turned 45
    // degrees about the cell centre (32, 32).
    const auto link = juce::AffineTransform::rotation(-juce::MathConstants<float>::pi / 4.0f, 32.0f, 32.0f);
    juce::Path rings;
    rings.addRoundedRectangle(8.0f, 24.0f, 28.0f, 16.0f, 8.0f);
    rings.addRoundedRectangle(28.0f, 24.0f, 28.0f, 16.0f, 8.0f);
    p.strokes.addPath(rings, link);
    return p;
}

Pictogram vertical_lines()
{
    Pictogram p;
    for (const float x : { 14.0f, 32.0f, 50.0f })
    {
        p.strokes.startNewSubPath(x, 8.0f);
        p.strokes.lineTo(x, 56.0f);
    }
    return p;
}

Pictogram horizontal_lines()
{
    Pictogram p;
    for (const float y : { 14.0f, 32.0f, 50.0f })
    {
        p.strokes.startNewSubPath(8.0f, y);
        p.strokes.lineTo(56.0f, y);
    }
    return p;
}

Pictogram grid()
{
    Pictogram p;
    // Two lines each way, at 24 and 40, split the square from 6 to 58 into a 3 x 3 grid.
    for (const float v : { 24.0f, 40.0f })
    {
        p.strokes.startNewSubPath(v, 6.0f);
        p.strokes.lineTo(v, 58.0f);
        p.strokes.startNewSubPath(6.0f, v);
        p.strokes.lineTo(58.0f, v);
    }
    return p;
}

Pictogram dotted_arrow(bool to_right)
{
    Pictogram p;
    // The dots trail behind the arrow: pointing right, they sit at 8, 17 and 26 before a shaft
    // from 36; pointing left, at 38, 47 and 56 behind a shaft from 28.
    if (to_right)
    {
        add_dotted_line(p, 32.0f, 8.0f, 35.0f);
        add_arrow(p, { 36.0f, 32.0f }, { 58.0f, 32.0f });
    }
    else
    {
        add_dotted_line(p, 32.0f, 38.0f, 65.0f);
        add_arrow(p, { 28.0f, 32.0f }, { 6.0f, 32.0f });
    }
    return p;
}

Pictogram up_down_arrows()
{
    Pictogram p;
    add_arrow(p, { 22.0f, 56.0f }, { 22.0f, 8.0f });
    add_arrow(p, { 42.0f, 8.0f }, { 42.0f, 56.0f });
    return p;
}

Pictogram right_left_arrows()
{
    Pictogram p;
    add_arrow(p, { 8.0f, 22.0f }, { 56.0f, 22.0f });
    add_arrow(p, { 56.0f, 42.0f }, { 8.0f, 42.0f });
    return p;
}

Pictogram squares_over_arrow()
{
    Pictogram p;
    add_square(p.strokes, 8.0f, 10.0f, 20.0f);
    add_square(p.strokes, 36.0f, 10.0f, 20.0f);
    // The double arrow at y 48 lies below the squares, whose bottoms are at 30.
    add_double_arrow(p, 48.0f, 6.0f, 58.0f);
    return p;
}

Pictogram triangles_over_arrow()
{
    Pictogram p;
    // Right triangles mirrored about x = 32, their upright edges facing each other across a gap 8
    // wide.
    p.fills.addTriangle({ 28.0f, 8.0f }, { 28.0f, 34.0f }, { 8.0f, 34.0f });
    p.fills.addTriangle({ 36.0f, 8.0f }, { 36.0f, 34.0f }, { 56.0f, 34.0f });
    add_double_arrow(p, 48.0f, 6.0f, 58.0f);
    return p;
}

Pictogram stacked_pages()
{
    Pictogram p;
    // The back page shows only its left and top edges as an open line, so it appears to lie behind
    // the front rectangle.
    p.strokes.startNewSubPath(8.0f, 44.0f);
    p.strokes.lineTo(8.0f, 6.0f);
    p.strokes.lineTo(36.0f, 6.0f);
    p.strokes.addRectangle(20.0f, 18.0f, 30.0f, 40.0f);
    return p;
}

Pictogram clipboard()
{
    Pictogram p;
    p.strokes.addRoundedRectangle(10.0f, 10.0f, 36.0f, 48.0f, 3.0f);
    // The clip is filled and straddles the board's top edge at y 10.
    p.fills.addRoundedRectangle(20.0f, 5.0f, 16.0f, 9.0f, 2.0f);
    p.strokes.addRectangle(28.0f, 26.0f, 28.0f, 32.0f);
    for (const float y : { 36.0f, 44.0f })
    {
        p.strokes.startNewSubPath(34.0f, y);
        p.strokes.lineTo(50.0f, y);
    }
    return p;
}

Pictogram folder_with_arrow(bool up)
{
    Pictogram p;
    add_open_folder(p);
    // The arrow stands above the folder's right end, rising from 22 to 2 or falling from 2 to 22.
    if (up)
        add_arrow(p, { 50.0f, 22.0f }, { 50.0f, 2.0f });
    else
        add_arrow(p, { 50.0f, 2.0f }, { 50.0f, 22.0f });
    return p;
}

Pictogram wave_between_arrows()
{
    Pictogram p;
    add_wave(p.strokes, 18.0f, 46.0f, 32.0f, 10.0f);
    // Arrows left and right of the wave, the left one pointing up and the right one down.
    add_arrow(p, { 8.0f, 40.0f }, { 8.0f, 6.0f });
    add_arrow(p, { 56.0f, 24.0f }, { 56.0f, 58.0f });
    return p;
}

Pictogram smooth_wave()
{
    Pictogram p;
    add_wave(p.strokes, 6.0f, 58.0f, 32.0f, 18.0f);
    return p;
}

Pictogram turning_arrow(bool clockwise)
{
    Pictogram p;
    add_turning_arrow(p, clockwise);
    return p;
}
}

namespace ToolIcons
{
Pictogram pictogram(int cell)
{
    // The cases cover 0 to 21, matching kCells; any other index gets an empty pictogram, which
    // draws nothing.
    switch (cell)
    {
        case 0: return overlapping_squares();
        case 1: return pencil_curve();
        case 2: return pencil_steps();
        case 3: return pointer();
        case 4: return chain_link();
        case 5: return vertical_lines();
        case 6: return horizontal_lines();
        case 7: return grid();
        case 8: return dotted_arrow(false);
        case 9: return dotted_arrow(true);
        case 10: return up_down_arrows();
        case 11: return right_left_arrows();
        case 12: return squares_over_arrow();
        case 13: return triangles_over_arrow();
        case 14: return stacked_pages();
        case 15: return clipboard();
        case 16: return folder_with_arrow(true);
        case 17: return folder_with_arrow(false);
        case 18: return wave_between_arrows();
        case 19: return smooth_wave();
        case 20: return turning_arrow(false);
        case 21: return turning_arrow(true);
        default: return {};
    }
}
}
