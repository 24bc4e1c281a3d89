/*
 * Turns the front panel's element list into one frame's GL draw list. build_front_panel walks the
 * elements in order and hands each kind to a Builder, which appends program draws with their
 * uniforms through add_draw; add_draw keeps every draw's pixel area inside the view. Backgrounds,
 * plates and front layers are drawn whole here, from the element's style values and colour slots.
 * A shape display copies its shape first and can end the frame early when the message thread
 * waits. Knobs and buttons go through the frame's KnobButtonDrawList, which is begun before the
 * walk; their lights, pointers and glows are appended once after it.
 */
#include "gui/main_view/FrontPanelDrawList.h"

#include "engine/FFX_Element.h"
#include "gui/gl/DrawMath.h"
#include "gui/main_view/ElementColour.h"
#include "gui/main_view/KnobButtonDrawList.h"
#include "gui/main_view/MainViewPrograms.h"
#include "gui/main_view/ShapeDisplayDrawList.h"
#include "shapes/VORN_SHAPE_Short.h"

#include <algorithm>
#include <cmath>

namespace
{
// Qualified: a using-directive here would reach every file batched after this one.
namespace programs = main_view_programs;

// Star k takes style values 4+4k to 7+4k (size, angle, centre x, centre y) and colour k+1, so the
// seven stars use values 4 to 31 and the corner screws start at 32.
constexpr int kStars = 7;
constexpr float kStyleB = 0.67f;      // plate style selector above this: style B
// Upper bound on the screws per plate edge, corners counted, that plate_screws lays out.
constexpr int kMaxEdgeScrews = 32;

using Colour = ElementColour;

Colour colour(const FFX_Element& e, int k) { return element_colour(e, k); }

int alpha_byte(const FFX_Element& e, int k) { return element_alpha_byte(e, k); }

// Slot or cross of a screw head, and its edge: from a value's slot/cross
// choice (0..1) and its thickness/sharpness value (0..1).
struct ScrewStyle
{
    float screw1, screw2, thick, aa2;
};

ScrewStyle screw_style(float slot_or_cross, float edge, float H)
{
    // t runs 0..2. Up to 1 the first slot grows and the second stays off; past 1 both fall back
    // together. So 0.25 gives screw1 0.5·250/H and screw2 0, 0.5 gives 250/H and 0, 0.75 gives
    // 0.5·250/H for both, and 1 gives 0 for both.
    const float t = 2.0f * slot_or_cross;
    // An edge value above 0.5 folds back and takes the sharp anti-aliasing width: 0.8 gives q 0.4,
    // thick 0.005 and aa2 0.0021, while 0.3 gives q 0.6, thick 0.007 and aa2 0.021.
    float q = 2.0f * edge;
    const bool sharp = q > 1.0f;
    if (sharp)
        q = 2.0f - q;
    ScrewStyle s;
    s.screw1 = (t <= 1.0f ? t : 2.0f - t) * 250.0f / H;
    s.screw2 = (t <= 1.0f ? 0.0f : 2.0f - t) * 250.0f / H;
    s.thick = q * 0.01f + 0.001f;
    s.aa2 = sharp ? 0.0021f : 0.021f;
    return s;
}

// Holds the frame and the list being filled; W() and H() are the view's pixel size as floats,
// which turn style fractions into pixels.
struct Builder
{
    const FrontPanelFrame& frame;
    GlDrawList& list;
    float W() const { return static_cast<float>(frame.width); }
    float H() const { return static_cast<float>(frame.height); }

    GlDrawItem& draw(int program, juce::Rectangle<int> area) { return add_draw(list, program, area, frame); }

    void background(const FFX_Element& e);
    void star(const FFX_Element& e, int k);
    void corner_screws(const FFX_Element& e);
    void screw(float x, float y, float size, int n, const ScrewStyle& style, float rad, Colour body, Colour inside,
               Colour shine);
    void plate(const FFX_Element& e);
    void plate_frame(const FFX_Element& e, const float* p, float round, float thickness, float expand, int margin,
                     Colour outer, Colour glow, bool interior);
    void plate_screws(const FFX_Element& e, const float* p, const float* screw_p, Colour body, Colour inside);
    void plate_bars(const FFX_Element& e);
    void front_layer(const FFX_Element& e);
};

void Builder::background(const FFX_Element& e)
{
    const float* p = e.style;
    const Colour c = colour(e, 0);
    // Style values 0 to 3 drive the background program. While the frame flickers with a generator,
    // vignette mix and shape each scale by a fresh factor in 0.5..1.
    float vignette_mix = p[2], vignette_shape = p[3] * 4.0f;
    if (frame.flickering && frame.random != nullptr)
    {
        vignette_mix *= 0.5f + 0.5f * frame.random->nextFloat();
        vignette_shape *= 0.5f + 0.5f * frame.random->nextFloat();
    }
    draw(programs::kBackground, { 0, 0, frame.width, frame.height })
        .set("backcolor", c.r, c.g, c.b)
        .set("rparam1", p[0])
        .set("rparam2", p[1] * 0.2f)
        .set("rparam3", vignette_mix)
        .set("rparam4", vignette_shape);
    // Stars follow the background and precede the corner screws, so in list order each lies over
    // the one before.
    for (int k = 0; k < kStars; ++k)
        if (p[5 + 4 * k] > 0.0f)
            star(e, k);
    if (p[32] > 0.0f)
        corner_screws(e);
}

void Builder::star(const FFX_Element& e, int k)
{
    const float* p = e.style + 4 * k;
    const float S = p[4] * H() * 1.1f;
    // The star's square is S pixels a side about its centre, S being 1.1 times its size value in
    // view heights. The square is cut to the view, so a star near an edge runs its program only on
    // the visible part, while the program still gets the uncut centre and size.
    const juce::Rectangle<float> square(p[6] * W() - S / 2.0f, p[7] * H() - S / 2.0f, S, S);
    const juce::Rectangle<float> cut = square.getIntersection({ 0.0f, 0.0f, W(), H() });
    const Colour c = colour(e, k + 1);
    draw(programs::kStar, { round_int(cut.getX()), round_int(cut.getY()), round_int(cut.getWidth()), round_int(cut.getHeight()) })
        .set("centerx", p[6])
        .set("centery", p[7])
        .set("xyres", W() / H())
        .set("size", p[4])
        .set("inside", 0.05f)
        .set("angle", p[5] * 6.28f)
        .set("starcolor", c.r, c.g, c.b)
        .set("alpha", c.a);
}

void Builder::corner_screws(const FFX_Element& e)
{
    const float* p = e.style;
    // With H 1000 and W 1600, value 32 at 0.49 gives S 0.05, a 50-pixel-high slot. Value 35 at 0.5
    // gives L 0.075 view heights.
    const float S = (p[32] + 0.01f) * 0.1f;
    const float a = p[33] * 0.1f, b = p[34] * 0.4f;
    const float L = (p[35] * 1.5f + 0.75f) * S;
    const float Z = (p[36] + 0.8f) * S * 0.5f;
    const float d = (p[37] - 0.5f) * 0.02f;
    const ScrewStyle style = screw_style(p[38], p[39], H());
    // Seeded from value 37, which also sets d; the first value is thrown away. Each corner then
    // takes one value for its screw's turn, so turns repeat from frame to frame.
    juce::Random random(trunc_int(p[37] * 10000.0f));
    random.nextInt();
    const Colour slot = colour(e, 8);
    for (int c = 0; c < 4; ++c)
    {
        const float turn = random.nextFloat();
        // Corners 0 and 1 sit at the left inset a, 2 and 3 at the right; even corners sit at the
        // top inset b, odd ones at the bottom.
        const float xf = c < 2 ? a : 1.0f - a;
        const float yf = c % 2 == 0 ? b : 1.0f - b;
        // L is in view heights; times H/W it becomes a width fraction, so the slot keeps its pixel
        // length on any aspect. With the numbers above, wf is 0.046875, about 75 pixels.
        const float wf = L * H() / W();
        const juce::Rectangle<int> body = keep_inside({ round_int((xf - wf / 2.0f) * W()), round_int((yf - S / 2.0f) * H()),
                                                         round_int(wf * W()), round_int(S * H()) },
                                                       frame.width, frame.height);
        draw(programs::kFill, body).set("fillcolor", slot.r, slot.g, slot.b, slot.a);
        const int r = body.getHeight();
        const float ray = 0.52f * static_cast<float>(r) / H();
        const float end_y = (static_cast<float>(body.getY()) + static_cast<float>(r) / 2.0f) / H();
        // Round ends: circles about half the slot's height in radius, centred at mid-height on its
        // left and right ends.
        draw(programs::kCircle, { body.getX() - r / 2 - 2, body.getY() - 2, body.getWidth() + 4, r + 4 })
            .set("location", static_cast<float>(body.getX()) / W(), end_y)
            .set("ray", ray)
            .set("aa", ray * 0.001f + 0.003f)
            .set("color", slot.r, slot.g, slot.b, slot.a);
        draw(programs::kCircle, { body.getRight() - r / 2 - 2, body.getY() - 2, body.getWidth() + 4, r + 4 })
            .set("location", static_cast<float>(body.getRight()) / W(), end_y)
            .set("ray", ray)
            .set("aa", 0.0035f)
            .set("color", slot.r, slot.g, slot.b, slot.a);
        const float size = Z * H();
        // The screw sits d from the slot's centre, added on the left and subtracted on the right,
        // so a positive d moves both screws toward the middle.
        const float x = c < 2 ? xf + d : xf - d;
        screw(x * W(), yf * H(), size, trunc_int(size * 2.73f), style, turn * kPi, colour(e, 9), colour(e, 10),
              colour(e, 11));
    }
}

void Builder::screw(float x, float y, float size, int n, const ScrewStyle& style, float rad, Colour body,
                    Colour inside, Colour shine)
{
    // The area is the n-pixel square about the truncated position; the program gets the exact
    // position as view fractions.
    draw(programs::kScrew, { trunc_int(x) - n / 2, trunc_int(y) - n / 2, n, n })
        .set("location", x / W(), y / H())
        .set("size", size)
        .set("screw1", style.screw1)
        .set("screw2", style.screw2)
        .set("thick", style.thick)
        .set("aa2", style.aa2)
        .set("rad", rad)
        .set("screwcolor", body.r, body.g, body.b, body.a)
        .set("screwinside", inside.r, inside.g, inside.b, inside.a)
        .set("screwshine", shine.r, shine.g, shine.b, shine.a);
}

// Style B takes its frame values from 20 on, its screw values from 28 on and
// its colours from 7 on, in the same roles as style A's.
struct PlateStyle
{
    const float* frame;   // outer round, thickness, expand, inner round, thickness
    const float* screw;   // size, edge, inset and seed, slot or cross
    int colour0;
};

void Builder::plate(const FFX_Element& e)
{
    const float* p = e.style;
    // Nothing is drawn, bars included, when neither the plate's width nor its height (values 2 and
    // 3) is positive.
    if (! (p[2] > 0.0f || p[3] > 0.0f))
        return;
    const bool style_b = p[32] > kStyleB;
    const PlateStyle style { style_b ? p + 20 : p + 4, style_b ? p + 28 : p + 12, style_b ? 7 : 0 };
    // The interior pieces are added only when the glow colour's alpha byte is nonzero.
    const bool interior = alpha_byte(e, style.colour0 + 1) != 0;
    const bool placed = p[0] + p[1] + p[2] + p[3] > 0.0f;
    // The outer frame keeps its width in logical pixels on a high-density display; the inner one does not.
    const int si = trunc_int(frame.scale);
    // The margin comes from thickness: 0.5 gives trunc(9.5) = 9 pixels, and 18 for the outer frame
    // at scale 2.
    if (style.frame[1] > 0.0f && placed)
        plate_frame(e, p, style.frame[0], style.frame[1], style.frame[2],
                    trunc_int(style.frame[1] * 13.0f + 3.0f) * si, colour(e, style.colour0),
                    colour(e, style.colour0 + 1), interior);
    if (style.frame[4] > 0.0f && placed)
        plate_frame(e, p, style.frame[3], style.frame[4], p[9], trunc_int(style.frame[4] * 13.0f + 3.0f),
                    colour(e, style.colour0 + 2), colour(e, style.colour0 + 3), interior);
    if (p[10] > 0.0f || p[11] > 0.0f)
        plate_screws(e, p, style.screw, colour(e, style.colour0 + 4), colour(e, style.colour0 + 5));
    // Bars come after frames and screws, so they lie over them.
    plate_bars(e);
}

// The frame as eight border pieces and, when asked, its flat interior as
// three more, so the program never runs over a transparent middle.
void Builder::plate_frame(const FFX_Element& e, const float* p, float round, float thickness, float expand, int m,
                          Colour outer, Colour glow, bool interior)
{
    // Every piece carries the same uniforms for the whole frame, centred on the plate and zoomed
    // to its half size. The pieces only choose which pixels the program runs on.
    const float zoomx = p[2] / 2.0f * e.proportion;
    const float zoomy = p[3] / 2.0f;
    const int X = trunc_int(clamp01(p[0]) * W()) - m;
    const int Y = trunc_int(clamp01(p[1]) * H()) - m;
    const int Wd = std::max(0, trunc_int(clamp01(p[2]) * W()) + 2 * m);
    const int Hd = std::max(0, trunc_int(clamp01(p[3]) * H()) + 2 * m);
    // c is the corner square's side: m plus 2 plus up to 19 for roundness. With m 16 and round
    // 0.5, c is 27. A 400 x 200 plate gives a 432 x 232 box, 27-pixel corners, 378 x 16 top and
    // bottom edges and 16 x 178 sides.
    const int c = trunc_int(static_cast<float>(m) + 2.0f + 19.0f * round);
    auto piece = [&](juce::Rectangle<int> area, float thick) {
        draw(programs::kPlateFrame, area)
            .set("xypos", (p[0] + p[2] / 2.0f) * e.proportion, p[1] + p[3] / 2.0f)
            .set("zoomx", zoomx)
            .set("zoomy", zoomy)
            .set("round", round * 0.05f)
            .set("expand", std::min(zoomx, zoomy) * ((expand * 0.005f + 0.0001f) * 10.0f))
            .set("thickness", thick)
            .set("outercolor", outer.r, outer.g, outer.b, outer.a)
            .set("backglowcolor", glow.r, glow.g, glow.b, glow.a);
    };
    const float T = thickness * 0.02f;
    piece({ X, Y, c, c }, T);
    piece({ X + Wd - c, Y, c, c }, T);
    piece({ X + Wd - c, Y + Hd - c, c, c }, T);
    piece({ X, Y + Hd - c, c, c }, T);
    piece({ X + c, Y, Wd - 2 * c, m }, T);
    piece({ X, Y + c, m, Hd - 2 * c }, T);
    piece({ X + c, Y + Hd - m, Wd - 2 * c, m }, T);
    piece({ X + Wd - m, Y + c, m, Hd - 2 * c }, T);
    if (! interior)
        return;
    // The interior pieces pass thickness 0. They are a band under the top edge and one above the
    // bottom, each c - m high between the corners, plus the middle between the side edges. With
    // the numbers above, these are two 378 x 11 bands and a 400 x 178 middle.
    piece({ X + c, Y + m, Wd - 2 * c, c - m }, 0.0f);
    piece({ X + c, Y + Hd - c, Wd - 2 * c, c - m }, 0.0f);
    piece({ X + m, Y + c, Wd - 2 * m, Hd - 2 * c }, 0.0f);
}

// Screws at the plate's corners, then along its top and bottom edges, then
// down its left and right edges.
void Builder::plate_screws(const FFX_Element&, const float* p, const float* sp, Colour body, Colour inside)
{
    // Value 10 at 0.1 gives trunc(3.2) + 1 = 4 screws per horizontal edge, corners counted, so two
    // lie between the corners at a third and two thirds of the width.
    const int nx = std::clamp(trunc_int(p[10] * 32.0f) + 1, 1, kMaxEdgeScrews);
    const int ny = std::clamp(trunc_int(p[11] * 32.0f) + 1, 1, kMaxEdgeScrews);
    // An inset value above 0.5 moves every screw inward and one below moves it outward: 1 gives
    // 0.085 H, 0 gives -0.085 H.
    const float o = (sp[2] - 0.5f) * 34.0f * H() * 0.005f;
    const float x0 = clamp01(p[0]) * W() + o, y0 = clamp01(p[1]) * H() + o;
    const float bw = std::max(0.0f, clamp01(p[2]) * W() - 2.0f * o);
    const float bh = std::max(0.0f, clamp01(p[3]) * H() - 2.0f * o);
    // Each screw takes the next value in draw order, so the turns repeat each frame, but one screw
    // more or less changes the turns of those after it.
    juce::Random random(trunc_int(sp[2] * 10000.0f));
    random.nextInt();
    const ScrewStyle style = screw_style(sp[3], sp[1], H());
    const float size = H() * 0.067f * sp[0] + 1.0f;
    const int n = trunc_int(size * H() * 0.005f) + 5;
    // Each screw is drawn where it is found, so a frame keeps no list of them.
    auto put = [&](float x, float y) {
        // A screw whose centre lies at or beyond the view's left or top edge is left out and takes
        // no random value.
        if (x <= 0.0f || y <= 0.0f)
            return;
        // The shine colour is fully transparent.
        screw(x, y, size, n, style, random.nextFloat() * kPi, body, inside, { 0.0f, 0.0f, 0.0f, 0.0f });
    };
    put(x0, y0);
    put(x0 + bw, y0);
    put(x0 + bw, y0 + bh);
    put(x0, y0 + bh);
    for (float y : { y0, y0 + bh })
        for (int j = 1; j <= nx - 2; ++j)
            put(x0 + static_cast<float>(j) * bw / static_cast<float>(nx - 1), y);
    for (float x : { x0, x0 + bw })
        for (int j = 1; j <= ny - 2; ++j)
            put(x, y0 + static_cast<float>(j) * bh / static_cast<float>(ny - 1));
}

void Builder::plate_bars(const FFX_Element& e)
{
    const float* p = e.style;
    if (! (p[33] > 0.25f && (p[36] > 0.0f || p[37] > 0.0f)))
        return;
    // N bars, 1 to 100, share the run length. f is the part of each step a bar fills, 0.1 to 1.
    // Side by side with value 36 at 0.4, N 4 and f 0.5, steps are 0.1 wide and each bar 0.05 W
    // wide, at value 34, 34 + 0.1 and so on.
    const int N = static_cast<int>(std::floor(p[38] * 99.0f + 1.0f));
    const float f = p[39] * 0.9f + 0.1f;
    const Colour c = colour(e, 6);
    // Value 33 at 0.5 or more stacks the bars downward along value 37; between 0.25 and 0.5 they
    // run left to right along value 36.
    const bool stacked = p[33] >= 0.5f;
    const float step = (stacked ? p[37] : p[36]) / static_cast<float>(N);
    for (int j = 0; j < N; ++j)
    {
        const float fj = static_cast<float>(j);
        const juce::Point<float> at = stacked ? juce::Point<float>(p[34] * W(), (step * fj + p[35]) * H())
                                              : juce::Point<float>((step * fj + p[34]) * W(), p[35] * H());
        const juce::Point<float> size = stacked ? juce::Point<float>(W() * p[36], H() * f * step)
                                                : juce::Point<float>(W() * f * step, H() * p[37]);
        // Corners round by up to half the bar's size along the run.
        const float radius = p[40] * 0.5f * (stacked ? size.y : size.x);
        draw(programs::kRoundedBox, { trunc_int(at.x) - 2, trunc_int(at.y) - 2, trunc_int(size.x) + 4, trunc_int(size.y) + 4 })
            .set("location", at.x, at.y)
            .set("size", size.x, size.y)
            .set("rectAlpha", c.a)
            .set("radius", radius)
            .set("color", c.r, c.g, c.b);
    }
}

void Builder::front_layer(const FFX_Element& e)
{
    const float* p = e.style;
    // Only a positive value 0 adds the full-view noise layer, animated by the frame's clock.
    if (! (p[0] > 0.0f))
        return;
    const Colour c = colour(e, 0);
    draw(programs::kNoiseLayer, { 0, 0, frame.width, frame.height })
        .set("backcolor", c.r, c.g, c.b, c.a)
        .set("rparam1", p[0])
        .set("rparam2", p[1])
        .set("rparam3", p[2])
        .set("rparam4", p[3])
        .set("Time", frame.anim_clock);
}

// False when no waiting test was given.
bool update_waiting(const FrontPanelFrame& frame) { return frame.update_waiting && frame.update_waiting(); }

// A shape display draws from its own copy of the drawing copy, taken while
// the message thread is not waiting to replace it. Returns false when the
// frame must end here.
bool draw_shape_display(const FFX_Element& e, size_t index, const FrontPanelFrame& frame, GlDrawList& list,
                        HighlightedSegment& highlight)
{
    // Checked before and after the copy, so a wait that starts during the copy also ends the frame
    // before any display draw is added.
    if (update_waiting(frame))
        return false;
    // A display without a shape, or without a shape source, draws a default-constructed shape.
    static const VORN_SHAPE_Short kNoShape;
    const VORN_SHAPE_Short* drawn = frame.shape_of ? frame.shape_of(index) : nullptr;
    VORN_SHAPE_Short local;
    // Copy-assigning keeps the scratch copy's storage, so frames allocate
    // nothing once it has grown.
    VORN_SHAPE_Short& copy = frame.shape_copy != nullptr ? *frame.shape_copy : local;
    copy = drawn != nullptr ? *drawn : kNoShape;
    if (update_waiting(frame))
        return false;
    build_shape_display(e, copy, frame, list, highlight);
    return true;
}
}

FrontPanelPass build_front_panel(const std::vector<FFX_Element*>& elements, const FrontPanelFrame& frame,
                                 GlDrawList& list)
{
    FrontPanelPass pass;
    Builder builder { frame, list };
    KnobButtonDrawList* knobs = frame.knobs;
    // begin_frame resets the record counts; without it, last frame's records would be drawn again.
    if (knobs != nullptr)
        knobs->begin_frame();
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const FFX_Element* e = elements[i];
        if (e == nullptr)
            continue;
        switch (e->kind)
        {
            case FFX_KIND_BACK: builder.background(*e); break;
            case FFX_KIND_PLAQUE:
            case FFX_KIND_PLAQUE2: builder.plate(*e); break;
            case FFX_KIND_SHAPE:
            case FFX_KIND_MORPH_SHAPE:
                // Giving way returns at once, so this frame's lights, pointers and glows are never
                // appended.
                if (! draw_shape_display(*e, i, frame, list, pass.highlight))
                {
                    pass.complete = false;
                    return pass;
                }
                break;
            case FFX_KIND_FRONT: builder.front_layer(*e); break;
            case FFX_KIND_KNOB:
            case FFX_KIND_KNOB_B:
            case FFX_KIND_KNOB_ONE_LIGHT:
                if (knobs != nullptr)
                    knobs->knob(*e, static_cast<int>(i), frame, list);
                break;
            case FFX_KIND_BUTTONS:
                if (knobs != nullptr)
                    knobs->buttons(*e, frame, list);
                break;
            default: break;
        }
    }
    // Appended after every element, so knob lights, pointers and button glows lie over whatever
    // any element drew.
    if (knobs != nullptr)
        knobs->lights_and_glows(frame, list);
    return pass;
}

juce::Rectangle<int> keep_inside(juce::Rectangle<int> r, int width, int height)
{
    // Size first, then position: r {-10, 50, 200, 40} in a 100 x 80 view becomes {0, 40, 100, 40}.
    r.setSize(std::min(r.getWidth(), width), std::min(r.getHeight(), height));
    r.setPosition(std::clamp(r.getX(), 0, width - r.getWidth()), std::clamp(r.getY(), 0, height - r.getHeight()));
    return r;
}

GlDrawItem& add_draw(GlDrawList& list, int program, juce::Rectangle<int> area, const FrontPanelFrame& frame)
{
    // Returns the new item so callers can chain its uniforms with set.
    list.push_back({});
    GlDrawItem& item = list.back();
    item.program = program;
    item.area = keep_inside(area, frame.width, frame.height);
    item.set("iResolution", static_cast<float>(frame.width), static_cast<float>(frame.height));
    return item;
}
