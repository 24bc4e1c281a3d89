/*
 * Turns one CurveFrame (its view state, segment list and pixel size) into a list of GL draw items
 * for the curve editor. build_curve_frame checks the inputs; then a Builder computes the
 * shape-to-view Geometry once and appends items in a fixed order: grid and note rows, guides and
 * position lines, washes and range frames, selection edges and handles, each curve segment, the
 * area frame, the points and lastly the sparkles. Each item names a program from
 * CurveEditorPrograms, a pixel rectangle and its uniforms. The return value is the number of
 * segments that sparkled.
 */
#include "gui/shape_editor/CurveFrame.h"

#include "engine/scale_modes.h"
#include "gui/gl/DrawMath.h"
#include "gui/shape_editor/CurveEditorPrograms.h"
#include "gui/shape_editor/CurveViewState.h"

#include <algorithm>
#include <cmath>

namespace
{
// The programs' names stay inside this namespace, away from the files that a
// batched build compiles after this one.
namespace curve_frame_drawing
{
using namespace curve_editor_programs;

// Rows 0 to 96 inclusive are candidate note lines, spaced Ah / 96 pixels apart from the bottom of
// the area.
constexpr int kNoteRows = 96;
// Palette shift for washes in select mode; kWash is the shift otherwise.
constexpr float kWashSelect = 3.05f;
constexpr float kWash = 2.5f;
// Alpha factor for the selection, block and cleared washes and for the rubber band.
constexpr float kWashAlpha = 0.22f;
// Sparkles keep full brightness while the previous frame had at most this many. Above that they
// dim by 1% per extra sparkle, down to 0.4; for example, 70 gives 0.7.
constexpr int kSparkleFree = 40;
// Horizontal offset, as a fraction of the view width, of the link dot drawn left of the first
// point.
constexpr float kLinkDotOffset = 0.00864f;
const juce::Colour kNoteColour = juce::Colours::orange;
// Alpha byte of the note marks at segment starts: 76 of 255, about 0.3.
constexpr juce::uint8 kSegmentMarkAlpha = 0x4C;

// Colour c with alpha a, the alpha taken to the nearest 8-bit step.
juce::Colour with_alpha(juce::Colour c, float a)
{
    // Clamping before rounding makes out-of-range alphas give 0 or 255; 0.5 becomes 127.5, which
    // rounds to 128.
    const int byte = a <= 0.0f ? 0 : (a >= 1.0f ? 255 : juce::roundToInt(a * 255.0f));
    return c.withAlpha(static_cast<juce::uint8>(byte));
}

// The frame's geometry: curve area in pixels and the shape-to-view mapping.
struct Geometry
{
    // Whole view size in pixels.
    int W, H;
    // Curve area position and size, in view pixels.
    int Ax, Ay, Aw, Ah;
    // Linear mapping from shape coordinates 0..1 to fractions of the view: sx and left for x, sy
    // and bottom for y counted upwards.
    float sx, left, sy, bottom;

    float u(float x) const { return x * sx + left; }
    float v(float y) const { return y * sy + bottom; }

    juce::Rectangle<int> view() const { return { 0, 0, W, H }; }
    juce::Rectangle<int> area() const { return { Ax, Ay, Aw, Ah }; }
    // A band 2 * (W / 256) columns wide, centred on the view fraction at and clipped to the view.
    // With W 1024 and at 0.5 it covers columns 508 to 515.
    juce::Rectangle<int> vertical_band(float at) const
    {
        const int x = pixel_trunc(W * at);
        const int x0 = std::max(0, x - W / 256), x1 = std::min(W, x + W / 256);
        return { x0, 0, x1 - x0, H };
    }
    juce::Rectangle<int> vertical_band_in_area(float at) const
    {
        const juce::Rectangle<int> band = vertical_band(at);
        return { band.getX(), Ay, band.getWidth(), Ah };
    }
    juce::Rectangle<int> horizontal_band(float at) const
    {
        // at counts upwards, so it is flipped to a pixel row counted from the top.
        const int y = pixel_trunc(H * (1.0f - at));
        const int y0 = std::max(0, y - H / 256), y1 = std::min(H, y + H / 256);
        return { 0, y0, W, y1 - y0 };
    }
    // The columns of the curve area from x1 to x2 (shape fractions of the area).
    juce::Rectangle<int> columns(float x1, float x2) const
    {
        // Both ends are truncated separately, so the width is b - a and is negative when x2 < x1.
        const int a = Ax + pixel_trunc(Aw * x1), b = Ax + pixel_trunc(Aw * x2);
        return { a, Ay, b - a, Ah };
    }
    juce::Rectangle<int> square(int cx, int cy, int side) const { return { cx - side / 2, cy - side / 2, side, side }; }
};

// The area is View_Scale of the view, centred and rounded. The x mapping is then narrowed by one
// View_Width_Px pixel and shifted one pixel right; the y mapping is narrowed by half a pixel and
// shifted half a pixel down. With View_Scale_X 0.9 and View_Width_Px 1000, sx is 0.899 and left is
// 0.0515, so shape x 0 and 1 land at 0.0515 and 0.9505 of the width.
Geometry geometry_of(const CurveFrame& f)
{
    const CurveViewState& v = *f.view;
    Geometry g {};
    g.W = f.width;
    g.H = f.height;
    const float aw = g.W * v.View_Scale_X, ah = g.H * v.View_Scale_Y;
    g.Aw = pixel_round(aw);
    g.Ah = pixel_round(ah);
    g.Ax = pixel_round(g.W / 2.0f - aw / 2.0f);
    g.Ay = pixel_round(g.H / 2.0f - ah / 2.0f);
    g.sx = v.View_Scale_X - 1.0f / v.View_Width_Px;
    g.left = (1.0f - g.sx) / 2.0f + 1.0f / v.View_Width_Px;
    g.sy = v.View_Scale_Y - 0.5f / v.View_Height_Px;
    g.bottom = (1.0f - g.sy) / 2.0f - 0.5f / v.View_Height_Px;
    return g;
}

// Builds one frame's items. It is constructed per call from a frame whose view and segments are
// non-null and is used once through build.
class Builder
{
public:
    // Precomputes the hover point and the play position in view fractions, and the wash shift.
    // While a selected point fades in, each zone fade is reduced by that fade: Zone_Block_Fade 0.8
    // with hsp 0.3 becomes 0.5, clamped at 0.
    Builder(const CurveFrame& frame, GlDrawList& out)
        : f(frame), v(*frame.view), g(geometry_of(frame)), list(out),
          hsp(v.Selected_Point_Fade),
          playhead(clamp01(v.Play_Position) * g.sx + g.left),
          hu(g.u(v.Hover_X)), hv(g.v(v.Hover_Y)),
          wash_shift(v.Select_Mode ? kWashSelect : kWash)
    {
        zone_block = v.Zone_Block_Fade;
        zone_left = v.Zone_Left_Fade;
        zone_right = v.Zone_Right_Fade;
        if (hsp > 0.0f)
        {
            zone_block = clamp01(zone_block - hsp);
            zone_left = clamp01(zone_left - hsp);
            zone_right = clamp01(zone_right - hsp);
        }
    }

    // The call order is the order of the items in the list. Guides are drawn only while SG_Mode is
    // at most 3, the selection only in select mode and the points only while Open_Fade is above 0;
    // the sparkle count is the result.
    int build()
    {
        grid();
        note_rows();
        if (v.SG_Mode <= 3)
            guides();
        play_position();
        start_marker();
        level_bar();
        repeat_marks();
        range_hint();
        cleared_flash();
        block_zone();
        block_range();
        if (v.Select_Mode)
            selection();
        rubber_band();
        curve();
        frame();
        if (v.Open_Fade > 0.0f)
            points();
        return sparkles();
    }

private:
    // Appends an item and returns it so the caller can set uniforms on it. iResolution is the
    // whole view unless with_resolution is false, as for fills and for the grid, which sets its
    // own.
    GlDrawItem& add(int program, juce::Rectangle<int> area, bool with_resolution = true)
    {
        list.emplace_back();
        GlDrawItem& item = list.back();
        item.program = program;
        item.area = area;
        if (with_resolution)
            item.set("iResolution", (float) g.W, (float) g.H);
        return item;
    }
    // The colour without its alpha, for vec3 uniforms.
    static void rgb(GlDrawItem& i, const char* name, juce::Colour c)
    {
        i.set(name, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue());
    }
    static void rgba(GlDrawItem& i, const char* name, juce::Colour c)
    {
        i.set(name, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha());
    }

    void fill(juce::Rectangle<int> r, juce::Colour c) { rgba(add(kFill, r, false), "fillcolor", c); }

    // Rainbow wash over r, in pixels. Its palette shift is wash_shift, so its hue depends on
    // select mode.
    void wash(juce::Rectangle<int> r, float alpha)
    {
        GlDrawItem& i = add(kEditRainbow, r);
        i.set("rectAlpha", alpha).set("gradientcolor", wash_shift);
        rgb(i, "color", juce::Colours::white);
    }

    void line_v(float u, float vpos, juce::Colour c, float alpha, float width, juce::Rectangle<int> r)
    {
        GlDrawItem& i = add(kLineV, r);
        i.set("location", u, vpos).set("linealpha", alpha).set("linewidth", width);
        rgb(i, "color", c);
    }

    void line_angle(float u, float vpos, float rad, juce::Colour c, float alpha, float width, juce::Rectangle<int> r)
    {
        GlDrawItem& i = add(kLineAngle, r);
        i.set("location", u, vpos).set("rad", rad).set("linealpha", alpha).set("linewidth", width);
        rgb(i, "color", c);
    }

    // Parameters for kEditNotches; the defaults are the bar offset, half-size and taper that most
    // notches use.
    struct Notches
    {
        float pos_x, pos_y, angle, reduce;
        juce::Colour colour;
        float c_dist = 0.55f, size = 0.045f, skew = 1.53f;
    };
    // The edge softness grows with reduce so that shrunken notches stay smooth; reduce 4.2 gives
    // aa 0.031.
    void notches(const Notches& n, juce::Rectangle<int> r)
    {
        GlDrawItem& i = add(kEditNotches, r);
        i.set("pos", n.pos_x, n.pos_y)
            .set("angle", n.angle)
            .set("reduce", n.reduce)
            .set("c_dist", n.c_dist)
            .set("notchSize", n.size)
            .set("skew", n.skew)
            .set("aa", n.reduce * 0.005f + 0.01f);
        rgba(i, "arrow_color", n.colour);
    }

    // A 3-pixel frame around the columns x0 .. x0 + w of the curve area.
    void range_frame(int x0, int w, juce::Colour c)
    {
        // The left and right bars are 3 pixels wide, at x0 - 1 and x0 + w - 2, running from Ay + 1
        // for Ah - 2 rows. The top and bottom bars span w + 2 columns at Ay - 2 and Ay + Ah - 1. A
        // width under 2 clamps inner to 0, so no size goes negative.
        const int inner = std::max(w - 2, 0);
        const int tall = std::max(g.Ah - 2, 0);
        fill({ x0 - 1, g.Ay + 1, 3, tall }, c);
        fill({ x0 + inner, g.Ay + 1, 3, tall }, c);
        fill({ x0 - 1, g.Ay - 2, inner + 4, 3 }, c);
        fill({ x0 - 1, g.Ay + g.Ah - 1, inner + 4, 3 }, c);
    }

    // Skipped when note snap is on without grid snap, since note rows take its place.
    // Fill_From_Level switches to greys on black, and drawing tools 1 to 3 without grid snap show
    // only vertical lines in the snap colour. iResolution is the area rather than the view, so the
    // grid spacing follows the curve area.
    void grid()
    {
        if (v.Note_Snap && ! v.Grid_Snap)
            return;
        juce::Colour grid_colour = v.Colour_Grid.interpolatedWith(v.Colour_Grid_Snap, v.Grid_Snap_Fade);
        juce::Colour back = v.Colour_Background;
        if (v.Fill_From_Level)
        {
            grid_colour = juce::Colours::darkgrey.interpolatedWith(juce::Colours::grey, v.Grid_Snap_Fade);
            back = juce::Colours::black;
        }
        float hreduce = 0.0f;
        if (v.Edit_Tool >= 1 && v.Edit_Tool <= 3 && ! v.Grid_Snap)
        {
            grid_colour = v.Colour_Grid_Snap;
            hreduce = 10.0f;
        }
        GlDrawItem& i = add(kEditGrid, g.area(), false);
        i.set("iResolution", (float) g.Aw, (float) g.Ah)
            .set("ustart", (float) g.Ax, (float) g.Ay)
            .set("gridXY", (float) v.Grid_X, (float) v.Grid_Y)
            .set("pixsize", 1.0f)
            .set("hreduce", hreduce);
        rgba(i, "gridcolor", grid_colour);
        rgba(i, "backcolor", back);
    }

    // Draws a row for the root of each octave and for each step whose bit is set in Scale_Mask.
    // Roots are brighter (0.3 against 0.12), and every row fades out as grid snap fades in. With
    // Ah 480, row 12 lies 60 pixels above the area's bottom; its item is 9 pixels tall around that
    // row, and location converts the row to an upward view fraction.
    void note_rows()
    {
        if (! v.Note_Snap || v.Scale_Mask == 0)
            return;
        for (int row = 0; row <= kNoteRows; ++row)
        {
            const int step = row % kOctave;
            const bool root = step == 0;
            if (! root && (v.Scale_Mask & (1 << step)) == 0)
                continue;
            const float y = g.Ay + g.Ah - row * (float) g.Ah / kNoteRows;
            const float alpha = (1.0f - v.Grid_Snap_Fade) * (root ? 0.3f : 0.12f);
            GlDrawItem& i = add(kLineH, { g.Ax, static_cast<int>(y - 4.6f), g.Aw, 9 });
            i.set("location", 0.0f, 1.0f - y / g.H).set("linealpha", alpha).set("linewidth", 2.3f);
            rgb(i, "color", kNoteColour);
        }
    }

    // In select mode a hover line passes through the hover point, tilted by Tilt. A
    // near-horizontal line (angle under 0.001) needs only a band; any other needs the whole view.
    // With Snap_Hold set, notches mark the point: tilted accent notches while the hover line
    // shows, white tilt notches whose spread grows with |Tilt| (full at 0.2), then level accent
    // notches. These last reuse the rectangle that the tilt notches enlarge from H/6 to H/3.
    void guides()
    {
        const float ratio = (float) g.W / g.H;
        if (v.Select_Mode && v.Hover_Line_Fade > 0.0f)
        {
            const float a = std::atan(ratio * v.Tilt * 0.5f);
            const juce::Rectangle<int> r = std::abs(a) < 0.001f ? g.horizontal_band(hv) : g.view();
            line_angle(hu, hv, kPi / 2.0f - a, v.Colour_Accent, v.Hover_Line_Fade, 1.5f, r);
        }
        if (v.Hover_Point_Fade > 0.0f)
            line_v(hu, hv, v.Colour_Accent, v.Hover_Point_Fade, 2.0f, g.vertical_band(hu));
        if (v.Snap_Hold == 0)
            return;
        const int mx = pixel_trunc(hu * g.W), my = pixel_trunc((1.0f - hv) * g.H);
        juce::Rectangle<int> last = g.square(mx, my, g.H / 6);
        if (v.Hover_Line_Fade > 0.0f)
        {
            notches({ hu, hv, std::atan((v.Tilt_Indicator + v.Tilt) * ratio * 0.5f), v.Hover_Point_Fade * 1.2f + 4.2f,
                      with_alpha(v.Colour_Accent, v.Hover_Line_Fade) },
                    last);
            if (v.Tilt != 0.0f)
            {
                const float t = std::min(1.0f, 5.0f * std::abs(v.Tilt));
                Notches tilt { hu, hv, std::atan(v.Tilt * ratio * 0.5f) + kPi / 2.0f, 1.0f,
                               with_alpha(juce::Colours::white, t) };
                tilt.c_dist = 0.18f * t + 0.031f;
                tilt.size = 0.01f;
                tilt.skew = 0.8f;
                last = g.square(mx, my, g.H / 3);
                notches(tilt, last);
            }
        }
        if (v.Hover_Point_Fade > 0.0f)
            notches({ hu, hv, kPi / 2.0f, v.Hover_Line_Fade * 1.2f + 4.2f,
                      with_alpha(v.Colour_Accent, v.Hover_Point_Fade) },
                    last);
    }

    // In mode 1 while playing, draws a vertical line at the play position inside the area. In mode
    // 0, draws crossing lines at the phase point: the horizontal one (rad pi/2) in a band and the
    // vertical one (rad 0) over the whole view.
    void play_position()
    {
        const float accent_alpha = v.Colour_Accent.getFloatAlpha();
        if (v.SG_Mode == 1 && v.Playing)
            line_v(playhead, 0.5f, v.Colour_Accent, accent_alpha, 2.0f, g.vertical_band_in_area(playhead));
        if (v.SG_Mode == 0)
        {
            const float pu = g.u(v.Phase_X), pv = g.v(v.Phase_Y);
            line_angle(pu, pv, kPi / 2.0f, v.Colour_Accent, accent_alpha, 2.0f, g.horizontal_band(pv));
            line_angle(pu, pv, 0.0f, v.Colour_Accent, accent_alpha, 2.0f, g.view());
        }
    }

    // Hidden when not selecting and the offset is 0. A negative offset is drawn at offset + 1 in
    // blue, so -0.25 sits where 0.75 would. The item spans from W/256 left of the marker to W/32
    // right of it, and from near the top down to the area's bottom.
    void start_marker()
    {
        const float st = f.phase_offset;
        if (! v.Select_Mode && st == 0.0f)
            return;
        const float u = (st < 0.0f ? st + 1.0f : st) * g.sx + g.left;
        const int x = pixel_trunc(g.W * u);
        const int x0 = std::max(0, x - g.W / 256), x1 = std::min(g.W, x + g.W / 32);
        const int y0 = std::min(static_cast<int>(0.005f * g.Aw), g.Ay + g.Ah);
        GlDrawItem& i = add(kStartMarker, { x0, y0, x1 - x0, g.Ay + g.Ah - y0 });
        i.set("location", u)
            .set("is_negative_blue", st < 0.0f ? 1.0f : 0.0f)
            .set("glow", v.Start_Drag ? 1.0f : 1.5f)
            .set("alpha", v.Select_Mode ? v.Select_Fade : 0.15f);
    }

    // Drawn only while playing: a rounded bar near the right edge, 0.032 * H wide, reaching from
    // the engine value's height down to the area's bottom. With Engine_Value 1 it starts 0.0025 *
    // Ah below the area's top and is 0.9965 * Ah tall.
    void level_bar()
    {
        if (! v.Playing)
            return;
        const float x = 0.996f * g.W - 0.032f * g.H;
        const float y = (1.0f - v.Engine_Value + 0.0025f) * g.Ah + g.Ay;
        GlDrawItem& i = add(kRoundedBox, g.view());
        i.set("location", x, y)
            .set("size", 0.032f * g.H, 0.999f * g.Ah + g.Ay - y)
            .set("rectAlpha", 0.2f + 0.18f * v.Outside_Fade)
            .set("radius", 0.007f * g.H);
        rgb(i, "color", v.Colour_Level_Bar);
    }

    // A white column for each active repeat mark, at 22% of its level and fading out as
    // Selection_Fade rises.
    void repeat_marks()
    {
        for (int k = 0; k < CurveViewState::kRepeatMarks; ++k)
            if (v.Repeat_Mark_Level[k] > 0.0f)
                fill(g.columns(v.Repeat_Mark_X1[k], v.Repeat_Mark_X2[k]),
                     with_alpha(juce::Colours::white, v.Repeat_Mark_Level[k] * (1.0f - v.Selection_Fade) * 0.22f));
    }

    // When both ends are exactly 0 there is no selection, and the hint washes the whole area.
    void range_hint()
    {
        if (v.Range_Hint_Fade <= 0.0f)
            return;
        const float lo = std::min(v.Select_X1, v.Select_X2), hi = std::max(v.Select_X1, v.Select_X2);
        const bool none = v.Select_X1 == 0.0f && v.Select_X2 == 0.0f;
        wash(none ? g.area() : g.columns(lo, hi), v.Range_Hint_Fade * 0.19f);
    }

    // Washes the cleared columns and frames them while the flash lasts; a range under one pixel
    // wide gets no frame.
    void cleared_flash()
    {
        if (v.Clear_Flash <= 0.0f)
            return;
        const float lo = std::min(v.Cleared_X1, v.Cleared_X2), hi = std::max(v.Cleared_X1, v.Cleared_X2);
        const juce::Rectangle<int> r = g.columns(lo, hi);
        wash(r, (1.0f - v.Selection_Fade) * v.Clear_Flash * kWashAlpha);
        if (r.getWidth() >= 1)
            range_frame(r.getX(), r.getWidth(), with_alpha(juce::Colours::white, 0.6f * v.Clear_Flash));
    }

    void block_zone()
    {
        if (v.Block_Zone_Fade > 0.0f)
            line_v(hu, hv, v.Colour_Accent, v.Block_Zone_Fade, 1.5f, g.vertical_band_in_area(hu));
    }

    // Draws nothing for an empty block range or a finished fade.
    void block_range()
    {
        if (v.Block_X1 == v.Block_X2 || v.Block_Op_Fade <= 0.0f)
            return;
        wash(g.columns(std::min(v.Block_X1, v.Block_X2), std::max(v.Block_X1, v.Block_X2)),
             v.Block_Op_Fade * (1.0f - v.Selection_Fade) * kWashAlpha);
    }

    // An empty selection draws nothing. Edge grips appear only on sides away from the area's ends,
    // and handles are drawn unless the selection is exactly 0 to 1. Bar sizes follow the area
    // height: Ah 600 gives b1 6, b5 30, b15 4 and s15 40.
    void selection()
    {
        const float lo = std::min(v.Select_X1, v.Select_X2), hi = std::max(v.Select_X1, v.Select_X2);
        if (lo == hi)
            return;
        const juce::Rectangle<int> r = g.columns(lo, hi);
        wash(r, (1.0f - v.Selection_Fade) * v.Select_Fade * kWashAlpha);
        range_frame(r.getX(), r.getWidth(), with_alpha(juce::Colours::white, 0.2f + 0.4f * zone_block));
        const int h = g.Ah;
        const Bars b { std::max(1, h / 100), std::max(1, h / 20), std::max(1, h / 150), std::max(1, h / 15) };
        if (lo > 0.0f)
            left_edge(r.getX(), b);
        if (hi < 1.0f)
            right_edge(r, b);
        if (! (lo == 0.0f && hi == 1.0f))
            handles(r);
    }

    struct Bars
    {
        int b1, b5, b15, s15;
    };

    // Three grip bars step leftwards from the edge, and an L mark sits at the bottom. Each slides
    // by s15 * (1 - f²) as its fade f changes: at fade 1 it is at rest, and at fade 0 it sits s15
    // pixels further right. The zone fade adds 0.3 times its value to both alphas.
    void left_edge(int edge, const Bars& b)
    {
        const float q = 0.3f * zone_left;
        const float r = v.Zone_Repeat_L_Fade, e = v.Zone_Expand_L_Fade;
        const juce::Colour grip = with_alpha(juce::Colours::white, clamp01(0.7f * r + q));
        const int x = edge + static_cast<int>(b.s15 * (1.0f - r * r)) - (2 * b.b15 + b.b1);
        for (int k = 0; k < 3; ++k)
            fill({ x - k * (b.b1 + b.b15), g.Ay + b.b5 / 3, b.b1, b.b5 }, grip);
        const juce::Colour mark = with_alpha(juce::Colours::white, clamp01(0.7f * e + q));
        const int bx = edge + static_cast<int>(b.s15 * (1.0f - e * e)) - (b.b1 + 2 * b.b15);
        const int by = g.Ay + g.Ah - b.b5 - b.b5 / 3;
        fill({ bx, by, b.b1, b.b5 }, mark);
        fill({ bx - b.b5 / 2, by, b.b5 / 2, b.b1 }, mark);
        if (zone_left > 0.0f)
            edge_notches(edge - 1, zone_left);
    }

    // Mirrors left_edge. The bars step rightwards and are offset by s15 * f², so they move right
    // as the fade rises, and the notched bar goes on the frame's right bar at the range's x +
    // width - 2.
    void right_edge(juce::Rectangle<int> range, const Bars& b)
    {
        const int edge = range.getRight();
        const float q = 0.3f * zone_right;
        const float r = v.Zone_Repeat_R_Fade, e = v.Zone_Expand_R_Fade;
        const juce::Colour grip = with_alpha(juce::Colours::white, clamp01(0.7f * r + q));
        const int x = edge - b.b1 - 1 + static_cast<int>(b.s15 * r * r) - 7 * b.b15;
        for (int k = 0; k < 3; ++k)
            fill({ x + k * (b.b1 + b.b15), g.Ay + b.b5 / 3, b.b1, b.b5 }, grip);
        const juce::Colour mark = with_alpha(juce::Colours::white, clamp01(0.7f * e + q));
        const int bx = edge - b.b1 - 1 + static_cast<int>(b.s15 * e * e) - 7 * b.b15;
        const int by = g.Ay + g.Ah - b.b5 - b.b5 / 3;
        fill({ bx, by, b.b1, b.b5 }, mark);
        fill({ bx + b.b1, by, b.b5 / 2, b.b1 }, mark);
        if (zone_right > 0.0f)
            edge_notches(range.getX() + std::max(range.getWidth() - 2, 0), zone_right);
    }

    // The frame's bar at x again, brighter, with notches showing it can be dragged.
    void edge_notches(int bar_x, float level)
    {
        fill({ bar_x, g.Ay + 1, 3, std::max(g.Ah - 2, 0) }, with_alpha(juce::Colours::white, level));
        // The notches sit on the bar's centre, halfway down the view, in a rectangle H/6 wide and
        // H/23 tall.
        const float cx = bar_x + 1.5f;
        notches({ cx / g.W, 0.5f, kPi / 2.0f, level * 1.2f + 4.2f, with_alpha(juce::Colours::white, level) },
                { static_cast<int>(cx - g.H / 12), g.H / 2 - g.H / 46, g.H / 6, g.H / 23 });
    }

    // The copy handle is a cross 8.5% down the area, and the move handle is a box 91.5% down. k =
    // 0.05 / d grows as the selection narrows (width 0.05 or more gives 2, width 0.01 gives 10)
    // and shrinks the arrows through reduce. Zone_Move_Fade grows both handles in 2-pixel steps,
    // by 4 and 6 pixels at 1, and a selected point's fade dims them.
    void handles(juce::Rectangle<int> r)
    {
        const float cx = r.getX() + r.getWidth() / 2.0f;
        const float d = std::min(0.05f, v.Select_X2 - v.Select_X1) * 0.5f;
        const float k = d != 0.0f ? 0.05f / d : 1.0f;
        const float m = v.Zone_Move_Fade;
        const int grow_x = 2 * static_cast<int>(2.0f * m), grow_y = 2 * static_cast<int>(3.0f * m);

        const float copy_alpha = clamp01(v.Zone_Copy_Fade * (1.0f - hsp) + 0.2f - 0.2f * hsp);
        const float cy = (g.Ay + 0.085f * g.Ah) / g.H;
        GlDrawItem& cross = add(kEditCross, g.square((int) cx, (int) (cy * g.H), g.H / 12));
        cross.set("centerUV", cx / g.W, cy)
            .set("lengthUV", d * (1.0f + 0.22f * copy_alpha))
            .set("thick", 0.1f)
            .set("justvertical", 0.0f);
        rgba(cross, "color", with_alpha(juce::Colours::white, copy_alpha));
        const float c = v.Zone_Copy_Fade * (1.0f - hsp);
        const juce::Rectangle<int> arrows((int) cx - (11 * g.H / 60 + grow_x) / 2, (int) (cy * g.H) - (g.H / 23 + grow_y) / 2,
                                          11 * g.H / 60 + grow_x, g.H / 23 + grow_y);
        if (c > 0.0f)
            block_arrows(cx / g.W, 1.0f - cy, c, k, arrows);

        const float move_alpha = clamp01(m * (1.0f - hsp) + 0.2f - 0.2f * hsp);
        const float my = g.Ay + 0.915f * g.Ah;
        const int hw = g.H / 23 + grow_x, hh = g.H / 17 + grow_y;
        fill({ (int) cx - hw / 2, (int) my - hh / 2, hw, hh }, with_alpha(juce::Colours::white, move_alpha));
        if (m * (1.0f - hsp) > 0.0f)
            block_arrows(cx / g.W, 1.0f - my / g.H, m * (1.0f - hsp), k, arrows.withCentre({ (int) cx, (int) my }));
    }

    // Arrow notches at reduce 2.4k with offset (0.54 * level + 0.9) / k, so they spread apart as
    // level rises.
    void block_arrows(float x, float y, float level, float k, juce::Rectangle<int> r)
    {
        Notches n { x, y, kPi / 2.0f, 2.4f * k, with_alpha(juce::Colours::white, 0.7f * level) };
        n.c_dist = (0.54f * level + 0.9f) / k;
        notches(n, r);
    }

    // Skipped unless both the band and selection fades are above 0. The corner order does not
    // matter, because the rectangle is built to span both points.
    void rubber_band()
    {
        const float a = v.Band_Fade * v.Selection_Fade;
        if (a <= 0.0f)
            return;
        const juce::Point<float> p1(g.W * g.u(v.Band_X1), g.H * (v.Band_Y1 * g.sy + g.bottom));
        const juce::Point<float> p2(g.W * g.u(v.Band_X2), g.H * (v.Band_Y2 * g.sy + g.bottom));
        wash(juce::Rectangle<float>(p1, p2).toNearestInt(), a * kWashAlpha);
    }

    // Adds one item per segment over its columns of the area. Endpoints are floored to pixel
    // columns. A segment within one column whose ends differ by at most half a pixel is skipped,
    // and one that stays in one column gets 2 extra columns. Line alpha runs from 1 when closed to
    // the line colour's alpha when Open_Fade is 1. Mode 0 uses the timed program with the phase as
    // its time, and a fixed gradient when filling from level. The other modes use the playhead,
    // fade the cage with selection and, with note snap, mark each segment's start.
    void curve()
    {
        const std::vector<VORN_SHAPE_SEGMENT_Short>& segments = *f.segments;
        const juce::Colour fill_colour = v.Colour_Fill.interpolatedWith(v.Colour_Fill_Select, v.Select_Fade);
        const float line_alpha = 1.0f - v.Open_Fade + v.Colour_Line.getFloatAlpha() * v.Open_Fade;
        const bool timed = v.SG_Mode == 0;
        const float phase_u = g.u(v.Phase_X);
        int previous_right = -1;
        for (const VORN_SHAPE_SEGMENT_Short& s : segments)
        {
            const float us = g.u(s.x1), ue = g.u(s.x2), vs = g.v(s.y1), ve = g.v(s.y2);
            const int P = pixel_floor(us * g.W), Q = pixel_floor(ue * g.W);
            const float p1x = clamp01((float) P / g.W), p1y = clamp01(vs);
            const float p2x = clamp01((float) Q / g.W), p2y = clamp01(ve);
            if (p2x == p1x && std::abs(p2y - p1y) <= 0.5f / v.View_Height_Px)
                continue;
            const int right = p1x == p2x ? Q + 2 : Q;
            const int x = std::max(previous_right - 2, P);
            const int width = right - P;
            previous_right = right;
            if (width <= 0)
                continue;
            GlDrawItem& i = add(timed ? kEditSegmentTime : kEditSegment, { x, g.Ay, width, std::max(g.Ah, 0) });
            i.set("pencilsizetime", 0.7f)
                .set("tailsize", 2.0f)
                .set("gradientmult", 1.0f / g.H)
                .set("gradientadd", 0.0f)
                .set("linealpha", line_alpha)
                .set("P1", p1x, p1y)
                .set("PC", clamp01(s.c), clamp01(s.d))
                .set("P2", p2x, p2y);
            rgba(i, "colorUnder", fill_colour);
            rgb(i, "LineColor", v.Colour_Line);
            if (timed)
            {
                const bool level = v.Fill_From_Level;
                i.set("time01", phase_u)
                    .set("gradient1", level ? 0.9f : v.Under_Gradient_1)
                    .set("gradient2", level ? 0.5f : v.Under_Gradient_2)
                    .set("cage", v.Open_Fade);
                rgba(i, "color_Out", v.Colour_Background);
                continue;
            }
            i.set("time01", playhead)
                .set("gradient1", v.Under_Gradient_1)
                .set("gradient2", v.Under_Gradient_2)
                .set("cage", (1.0f - v.Select_Fade) * v.Open_Fade);
            if (v.Note_Snap)
            {
                const juce::Colour mark = kNoteColour.withAlpha(kSegmentMarkAlpha);
                line_v(p1x, 0.5f, mark, mark.getFloatAlpha(), 2.0f, g.vertical_band_in_area(p1x));
            }
        }
    }

    // Draws the area border display_scale pixels thick (at least 1), plus one-pixel lines along
    // the view's top and bottom.
    void frame()
    {
        const juce::Colour c = juce::Colours::darkgrey;
        const int t = std::max(1, static_cast<int>(f.display_scale));
        fill({ g.Ax, g.Ay, t, g.Ah }, c);
        fill({ g.Ax + g.Aw + 1, g.Ay, t, g.Ah }, c);
        fill({ g.Ax, g.Ay - 1, g.Aw, t }, c);
        fill({ g.Ax, g.Ay - 1 + g.Ah, g.Aw, t }, c);
        fill({ 0, 0, g.W, 1 }, c);
        fill({ 0, g.H - 1, g.W, 1 }, c);
    }

    // Light centred on u, y, with y counted down from the top as the light programs expect.
    void point_light(float u, float y, float sel, float alpha, int side)
    {
        GlDrawItem& i = add(kPointLight, g.square(pixel_floor(u * g.W), pixel_floor(y * g.H), side));
        i.set("location", u, y).set("sel", sel).set("alpha", alpha);
    }

    // Puts a light at every segment start and at the last segment's end. A glowing point gets the
    // large square, and its sel is raised by 0.45 * hsp; with H 600 the squares are 14 and 34
    // pixels. Curved segments also get a ring at their control point, with sel clamped to 0..3,
    // hidden as Select_Fade reaches 1.
    void points()
    {
        const std::vector<VORN_SHAPE_SEGMENT_Short>& segments = *f.segments;
        const int small = 2 * (g.H / 80), large = 2 * (g.H / 34);
        const float open = v.Open_Fade;
        for (size_t k = 0; k < segments.size(); ++k)
        {
            const VORN_SHAPE_SEGMENT_Short& s = segments[k];
            const float us = g.u(s.x1), ys = 1.0f - g.v(s.y1);
            const float p = s.start_select_glow;
            point_light(us, ys, p > 0.0f ? p + 0.45f * hsp : 0.0f, (0.5f * p + 1.0f - 0.5f * v.Select_Fade) * open,
                        p > 0.0f ? large : small);
            if (k == 0 && v.Shape_LI)
                point_light(us - kLinkDotOffset, ys, 0.0f, open, small);
            if (k + 1 == segments.size())
            {
                const float e = s.end_select_glow;
                point_light(g.u(s.x2), 1.0f - g.v(s.y2), e > 0.0f ? e + 0.45f * hsp : 0.0f, open,
                            e > 0.0f ? large : small);
            }
        }
        const int ring = g.H / 32;
        for (const VORN_SHAPE_SEGMENT_Short& s : segments)
        {
            if (! s.curved)
                continue;
            const float u = g.u(s.control_x), y = 1.0f - g.v(s.control_y);
            GlDrawItem& i = add(kRing, { pixel_floor(u * g.W) + 1 - ring, pixel_floor(y * g.H) + 1 - ring,
                                         2 * ring, 2 * ring });
            i.set("location", u, y)
                .set("sel", std::clamp(s.handle_select_glow + 0.4f, 0.0f, 3.0f))
                .set("alpha", (1.0f - v.Select_Fade) * open);
        }
    }

    // Segments with no glow are skipped. The others get a sparkle at their start, and the last
    // segment also at its end, with alpha glow² times the dimming scale. Adding a random value to
    // the playhead gives each segment its own flicker. The count is of segments, so the last
    // segment's end sparkle adds nothing to it.
    int sparkles()
    {
        const int n = f.previous_sparkles;
        const float scale = n <= kSparkleFree ? 1.0f : std::clamp(1.0f - 0.01f * (n - kSparkleFree), 0.4f, 1.0f);
        const std::vector<VORN_SHAPE_SEGMENT_Short>& segments = *f.segments;
        int count = 0;
        for (size_t k = 0; k < segments.size(); ++k)
        {
            const VORN_SHAPE_SEGMENT_Short& s = segments[k];
            if (s.start_glow == 0.0f && s.end_glow == 0.0f)
                continue;
            const float time = playhead + (f.random != nullptr ? f.random->nextFloat() : 0.0f);
            sparkle(g.u(s.x1), 1.0f - g.v(s.y1), s.start_glow * s.start_glow * scale, time);
            ++count;
            if (k + 1 == segments.size())
                sparkle(g.u(s.x2), 1.0f - g.v(s.y2), s.end_glow * s.end_glow * scale, time);
        }
        return count;
    }

    void sparkle(float u, float y, float alpha, float time)
    {
        GlDrawItem& i = add(kSparkle, g.view());
        i.set("location", u, y).set("selalpha", alpha).set("sel", 0.0f).set("time", time);
    }

    const CurveFrame& f;
    const CurveViewState& v;
    const Geometry g;
    GlDrawList& list;
    const float hsp;
    const float playhead;
    const float hu, hv;
    const float wash_shift;
    float zone_block = 0.0f, zone_left = 0.0f, zone_right = 0.0f;
};
}   // namespace curve_frame_drawing
}

// Floors x to whole steps of 1/width: 0.337 with width 100 gives 0.33.
float snap_to_pixel(float x, float width) { return std::floor(x * width) / width; }

// Appends nothing and returns 0 when there is no view or no segments, or when the frame is under 2
// pixels in either direction.
int build_curve_frame(const CurveFrame& frame, GlDrawList& list)
{
    if (frame.view == nullptr || frame.segments == nullptr || frame.width < 2 || frame.height < 2)
        return 0;
    return curve_frame_drawing::Builder(frame, list).build();
}
