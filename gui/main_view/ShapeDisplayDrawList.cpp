/*
 * Turns one shape display into GL draw items, working from the element, a short copy of its shape
 * and the frame's size and scale. build_shape_display makes a DisplayBuilder for the call. The
 * constructor works out the padded pixel rectangle D and the display's pixel rows once. build then
 * appends each layer to the list in a fixed order: shadow box, grid with scale lines, position
 * lines, follow bar, start line, curve, vignette and LCD. Each layer is skipped when the style
 * value or state that gates it is off. The curve step reports a lit morph segment through
 * highlight, and scale_row maps a slot value to a scale-table row.
 */
#include "gui/main_view/ShapeDisplayDrawList.h"

#include "engine/FFX_Element.h"
#include "engine/scale_modes.h"
#include "gui/gl/DrawMath.h"
#include "gui/main_view/ElementColour.h"
#include "gui/main_view/MainViewPrograms.h"
#include "shapes/VORN_SHAPE_Short.h"

#include <algorithm>
#include <cmath>

namespace
{
// Qualified: a using-directive here would reach every file batched after this one.
namespace programs = main_view_programs;

constexpr int kMorphLevel = 26;       // the morph display whose lit segment carries the note marker
constexpr size_t kHighlightSlot = 0;  // arc slot of the highlight strength
constexpr size_t kScaleSlot = 9;      // arc slot of the scale
constexpr int kScaleLines = 96;       // semitones over eight octaves
const ElementColour kOrange { 1.0f, 165.0f / 255.0f, 0.0f, 1.0f };   // juce::Colours::orange

// Keeps the fractional part in [0, 1), so it also wraps negatives: -0.25 gives 0.75.
float fract(float v) { return v - std::floor(v); }

// Labels holding ":ANSNAP:" in any case get scale lines. The marker is
// translated once: translating takes JUCE's mappings lock, and this runs on
// the render thread every frame.
bool has_scale_marker(const FFX_Element& e)
{
    // A function-local static is initialised only once, even when the first calls race.
    static const juce::String marker = juce::translate(":ANSNAP:");
    // Searches the UTF-8 label, ignoring case, for the marker anywhere in it. An index of 0 or
    // more means it was found.
    return juce::CharacterFunctions::indexOfIgnoreCase(juce::CharPointer_UTF8(e.label), marker.getCharPointer()) >= 0;
}

// Moves each channel linearly towards 1 by q: q = 0 keeps the colour and q = 1 gives opaque white.
// For example, r = 0.4 with q = 0.5 becomes 0.7.
ElementColour towards_one(ElementColour c, float q)
{
    auto move = [q](float v) { return v * (1.0f - q) + q; };
    return { move(c.r), move(c.g), move(c.b), move(c.a) };
}

// Lives for a single build and holds only references. p is the element's style array, and each
// layer reads fixed slots of it.
class DisplayBuilder
{
public:
    DisplayBuilder(const FFX_Element& element, const VORN_SHAPE_Short& copy, const FrontPanelFrame& f, GlDrawList& l)
        : e(element), p(element.style), shape(copy), frame(f), list(l), W(static_cast<float>(f.width)),
          H(static_cast<float>(f.height)), s(f.scale), si(static_cast<int>(f.scale))
    {
        // The element in pixels, grown by 3 px on every side. With e.x = 0.1, e.w = 0.5 and W =
        // 600, x is 57 and the width is 300 + 6 = 306. The sizes are clamped at 0, so the
        // rectangle never gets a negative size.
        D = { trunc_int(e.x * W) - 3, trunc_int(e.y * H) - 3,
              std::max(0, trunc_int(W * (e.x + e.w) - e.x * W) + 6),
              std::max(0, trunc_int(H * (e.y + e.h) - e.y * H) + 6) };
        // The unpadded pixel rows of the display. rows is the difference of the truncated bottom
        // and top, so the curve columns end on the display's own bottom edge.
        top = trunc_int(e.y * H);
        rows = trunc_int(e.h * H + e.y * H) - top;
    }

    void build(HighlightedSegment& highlight)
    {
        // Each layer's gating style slot must be positive; zero or negative skips that layer.
        if (p[0] > 0.0f)
            shadow_box();
        if (p[6] > 0.0f)
            grid();
        // Always runs, since the curve needs the play position it returns even when no line is
        // drawn.
        const float xl = position_lines();
        // The bar needs a playing trace, a running engine, a visible alpha and a follow output
        // above 0.01.
        if (e.trace.playing != 0 && frame.engine_active && p[12] > 0.0f && e.value_follow > 0.01f)
            follow_bar();
        start_line();
        curve(xl, highlight);
        if (p[20] > 0.0f && p[25] > 0.0f)
            vignette();
        // The LCD overlay appears only at scale 1 or more, and its second parameter grows with the
        // scale.
        if (p[34] > 0.0f && s >= 1.0f)
            draw(programs::kLcd, D).set("rparam1", p[34]).set("rparam2", p[35] * s);
    }

private:
    // Appends an item for the program and area through add_draw and returns it, so uniforms can be
    // chained onto it.
    GlDrawItem& draw(int program, juce::Rectangle<int> area) { return add_draw(list, program, area, frame); }

    // A rectangle given by its edges; nothing when it is empty.
    template <typename Uniforms>
    void draw_piece(int program, int x, int y, int w, int h, const Uniforms& uniforms)
    {
        // Pieces whose edges cross give a width or height of 0 or less and are dropped.
        if (w > 0 && h > 0)
            uniforms(draw(program, { x, y, w, h }));
    }

    // With no arc values in the frame every slot reads 0, which leaves the highlight weak and the
    // scale lines off.
    float arc(size_t slot) const { return frame.arc_values != nullptr ? frame.arc_values[slot] : 0.0f; }

    void shadow_box();
    void grid();
    void scale_lines(juce::Rectangle<int> G);
    float position_lines();
    void follow_bar();
    void start_line();
    void curve(float xl, HighlightedSegment& highlight);
    void vignette();

    const FFX_Element& e;
    const float* p;
    const VORN_SHAPE_Short& shape;
    const FrontPanelFrame& frame;
    GlDrawList& list;
    const float W, H, s;
    const int si;
    juce::Rectangle<int> D;
    int top = 0, rows = 0;
};

// Drawn round the display only: the display covers the hole.
void DisplayBuilder::shadow_box()
{
    // The box reaches past the display by p[2] to p[5] tenths of its size on the left, top, right
    // and bottom. For example, p[2] = 1 and e.w = 0.5 extend it 0.05 of the view width to the
    // left.
    const float lx = W * (e.x - 0.1f * p[2] * e.w), ly = H * (e.y - 0.1f * p[4] * e.h);
    const float sx = W * (e.x + (0.1f * p[3] + 1.0f) * e.w) - lx, sy = H * (e.y + (0.1f * p[5] + 1.0f) * e.h) - ly;
    const ElementColour c = element_colour(e, 0);
    const auto uniforms = [&](GlDrawItem& item) {
        item.set("location", lx, ly)
            .set("size", sx, sy)
            .set("rectAlpha", p[0])
            .set("radius", p[1] * sy)
            .set("color", c.r, c.g, c.b);
    };
    // Pads the box by 1 px on every side and keeps it inside the frame.
    const juce::Rectangle<int> B = keep_inside({ trunc_int(lx) - 1, trunc_int(ly) - 1, trunc_int(sx) + 2, trunc_int(sy) + 2 },
                                               frame.width, frame.height);
    // The hole is D shrunk by 3 px times the integer scale. At scale 1 that is exactly the
    // unpadded display.
    const int hx = D.getX() + 3 * si, hy = D.getY() + 3 * si;
    const int hr = hx + D.getWidth() - 6 * si, hb = hy + D.getHeight() - 6 * si;
    draw_piece(programs::kRoundedBox, B.getX(), B.getY(), B.getWidth(), hy - B.getY(), uniforms);
    draw_piece(programs::kRoundedBox, B.getX(), hb, B.getWidth(), B.getBottom() - hb, uniforms);
    // Top and bottom strips take the full width. The side strips are limited to the band between
    // them, so no pixel is covered twice.
    const int band_top = std::max(B.getY(), hy), band_bottom = std::min(B.getBottom(), hb);
    draw_piece(programs::kRoundedBox, B.getX(), band_top, hx - B.getX(), band_bottom - band_top, uniforms);
    draw_piece(programs::kRoundedBox, hr, band_top, B.getRight() - hr, band_bottom - band_top, uniforms);
}

void DisplayBuilder::grid()
{
    // The grid sits 2.7 px times the scale inside D; at scale 2 that is a 5 px inset.
    const int g = trunc_int(2.7f * s);
    const juce::Rectangle<int> G(D.getX() + g, D.getY() + g, std::max(0, D.getWidth() - 2 * g),
                                 std::max(0, D.getHeight() - 2 * g));
    const ElementColour back = element_colour(e, e.trace.has_position != 0 ? 10 : 1);
    const ElementColour lines = element_colour(e, 2);
    // Pushed by hand: the area is clipped to the frame, while iResolution and ustart keep the
    // unclipped G.
    list.push_back({});
    GlDrawItem& item = list.back();
    item.program = programs::kGrid;
    item.area = keep_inside(G, frame.width, frame.height);
    item.set("iResolution", static_cast<float>(G.getWidth()), static_cast<float>(G.getHeight()))
        .set("ustart", static_cast<float>(G.getX()), static_cast<float>(G.getY()))
        .set("backcolor", back.r, back.g, back.b)
        .set("gridcolor", lines.r, lines.g, lines.b)
        .set("gridXY", static_cast<float>(e.grid_x), static_cast<float>(e.grid_y))
        .set("gridalpha", p[23])
        .set("gradientbottom", p[24] * 3.0f);
    // sv >= 1 means every semitone. Below 1, the value must give a positive row: sv = 0.01 gives
    // row 0, so no lines are drawn.
    const float sv = arc(kScaleSlot);
    if (frame.show_animation && has_scale_marker(e)
        && (sv >= 1.0f || (sv > 0.0f && scale_row(sv) > 0)))
        scale_lines(G);
}

// One line per semitone: octaves brighter, the scale's notes fainter, the
// rest off.
void DisplayBuilder::scale_lines(juce::Rectangle<int> G)
{
    const float sv = arc(kScaleSlot);
    const int n = sv >= 1.0f ? kAllSemitones : std::clamp(scale_row(sv), 0, kAllSemitones);
    // Runs i from 0 to kScaleLines inclusive, so both the bottom and the top edge of the grid get
    // a line.
    for (int i = 0; i <= kScaleLines; ++i)
    {
        // Octave lines get state 2 (alpha 51/255). Scale notes get state 1 (alpha 28/255), either
        // all of them or those whose table entry is not -1, and row 1 lights none.
        int state = i % kOctave == 0 ? 2 : 0;
        if (state == 0 && n == kAllSemitones)
            state = 1;
        else if (state == 0 && n != 1 && frame.scale_notes != nullptr && frame.scale_notes[n][i % kOctave] != -1.0)
            state = 1;
        if (state == 0)
            continue;
        // ly is measured upwards from the view's bottom, so its pixel row is G's bottom minus i/96
        // of G's height: i = 0 lands on the bottom edge and i = 96 on the top.
        const float ly = 1.0f - (static_cast<float>(G.getBottom()) - static_cast<float>(i * G.getHeight()) / kScaleLines) / H;
        draw(programs::kLineH, { G.getX(), trunc_int((1.0f - ly) * H - 4.0f), G.getWidth(), 8 })
            .set("location", 0.0f, ly)
            .set("linewidth", 1.8f)
            .set("color", kOrange.r, kOrange.g, kOrange.b)
            .set("linealpha", (state == 1 ? 28.0f : 51.0f) / 255.0f);
    }
}

// Returns the play position's x (a fraction of the view), which the curve
// of a curve-following display fills up to.
float DisplayBuilder::position_lines()
{
    const float v = e.value_in;
    // lw2 is at least 2, so each line's area is at least 8 px across.
    const float lw = p[27] * 7.0f + 0.1f, lw2 = std::max(2.0f, lw);
    const ElementColour c = element_colour(e, 6);
    const bool follows = e.kind == FFX_KIND_SHAPE;
    // A shape display wraps the phase-scaled input, so SP = 2 and v = 0.75 give 0.5. With ST = 0
    // and v = 1 the result stays 1 instead of wrapping to 0. Other kinds clamp v to 0..1.
    const float pos = follows ? (shape.ST == 0.0f && v == 1.0f ? 1.0f : fract(shape.SP * v)) : clamp01(v);
    const float xl = pos * e.w + e.x;
    // The negated test also returns when p[27] is NaN.
    if (! follows && ! (p[27] > 0.0f))
        return xl;
    // yl is the output's height above the view's bottom: value_out times the display's height,
    // plus the display's bottom edge.
    const float yl = follows ? e.value_out * e.h + (1.0f - (e.y + e.h)) : 0.0f;
    const auto line = [&](int program, juce::Rectangle<int> area) {
        draw(program, area)
            .set("location", xl, yl)
            .set("linewidth", lw)
            .set("color", c.r, c.g, c.b)
            .set("linealpha", c.a);
    };
    // The vertical line gets an area 4 * lw2 wide centred on xl. A shape display also gets a
    // horizontal line at yl.
    line(programs::kLineV, { trunc_int(xl * W - 2.0f * lw2), D.getY(), trunc_int(4.0f * lw2), D.getHeight() });
    if (follows)
        line(programs::kLineH, { D.getX(), trunc_int((1.0f - yl) * H - 2.0f * lw2), D.getWidth(), trunc_int(4.0f * lw2) });
    return xl;
}

// Grows upwards from the display's bottom edge with the follow output.
void DisplayBuilder::follow_bar()
{
    const float f = e.value_follow;
    const float wpx = W * (e.x + e.w) - e.x * W;
    // The +0.0001 keeps the width above 0. p[15] places the bar from 0.2 of the display's width
    // left of it (p[15] = 0) to 1.2 (p[15] = 1).
    const float bw = (p[14] + 0.0001f) * wpx;
    const float lx = e.x * W + (p[15] * 1.4f - 0.2f) * wpx, ly = H * (e.y + e.h) - H * f * e.h;
    // The height is the follow output times the display's height: f = 0.5, e.h = 0.4 and H = 400
    // give 80 px, rising from the bottom edge.
    const float sy = H * f * e.h;
    const ElementColour c = element_colour(e, 5);
    draw(programs::kRoundedBox, { trunc_int(lx) - 2, trunc_int(ly) - 2, trunc_int(bw) + 4, trunc_int(sy) + 4 })
        .set("location", lx, ly)
        .set("size", bw, sy)
        .set("rectAlpha", p[12])
        .set("radius", p[13] * bw)
        .set("color", c.r, c.g, c.b);
}

void DisplayBuilder::start_line()
{
    // A negative start is wrapped, so -0.25 becomes 0.75. It is then clamped, and 0 draws nothing.
    float a = shape.ST < 0.0f ? shape.ST + 1.0f : shape.ST;
    a = clamp01(a);
    if (a == 0.0f)
        return;
    const float lx = a * e.w + e.x;
    // A 12 px area centred on the line, moved so that it stays inside the frame.
    const int left = std::clamp(trunc_int(lx * W - 6.0f), 0, std::max(frame.width - 12, 0));
    draw(programs::kLineV, { left, D.getY(), std::min(12, frame.width), D.getHeight() })
        .set("location", lx, 0.0f)
        .set("linewidth", 3.0f)
        .set("linealpha", 0.68f)
        .set("color", kOrange.r, kOrange.g, kOrange.b);
}

// Each segment in its own pixel columns; a morph display's columns start at
// the segment's highest point, so the program runs on no pixel above it.
void DisplayBuilder::curve(float xl, HighlightedSegment& highlight)
{
    const bool follows = e.kind == FFX_KIND_SHAPE;
    const bool live = e.trace.has_position != 0;
    const ElementColour line = element_colour(e, 4);
    const ElementColour fill = element_colour(e, ! follows && live ? 11 : 3);
    const bool lit = e.trace.playing != 0 && frame.engine_active;
    // The small nudge puts a position exactly on a segment's start into that segment. Near the end
    // it wraps: 0.9999 becomes 0.0001.
    float t = e.value_in + 0.0002f;
    if (t >= 1.0f)
        t -= 1.0f;
    // GL y grows upwards, so this is the display's bottom edge measured from the view's bottom.
    const float bottom = 1.0f - e.y - e.h;
    int previous_right = -1;
    for (const VORN_SHAPE_SEGMENT_Short& g : shape.segments)
    {
        const int X1 = pixel_floor((g.x1 * e.w + e.x) * W);
        const int X2 = pixel_floor((g.x2 * e.w + e.x) * W);
        const float P1x = clamp01(static_cast<float>(X1) / W), P1y = clamp01(g.y1 * e.h + bottom);
        const float P2x = clamp01(static_cast<float>(X2) / W), P2y = clamp01(g.y2 * e.h + bottom);
        // A vertical step of no more than 1.5 px is skipped entirely and leaves previous_right
        // unchanged.
        const bool jump = P1x == P2x;
        if (jump && std::abs(P2y - P1y) <= 1.5f / H)
            continue;
        // A vertical step gets 2 px of width, so it still draws.
        const int right = X2 + (jump ? 2 : 0);
        const int left = std::max(previous_right - 2, X1);
        const int width = right - X1;
        previous_right = right;

        if (follows)
        {
            if (width <= 0)
                continue;
            const ElementColour out = element_colour(e, 12);
            // A curve-following display draws the time-aware curve over the full rows, filling up
            // to xl.
            draw(programs::kCurveTime, { left, top, width, rows })
                .set("P1", P1x, P1y)
                .set("PC", clamp01(g.c), clamp01(g.d))
                .set("P2", P2x, P2y)
                .set("time01", xl)
                .set("colorUnder", fill.r, fill.g, fill.b, fill.a)
                .set("color_Out", out.r, out.g, out.b, out.a)
                .set("LineColor", line.r, line.g, line.b)
                .set("linealpha", line.a)
                .set("gradient1", p[18])
                .set("gradient2", p[19])
                .set("gradientmult", 1.0f / (H * e.h))
                .set("gradientadd", e.y * H)
                .set("pencilsizetime", 0.7f)
                .set("tailsize", 2.0f);
            continue;
        }

        float hl = 0.0f, gradient1 = p[18], gradient2 = p[19];
        ElementColour under = fill;
        // The column starts 3 px above the segment's higher end and runs down to the display's
        // bottom row.
        const int row = trunc_int(H * (1.0f - std::max(P1y, P2y)) - 3.0f);
        const juce::Rectangle<int> column(left, row, width, std::max(0, top + rows - row));
        // k runs from 0.1 to 1. The gradients move towards 0.88 by k, and the fill moves towards
        // white by sqrt(k) + 0.2: arc 0 gives k = 0.1 and a blend of about 0.52.
        if (lit && e.level == kMorphLevel && g.x1 <= t && t < g.x2)
        {
            const float k = arc(kHighlightSlot) * 0.9f + 0.1f;
            gradient1 = p[18] * (1.0f - k) + 0.88f * k;
            gradient2 = p[19] * (1.0f - k) + 0.88f * k;
            under = towards_one(under, std::min(1.0f, std::sqrt(k) + 0.2f));
            hl = 1.27f;
            // This is set before the width check, so a zero-width segment can still be reported,
            // and a later match replaces an earlier one.
            highlight = { true, column };
        }
        else if (lit && e.level != kMorphLevel && g.x1 <= t)
            hl = clamp01(1.0f - 4.0f * (t - g.x1));
        // Scaled down, the highlight's 1.27 becomes about 1.02. The line colour blends towards
        // white by hl, the alpha is at least hl, and the pencil widens by hl.
        hl *= 0.8f;
        if (width <= 0)
            continue;
        // A display with a live position draws its line at half alpha.
        const float a0 = live ? line.a * 0.5f : line.a;
        draw(programs::kCurve, column)
            .set("P1", P1x, P1y)
            .set("PC", clamp01(g.c), clamp01(g.d))
            .set("P2", P2x, P2y)
            .set("colorUnder", under.r, under.g, under.b, under.a)
            .set("LineColor", line.r * (1.0f - hl) + hl, line.g * (1.0f - hl) + hl, line.b * (1.0f - hl) + hl)
            .set("linealpha", std::max(hl, a0))
            .set("psize", (p[26] * 3.0f + 0.25f) * s + hl)
            .set("gradient1", gradient1)
            .set("gradient2", gradient2)
            .set("gradientmult", 1.0f / (H * e.h))
            .set("gradientadd", e.y * H);
    }
}

// Over the whole display, or as four strips round a hole in its middle.
void DisplayBuilder::vignette()
{
    // The vertical inset is 30 * p[22] px. The horizontal inset is scaled by D's aspect ratio, and
    // a zero-height D gives no horizontal inset, which avoids a division by zero.
    const float dv = 30.0f * p[22];
    const int iy = trunc_int(dv);
    const int ix = D.getHeight() > 0 ? trunc_int(static_cast<float>(D.getWidth()) * dv / static_cast<float>(D.getHeight())) : 0;
    const float vx = static_cast<float>(D.getX() + ix), vy = static_cast<float>(D.getY() + iy);
    const float vw = static_cast<float>(std::max(0, D.getWidth() - 2 * ix));
    const float vh = static_cast<float>(std::max(0, D.getHeight() - 2 * iy));
    const auto uniforms = [&](GlDrawItem& item) {
        item.set("location", vx, vy)
            .set("size", vw, vh)
            .set("vignette", clamp01(W * p[20] * 0.001f))
            .set("vignetteAlpha", 1.0f - p[21]);
    };
    // Only an exact 1 covers the whole display; any other value cuts a hole.
    if (p[25] == 1.0f)
    {
        uniforms(draw(programs::kVignette, D));
        return;
    }
    // The hole's margins are p[25]/1.8 of D's size. Its far edges are pulled in by 6 px from the
    // unpadded origin.
    const int hx = trunc_int(static_cast<float>(D.getWidth()) / 1.8f * p[25]);
    const int hy = trunc_int(static_cast<float>(D.getHeight()) / 1.8f * p[25]);
    const int ht = trunc_int(e.y * H) + hy, hb = ht + std::max(0, D.getHeight() - 2 * hy) - 6;
    const int hl = trunc_int(e.x * W) + hx, hr = hl + std::max(0, D.getWidth() - 2 * hx) - 6;
    // The mins keep the strips' tops from passing their bottoms. Where the edges still cross, the
    // sizes come out non-positive and the strips are dropped.
    const int upper = std::min(D.getY(), ht), side_top = std::min(ht, hb), outer_left = std::min(D.getX(), hl);
    draw_piece(programs::kVignette, D.getX(), upper, D.getWidth(), ht - upper, uniforms);
    draw_piece(programs::kVignette, D.getX(), hb, D.getWidth(), D.getBottom() - hb, uniforms);
    draw_piece(programs::kVignette, outer_left, side_top, hl - outer_left, hb - side_top, uniforms);
    draw_piece(programs::kVignette, hr, side_top, D.getRight() - hr, hb - side_top, uniforms);
}
}

void build_shape_display(const FFX_Element& e, const VORN_SHAPE_Short& shape, const FrontPanelFrame& frame,
                         GlDrawList& list, HighlightedSegment& highlight)
{
    DisplayBuilder(e, shape, frame, list).build(highlight);
}

// Rounds sv to a row. For example, sv = 0.5 gives floor(0.5135 * 37) = 19, and sv = 0.01 gives 0.
int scale_row(float sv) { return static_cast<int>(std::floor((static_cast<double>(sv) + 0.013513514) * 37.0)); }
