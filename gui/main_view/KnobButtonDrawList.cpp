/*
 * Draws knobs and buttons in two stages. During the element walk, knob and buttons append the
 * parts that belong in element order: a knob's ticks, shadow, body and cap, and a button's
 * unpressed face. They also store what the knob light, pointer and button glow need in fixed-size
 * records. lights_and_glows runs once after all elements and turns those records into draws, so
 * these lie above every element. begin_frame starts each frame by resetting the record counts, and
 * entries past kMaxRecords are dropped.
 */
#include "gui/main_view/KnobButtonDrawList.h"

#include "engine/FFX_Element.h"
#include "gui/gl/PixelCast.h"
#include "gui/main_view/ElementColour.h"
#include "gui/main_view/FFX_Controls.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/MainViewPrograms.h"

#include <algorithm>
#include <cmath>

namespace
{
// Qualified: a using-directive here would reach every file batched after this one.
namespace programs = main_view_programs;

// A knob's value turns its pointer over 270 degrees, from the lower left
// (-135 degrees) to the lower right.
constexpr float kTravel = 4.712389f;
constexpr float kHalfTravel = 2.3561945f;
// Ticks start at minus a quarter pi radians.
constexpr float kTickStart = -0.7853975f;
constexpr float kTicksFullTurn = 28.274311f;   // 270 degrees over ndiv steps: kTicksFullTurn / (ndiv * 6)
constexpr float kKnobZoom = 1.51f * 1.02f;
constexpr float kFlickerShadowAlpha = 0.65f;
constexpr float kPointerZoomWithoutCap = 1.45f;
constexpr float kCapZoom = 7.8f;
constexpr float kPointerMargin = 7.0f;        // pixels at scale 1 round the pointer's ends
// Step counts above this, or below 3, leave a knob continuous.
constexpr int kMaxStepCount = 99;
// A glow falls off with distance in proportion to its light's strength, so
// the dragged knob's stronger end light reaches as much further: its light
// rectangle grows by that factor, up to this, and the program fades the glow
// to nothing between the style's rectangle and the grown one.
constexpr float kMaxLightGrowth = 3.0f;

// Element display values of a knob.
constexpr int kSteps = 48;       // step count / 100; 1 and above: a centred knob
// Value 32 sets the tick count; values 33 to 36 set the ticks' thinness, inner and outer size and
// draw area.
constexpr int kTicks = 32;
// Value 38 above 0 draws a cap; larger values shrink cap and pointer by (1 - value) · 7.8.
constexpr int kCap = 38;

// A box in view fractions: left, top, right, bottom.
struct Box
{
    float l, t, r, b;
};

Box lerp(const Box& a, const Box& b, float t)
{
    // t 0 gives a, t 1 gives b; 0.05 moves 5% of the way.
    auto mix = [t](float x, float y) { return x * (1.0f - t) + y * t; };
    return { mix(a.l, b.l), mix(a.t, b.t), mix(a.r, b.r), mix(a.b, b.b) };
}

juce::Rectangle<int> pixels(const Box& box, const FrontPanelFrame& frame)
{
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    // Each edge is clamped to the view and truncated, then the corners are ordered, so a box given
    // right before left covers the same span.
    const int l = pixel_trunc(std::clamp(box.l, 0.0f, 1.0f) * W);
    const int r = pixel_trunc(std::clamp(box.r, 0.0f, 1.0f) * W);
    const int t = pixel_trunc(std::clamp(box.t, 0.0f, 1.0f) * H);
    const int b = pixel_trunc(std::clamp(box.b, 0.0f, 1.0f) * H);
    return keep_inside({ std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t) }, frame.width, frame.height);
}

// A knob's square K1 grown by `times` about its centre.
Box knob_box(float cx, float cy, float hh, float proportion, float times)
{
    // The half width is the half height divided by the element's proportion, the factor
    // knob_geometry multiplies into its x position.
    const float half_w = times * hh / proportion, half_h = times * hh;
    return { cx - half_w, cy - half_h, cx + half_w, cy + half_h };
}

// How much further the dragged light reaches than at rest.
float light_growth(float radius, float radius_cursor)
{
    // Radius 0.05 with a cursor of 0.05 reaches 2 times as far; a cursor of 0.2 would give 5,
    // capped at 3. A cursor of 0, or NaN, gives 1, which leaves the light area as it was.
    if (! (radius_cursor > 0.0f))
        return 1.0f;
    const float reach = (radius + radius_cursor) / radius;
    // A zero rest radius with a positive cursor also gets the cap.
    return radius > 0.0f && reach < kMaxLightGrowth ? reach : kMaxLightGrowth;
}

// The light rectangle grown by `growth` about the centre of `box`, cut to the
// view: whole pixels that cover it.
juce::Rectangle<int> grown_pixels(const Box& box, float growth, const FrontPanelFrame& frame)
{
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    const float cx = (box.l + box.r) * 0.5f * W, cy = (box.t + box.b) * 0.5f * H;
    const float hx = std::abs(box.r - box.l) * 0.5f * W * growth, hy = std::abs(box.b - box.t) * 0.5f * H * growth;
    // Near edges floor and far edges ceil, so the pixels cover the grown box. The result is cut to
    // the view, not moved as keep_inside would.
    const int l = pixel_floor(cx - hx), t = pixel_floor(cy - hy);
    const int r = pixel_trunc(std::ceil(cx + hx)), b = pixel_trunc(std::ceil(cy + hy));
    return juce::Rectangle<int>({ l, t }, { r, b }).getIntersection({ 0, 0, frame.width, frame.height });
}

// Centre and half size of a box in pixels.
void put_box(float* to, const Box& box, const FrontPanelFrame& frame)
{
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    // These four values become the light program's lightbox.
    to[0] = (box.l + box.r) * 0.5f * W;
    to[1] = (box.t + box.b) * 0.5f * H;
    to[2] = std::abs(box.r - box.l) * 0.5f * W;
    to[3] = std::abs(box.b - box.t) * 0.5f * H;
}

void put_rectangle(float* to, juce::Rectangle<int> r)
{
    // Stored as floats in the records; rectangle_of truncates them back.
    to[0] = static_cast<float>(r.getX());
    to[1] = static_cast<float>(r.getY());
    to[2] = static_cast<float>(r.getWidth());
    to[3] = static_cast<float>(r.getHeight());
}

juce::Rectangle<int> rectangle_of(const float* from)
{
    return { static_cast<int>(from[0]), static_cast<int>(from[1]), static_cast<int>(from[2]), static_cast<int>(from[3]) };
}

void put_rgb(float* to, const FFX_Element& e, int k)
{
    for (int c = 0; c < 3; ++c)
        to[c] = element_component(e.colours[k][c]);
}

GlDrawItem& rgb(GlDrawItem& item, const char* name, const FFX_Element& e, int k)
{
    const ElementColour c = element_colour(e, k);
    return item.set(name, c.r, c.g, c.b);
}

GlDrawItem& rgba(GlDrawItem& item, const char* name, const FFX_Element& e, int k)
{
    const ElementColour c = element_colour(e, k);
    return item.set(name, c.r, c.g, c.b, c.a);
}

// Value 0 gives 135 degrees, 0.5 gives 0 and 1 gives -135, in radians.
float pointer_angle(float v) { return -(v * kTravel - kHalfTravel); }

// The index of the selected one of n positions for a value 0..1, as a
// stepped knob snaps.
int snapped_index(float v, int n)
{
    // For 0 < v < 1 this rounds v·m to the nearest index. With 5 positions, m is 4: 0.3 gives
    // floor(1.7) = 1 and 0.4 gives floor(2.1) = 2. At or below 0, or NaN, gives 0. Callers pass n
    // of at least 2, which keeps m above 0.
    const int m = n - 1;
    if (v >= 1.0f)
        return m;
    if (v > 0.0f)
        return std::clamp(static_cast<int>(std::floor((v + 0.5f / static_cast<float>(m)) * static_cast<float>(m))), 0, m);
    return 0;
}

// What a knob's draws share.
struct KnobGeometry
{
    // cx and cy are the knob's centre and hh its half height, all in view fractions. k1 is its
    // square, k20 twenty times it and kh half; draw areas lerp between kh and k20.
    float cx, cy, hh;
    float x, y;         // xypos
    float zoom;
    Box k1, k20, kh;
};

KnobGeometry knob_geometry(const FFX_Element& e)
{
    KnobGeometry g;
    g.cx = e.x + e.w / 2.0f;
    g.hh = e.h / 2.0f;
    g.cy = e.y + g.hh;
    g.x = g.cx * e.proportion;
    g.y = g.cy;
    // Zoom shrinks as the element widens, so the programs draw the knob at its element's size.
    g.zoom = kKnobZoom / (e.w * e.proportion);
    g.k1 = knob_box(g.cx, g.cy, g.hh, e.proportion, 1.0f);
    g.k20 = knob_box(g.cx, g.cy, g.hh, e.proportion, 20.0f);
    g.kh = knob_box(g.cx, g.cy, g.hh, e.proportion, 0.5f);
    return g;
}

void ticks(const FFX_Element& e, const KnobGeometry& g, int steps, const FrontPanelFrame& frame, GlDrawList& list)
{
    const float* p = e.style;
    // Value 32 at exactly 1 on a knob of 3 or more steps gives one tick per step: 12 steps give
    // ndiv 11. Otherwise value 32 at 0.5 gives floor(50.95) = 50.
    const bool one_per_step = p[kTicks] == 1.0f && p[kSteps] > 0.0f && p[kSteps] < 1.0f && steps >= 3;
    const float ndiv = one_per_step ? static_cast<float>(steps - 1) : std::floor(p[kTicks] * 99.9f + 1.0f);
    // Value 36 at 1 moves 5% from kh to k20, a half size of 0.5 + 0.05 · 19.5 = 1.475 half
    // heights.
    GlDrawItem& item = add_draw(list, programs::kKnobTicks, pixels(lerp(g.kh, g.k20, p[36] * 0.05f), frame), frame)
                           .set("xypos", g.x, g.y)
                           .set("zoom", g.zoom)
                           .set("ndiv", ndiv)
                           .set("startangle", kTickStart)
                           .set("sizeangle", kTicksFullTurn / (ndiv * 6.0f))
                           .set("thin", p[33] * 0.2f)
                           .set("aa", 0.015f)
                           .set("sizeint", p[34] * 3.0f)
                           .set("sizeext", p[35] * 3.0f);
    rgba(item, "linecolor", e, 9);
}

// The shadow jitters while the view flickers, as if lit by the flash.
void shadow(const FFX_Element& e, const KnobGeometry& g, const FrontPanelFrame& frame, GlDrawList& list)
{
    const float* p = e.style;
    // Flicker pushes the shadow right by 0.0125 to 0.2625 half heights and up or down by up to
    // 0.085, and fixes its alpha.
    float alpha = p[52], dx = 0.0f, dy = 0.0f;
    if (frame.flickering)
    {
        const float r1 = frame.next_random();
        const float r2 = frame.next_random();
        dx = (r1 + 0.05f) * g.hh * 0.25f;
        dy = (r2 - 0.5f) * g.hh * 0.17f;
        alpha = kFlickerShadowAlpha;
    }
    Box box = lerp(g.kh, g.k20, p[50] * 0.05f);
    // dx is in view heights; times H/W it becomes a width fraction for the box.
    const float shift_x = dx * static_cast<float>(frame.height) / static_cast<float>(frame.width);
    box = { box.l + shift_x, box.t + dy, box.r + shift_x, box.b + dy };
    // Value 10 also sets rparam8: 1 gives -2, 0 gives -102.
    add_draw(list, programs::kKnobShadow, pixels(box, frame), frame)
        .set("xypos", g.x + dx, g.y + dy)
        .set("zoom", g.zoom)
        .set("rparam8", (1.0f - p[10]) * -100.0f - 2.0f)
        .set("alphashadow", alpha);
}

void body(const FFX_Element& e, const KnobGeometry& g, float av, float edge, juce::Rectangle<int> area,
          const FrontPanelFrame& frame, GlDrawList& list)
{
    const float* p = e.style;
    // rparam2 is the reciprocal of rparam1 plus 0.001, so value 0 at 0 gives 1000. N runs 2 to 52
    // from value 8.
    GlDrawItem& item = add_draw(list, programs::kKnobBody, area, frame)
                           .set("xypos", g.x, g.y)
                           .set("zoom", g.zoom)
                           .set("rparam1", p[0] * 4.0f)
                           .set("rparam2", 1.0f / (p[0] * 4.0f + 0.001f))
                           .set("rparam3", p[1] * p[1] * 50.0f + 0.001f)
                           .set("rparam4", p[2] * p[2] * 0.1f)
                           .set("rparam5", p[3] * 4.0f)
                           .set("rparam6", p[4] * 0.34f)
                           .set("rparam7", edge)
                           .set("rparam9", p[7] * 2.0f - 1.0f)
                           .set("rparamA", (1.0f - p[9]) * 0.5f)
                           .set("rparamB", (1.0f - p[5]) * 1.5f)
                           .set("rparamF", p[6])
                           .set("rparamK", p[28] * 0.15f)
                           .set("rparamL", p[29])
                           .set("rparamM", p[30])
                           .set("rparamN", p[31])
                           .set("av", av)
                           .set("N", std::floor(p[8] * 50.0f + 2.0f))
                           .set("Cupmetallike", p[11] * 2.0f)
                           .set("black", p[53]);
    rgb(item, "CranColor", e, 1);
    rgb(item, "CupColor", e, 2);
    rgb(item, "AroundCupColor", e, 3);
}

void cap(const FFX_Element& e, const KnobGeometry& g, float av, juce::Rectangle<int> area, const FrontPanelFrame& frame,
         GlDrawList& list)
{
    const float* p = e.style;
    const float shape = p[40] + 0.01f;
    // shape is offset by 0.01 so CRANSHAPEINV stays finite at value 0. avADD turns value 42 into
    // an angle as if it were a knob value.
    GlDrawItem& item = add_draw(list, programs::kKnobCap, area, frame)
                           .set("xypos", g.x, g.y)
                           .set("zoom", g.zoom * (1.0f - p[kCap]) * kCapZoom)
                           .set("CRANNUM", std::floor(p[39] * 50.0f + 2.0f))
                           .set("CRANSHAPE", shape)
                           .set("CRANSHAPEINV", 1.0f / shape)
                           .set("CRANSIZE", p[41])
                           .set("av", av)
                           .set("avADD", pointer_angle(p[42]))
                           .set("brush1", 10.0f)
                           .set("brush2", 1.0f)
                           .set("brush4", 1.1f)
                           .set("brush5", 32.0f)
                           .set("brushsize", p[44])
                           .set("shineY", (1.0f - p[45]) + 0.5f)
                           .set("shineness", p[43])
                           .set("shinesmooth", p[47])
                           .set("aa", p[46] * 0.1f)
                           .set("Edge", p[37] * 0.1f + 0.01f);
    rgba(item, "aroundcolor", e, 10);
    rgba(item, "cupcolor", e, 11);
    rgba(item, "brushcolor", e, 12);
}
}

// Cell room is reserved once, before any frame fills it.
KnobButtonDrawList::KnobButtonDrawList() { cells.reserve(kMaxButtonCells); }

void KnobButtonDrawList::begin_frame()
{
    // Only the counts reset; old records are overwritten as knobs and pressed buttons arrive.
    knobs = 0;
    glows = 0;
}

void KnobButtonDrawList::knob(const FFX_Element& e, int index, const FrontPanelFrame& frame, GlDrawList& list)
{
    const float* p = e.style;
    // Value 48 at 0.12 gives n 12. Only 3 to 99 reach FFX_quantise as a step count; any other
    // count passes 0.
    const int n = pixel_floor(p[kSteps] * 100.0f);
    const int steps = n >= 3 && n <= kMaxStepCount ? n : 0;
    // v sets the pointer's angle, f the light's value.
    const float v = FFX_quantise(e.value_in, steps);
    const float f = FFX_quantise(e.value_follow, steps);
    const KnobGeometry g = knob_geometry(e);
    const bool dragged = index == frame.drag_index;
    // Only the dragged knob gets c1 and c2. c1 is drag level squared times the fine pulse and
    // widens the light's cursor radius. c2 adds drag_level_slow · 0.04 to reflection.
    const float c1 = dragged ? frame.drag_level * frame.drag_level * frame.fine_pulse : 0.0f;
    const float c2 = dragged ? frame.drag_level_slow * 0.04f : 0.0f;
    const float av = pointer_angle(v);
    const bool centred = p[kSteps] >= 1.0f;
    // Value 48 at 1 or more gives a centred, two-light knob. Below that, a count of 1 or more, or
    // the one-light kind, gives one light. A plain knob with value 48 at 0 has neither.
    const bool one_light = ! centred && (n >= 1 || e.kind == FFX_KIND_KNOB_ONE_LIGHT);
    const bool has_cap = p[kCap] > 0.0f;
    const float H = static_cast<float>(frame.height);
    // With H 1000, value 15 at 0 gives 0.015 and at 0.5 gives 0.03.
    const float edge = (p[15] * p[15] * 4.0f + H * 0.001f) * 0.015f;

    // Ticks, shadow, body and cap are appended now, so later elements can lie over them.
    if (p[kTicks] > 0.0f)
        ticks(e, g, steps, frame, list);
    if (frame.show_animation && p[10] > 0.0f)
        shadow(e, g, frame, list);
    const juce::Rectangle<int> body_area = pixels(lerp(g.kh, g.k20, p[51] * 0.05f), frame);
    body(e, g, av, edge, body_area, frame, list);

    // Knobs past the records' capacity keep their body but show no light or pointer.
    if (knobs < kMaxRecords)
    {
        LightRecordData& r = light_records[static_cast<size_t>(knobs++)];
        const float reflect = std::clamp(p[22] + c2, 0.0f, 1.0f);
        r[kLightX] = g.x;
        r[kLightY] = g.y;
        r[kLightZoom] = g.zoom;
        // With a cap, the pointer zooms by the cap's factor and so scales with it.
        r[kPointerZoom] = has_cap ? (1.0f - p[kCap]) * kCapZoom : kPointerZoomWithoutCap;
        r[kLightElementWidth] = e.w;
        r[kLightBlack] = p[53];
        r[kLightEdge] = edge;
        r[kLightShadowFalloff] = (1.0f - 2.0f * p[55]) * -5.0f - 2.0f;
        r[kPointerStart] = p[12] * -0.5f;
        r[kPointerEnd] = p[13] * -0.5f;
        r[kPointerHalfWidth] = (p[14] + 0.3f) * 0.05f;
        r[kPointerAngle] = av;
        r[kLightShadow] = p[54];
        r[kValue01] = f;
        r[kParticles] = std::floor(p[16] * 150.0f + 2.0f);
        // Value 17 at 0.5 gives 0.16 with one light and 0.06 otherwise.
        r[kRadius] = p[17] * ((one_light ? 1.0f : 0.0f) * 0.2f + 0.1f) + 0.01f;
        r[kRadiusCursor] = c1 * p[18];
        r[kGlow] = p[19] * 0.5f + 0.2f;
        r[kGamma] = 1.0f - 0.9f * p[20];
        r[kToneMapping] = 2.0f * p[21] + 0.01f;
        // Reflect 0.5 gives 0.375.
        r[kReflect] = 3.0f * reflect * reflect * reflect;
        r[kNoCap] = has_cap ? 0.0f : 1.0f;
        r[kOneLight] = one_light ? 1.0f : 0.0f;
        r[kBiLight] = centred ? 1.0f : 0.0f;
        r[kLightSize] = p[49] * 0.2f;
        put_rgb(&r[kUnderColour], e, 0);
        put_rgb(&r[kGlowColour], e, 6);
        put_rgb(&r[kPointerColour], e, 4);
        put_rectangle(&r[kBodyArea], body_area);
        // Value 23 places the light box between the knob square and twenty times it. While the
        // cursor radius reaches further, the area grows by light_growth and is cut to the view.
        const Box light_box = lerp(g.k1, g.k20, p[23]);
        const float growth = light_growth(r[kRadius], r[kRadiusCursor]);
        put_rectangle(&r[kLightArea], growth > 1.0f ? grown_pixels(light_box, growth, frame) : pixels(light_box, frame));
        put_box(&r[kLightBox], light_box, frame);
        r[kLightGrowth] = growth;
    }
    if (has_cap)
        cap(e, g, av, body_area, frame, list);
}

void KnobButtonDrawList::buttons(const FFX_Element& e, const FrontPanelFrame& frame, GlDrawList& list)
{
    const FFX_ButtonGrid grid = FFX_button_grid(e);
    const float v = e.value_in;
    // A grid of fewer than two cells is one button over the element's box at its own value, which
    // may lie between 0 and 1.
    if (grid.cols * grid.rows < 2)
    {
        button(e, { e.x, e.y, e.w, e.h }, v, frame, list);
        return;
    }
    FFX_button_cells(e, grid, cells);
    const int n = static_cast<int>(cells.size());
    // A grid that yields fewer than two cells draws nothing.
    if (n < 2)
        return;
    // Exactly one cell is pressed: with 4 cells and value 0.5, m is 3 and floor(1.5 + 0.5) gives
    // cell 2.
    const int pressed = snapped_index(v, n);
    for (int i = 0; i < n; ++i)
        button(e, cells[static_cast<size_t>(i)], i == pressed ? 1.0f : 0.0f, frame, list);
}

void KnobButtonDrawList::button(const FFX_Element& e, const FFX_Cell& c, float value, const FrontPanelFrame& frame,
                                GlDrawList& list)
{
    const float* p = e.style;
    const float W = static_cast<float>(frame.width), H = static_cast<float>(frame.height);
    const float P = e.proportion;
    const float cx = c.x + c.w / 2.0f, hh = c.h / 2.0f, cy = c.y + hh;
    const float zoomx = c.w * 0.45f * P, zoomy = c.h * 0.45f;

    // x1 and x2 span as wide as the cell is high. wp rebuilds the cell's pixel width from its
    // height hp times the cell's aspect.
    const float y1 = std::clamp(cy - hh, 0.0f, 1.0f) * H, y2 = std::clamp(cy + hh, 0.0f, 1.0f) * H;
    const float x1 = std::clamp(cx - hh / P, 0.0f, 1.0f) * W, x2 = std::clamp(cx + hh / P, 0.0f, 1.0f) * W;
    const float hp = std::abs(y2 - y1);
    const float wp = P * hp * c.w / c.h;
    const float q = value != 0.0f ? p[12] : p[21];
    // Value 12 when pressed, 21 when not, at 0.5 gives m = 2 · 0.0625 · wp, an eighth of the
    // cell's width on each side. Size is capped at the view and the corner moved to keep the area
    // inside it.
    const float m = 2.0f * q * q * q * q * wp;
    float width = std::min(std::max(0.0f, wp + 2.0f * m), W), height = std::min(std::max(0.0f, hp + 2.0f * m), H);
    const float left = std::clamp((x1 + x2) / 2.0f - wp / 2.0f - m, 0.0f, W - width);
    const float top = std::clamp(std::min(y1, y2) - m, 0.0f, H - height);
    const juce::Rectangle<int> area(pixel_round(left), pixel_round(top), pixel_round(width), pixel_round(height));

    const float round = std::min(zoomx, zoomy) * 2.0f * p[6];
    const float aa = p[14] * 10.0f + 0.1f;
    // A value between 0 and 1 draws both the face at alpha 1 - value and a glow at alpha value; 0
    // draws only the face, 1 only the glow.
    if (value < 1.0f)
    {
        // Shadow from value 7: 1 gives 0, 0.0625 gives 100, 0 gives 200.
        GlDrawItem& item = add_draw(list, programs::kButton, area, frame)
                               .set("xypos", cx * P, cy)
                               .set("zoomx", zoomx)
                               .set("zoomy", zoomy)
                               .set("round", round)
                               .set("shadow", 200.0f - 200.0f * std::pow(p[7], 0.25f))
                               .set("AA", aa)
                               .set("mainalpha", std::clamp(1.0f - value, 0.0f, 1.0f));
        rgba(item, "unpressedcolor", e, 0);
    }
    // Pressed buttons past the records' capacity show no glow.
    if (value > 0.0f && glows < kMaxRecords)
    {
        GlowRecordData& g = glow_records[static_cast<size_t>(glows++)];
        g[kGlowX] = cx * P;
        g[kGlowY] = cy;
        g[kGlowZoomX] = zoomx;
        g[kGlowZoomY] = zoomy;
        put_rgb(&g[kGlowLightColour], e, 1);
        put_rgb(&g[kGlowBackColour], e, 5);
        g[kGlowRound] = round;
        // The same curve on value 1: 1 gives 0, 0 gives 200.
        g[kGlowSize] = 200.0f - 200.0f * std::pow(p[1], 0.25f);
        g[kGlowAA] = aa;
        g[kGlowAlpha] = std::clamp(value, 0.0f, 1.0f);
        put_rectangle(&g[kGlowArea], area);
    }
}

void KnobButtonDrawList::lights_and_glows(const FrontPanelFrame& frame, GlDrawList& list)
{
    for (int j = 0; j < knobs; ++j)
    {
        const LightRecordData& r = light_records[static_cast<size_t>(j)];
        // The particles' noise moves every frame.
        const float r1 = frame.next_random();
        const float r2 = frame.next_random();
        // With show_animation off only pointers and glows draw.
        if (frame.show_animation)
            light(r, r1, r2, frame, list);
        pointer(r, frame, list);
    }
    // Glows follow every knob's light and pointer, in the order their buttons were met.
    for (int j = 0; j < glows; ++j)
        glow(glow_records[static_cast<size_t>(j)], frame, list);
}

void KnobButtonDrawList::light(const LightRecordData& r, float r1, float r2, const FrontPanelFrame& frame,
                               GlDrawList& list)
{
    add_draw(list, programs::kKnobLight, rectangle_of(&r[kLightArea]), frame)
        .set("xypos", r[kLightX], r[kLightY])
        .set("zoom", r[kLightZoom])
        .set("black", r[kLightBlack])
        .set("rparam7", r[kLightEdge])
        .set("rparam8", r[kLightShadowFalloff])
        .set("lightshadow", r[kLightShadow])
        .set("VALUE01", r[kValue01])
        .set("NUMPARTICLES", r[kParticles])
        .set("RADIUS", r[kRadius])
        .set("RADIUSCURSOR", r[kRadiusCursor])
        .set("GLOW", r[kGlow])
        .set("GAMMA", r[kGamma])
        .set("TONEMAPPING", r[kToneMapping])
        .set("KNREFLECT", r[kReflect])
        .set("ONELIGHT", r[kOneLight])
        .set("BILIGHT", r[kBiLight])
        .set("LIGHTSIZE", r[kLightSize])
        .set("noiserandom", r1, r2)
        .set("UnderColor", r[kUnderColour], r[kUnderColour + 1], r[kUnderColour + 2])
        .set("GlowColor", r[kGlowColour], r[kGlowColour + 1], r[kGlowColour + 2])
        .set("lightbox", r[kLightBox], r[kLightBox + 1], r[kLightBox + 2], r[kLightBox + 3])
        .set("lightgrowth", r[kLightGrowth]);
}

// The pointer's rectangle bounds its two ends, so that the program runs only
// round the line.
void KnobButtonDrawList::pointer(const LightRecordData& r, const FrontPanelFrame& frame, GlDrawList& list)
{
    const int bw = static_cast<int>(r[kBodyArea + 2]), bh = static_cast<int>(r[kBodyArea + 3]);
    // The centre is the body area's middle in whole pixels: integer halves added to its corner.
    const float centre_x = static_cast<float>(bw / 2 + static_cast<int>(r[kBodyArea]));
    const float centre_y = static_cast<float>(bh / 2 + static_cast<int>(r[kBodyArea + 1]));
    // unit is the pointer's pixel length scale; the ends lie at start and end times it along the
    // angle.
    const float unit = static_cast<float>(bw) * r[kLightElementWidth] * 0.85f * r[kLightZoom] * r[kPointerZoom];
    const float dx = std::sin(r[kPointerAngle]) * unit, dy = std::cos(r[kPointerAngle]) * unit;
    const float ax = centre_x + dx * r[kPointerStart], ay = centre_y + dy * r[kPointerStart];
    const float bx = centre_x + dx * r[kPointerEnd], by = centre_y + dy * r[kPointerEnd];
    // At scale 2 the margin is 14 pixels.
    const float margin = kPointerMargin * frame.scale;
    const int left = pixel_round(std::min(ax, bx) - margin), top = pixel_round(std::min(ay, by) - margin);
    const int right = pixel_round(std::max(ax, bx) + margin), bottom = pixel_round(std::max(ay, by) + margin);
    const juce::Rectangle<int> area({ left, top }, { right, bottom });
    add_draw(list, programs::kKnobPointer, area, frame)
        .set("xypos", r[kLightX], r[kLightY])
        .set("zoom", r[kLightZoom] * r[kPointerZoom])
        .set("rparam7", r[kLightEdge])
        .set("rparamC", r[kPointerStart])
        .set("rparamD", r[kPointerEnd])
        .set("rparamE", r[kPointerHalfWidth])
        .set("av", r[kPointerAngle])
        .set("LineColor", r[kPointerColour], r[kPointerColour + 1], r[kPointerColour + 2]);
}

void KnobButtonDrawList::glow(const GlowRecordData& g, const FrontPanelFrame& frame, GlDrawList& list)
{
    // The glow's area is the pressed button's area.
    add_draw(list, programs::kButtonGlow, rectangle_of(&g[kGlowArea]), frame)
        .set("xypos", g[kGlowX], g[kGlowY])
        .set("zoomx", g[kGlowZoomX])
        .set("zoomy", g[kGlowZoomY])
        .set("lightcolor", g[kGlowLightColour], g[kGlowLightColour + 1], g[kGlowLightColour + 2])
        .set("backglowcolor", g[kGlowBackColour], g[kGlowBackColour + 1], g[kGlowBackColour + 2])
        .set("round", g[kGlowRound])
        .set("glowsize", g[kGlowSize])
        .set("mainalpha", g[kGlowAlpha]);
}
