/*
 * Renders the main view's GL programs offscreen and checks single pixels of the result. Each test
 * builds draw items in one of two ways: straight from a program index with named uniforms, or
 * through build_front_panel from FFX_Element inputs. It then renders them into a kSize-square
 * image and reads alpha or colour at chosen points. The points sit well inside a shape or well
 * clear of it, so the checks hold whatever the anti-aliasing does at edges. The last test also
 * saves its image as a PNG.
 */
#include "engine/FFX_Element.h"
#include "gui/main_view/FrontPanelDrawList.h"
#include "gui/main_view/KnobButtonDrawList.h"
#include "gui/main_view/MainViewPrograms.h"
#include "shapes/VORN_SHAPE_Short.h"
#include "support/gui/GlRenderSuite.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace programs = main_view_programs;

// Odd on purpose: with 161 pixels, column and row 80 are the exact middle, (161 - 1) / 2, which
// the tests use as the centre.
constexpr int kSize = 161;

// The template arguments hand the suite every program source, their count and the square image
// size that all tests render at.
struct MainViewGlRender : GlRenderSuite<programs::kSources, programs::kCount, kSize> {};
}

TEST_F(MainViewGlRender, EveryProgramCompilesAndAnEmptyListLeavesTheFrameTransparent)
{
    // Rendering an empty list still builds every program, so an empty compile_error means all of
    // them compiled.
    const juce::Image image = render({});
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(window->compile_error(), "");
    // Samples every 20th pixel, columns and rows 0 to 160, which gives 81 points that must all be
    // fully transparent.
    for (int y = 0; y < kSize; y += 20)
        for (int x = 0; x < kSize; x += 20)
            EXPECT_EQ(at(image, x, y).getAlpha(), 0);
}

TEST_F(MainViewGlRender, GridDrawsOnePixelLinesEveryTenthOfItsSizeOnAnOpaqueRectangle)
{
    GlDrawItem grid = item(programs::kGrid);
    // Black back, white grid and no bottom gradient, so grid pixels read bright red and the rest
    // read near zero.
    grid.set("ustart", 0.0f, 0.0f)
        .set("backcolor", 0.0f, 0.0f, 0.0f)
        .set("gridcolor", 1.0f, 1.0f, 1.0f)
        .set("gridXY", 16.0f, 16.0f)
        .set("gridalpha", 1.0f)
        .set("gradientbottom", 0.0f);
    const juce::Image image = render({ grid });
    // Row 5 is scanned across its full width. Every column must be opaque because the rectangle
    // fills the frame.
    for (int x = 0; x < kSize; ++x)
    {
        const juce::PixelARGB p = at(image, x, 5);
        EXPECT_EQ(p.getAlpha(), 255) << x;
        // Only columns at multiples of ten may be bright. Thresholds of 200 and 60 leave room for
        // a line's soft edge without letting a neighbour count as lit.
        if (x % 10 == 0)
            EXPECT_GT(p.getRed(), 200) << x;
        else
            EXPECT_LT(p.getRed(), 60) << x;
    }
}

TEST_F(MainViewGlRender, HorizontalLineSitsAQuarterOfTheHeightAboveTheBottom)
{
    GlDrawItem line = item(programs::kLineH);
    line.set("location", 0.5f, 0.25f).set("color", 1.0f, 1.0f, 1.0f).set("linealpha", 1.0f).set("linewidth", 3.0f);
    const juce::Image image = render({ line });
    // The location's y counts from the bottom, so 0.25 up is 0.75 down: 161 × 3 / 4 = 120 in
    // integer arithmetic.
    const int row = kSize * 3 / 4;   // the pixel whose centre lies nearest the line
    EXPECT_GT(at(image, 80, row).getAlpha(), 200);
    // With a 3-pixel line width, 10 rows above or below must be untouched.
    EXPECT_EQ(at(image, 80, row - 10).getAlpha(), 0);
    EXPECT_EQ(at(image, 80, row + 10).getAlpha(), 0);
}

TEST_F(MainViewGlRender, FlatPlateInteriorWithoutAlphaIsTransparent)
{
    GlDrawItem plate = item(programs::kPlateFrame);
    // Zero thickness and a glow colour with zero alpha. Even the opaque outer colour must leave
    // both the centre and a corner pixel clear.
    plate.set("thickness", 0.0f).set("backglowcolor", 1.0f, 1.0f, 1.0f, 0.0f).set("outercolor", 1.0f, 0.0f, 0.0f, 1.0f);
    const juce::Image image = render({ plate });
    EXPECT_EQ(at(image, 80, 80).getAlpha(), 0);
    EXPECT_EQ(at(image, 5, 5).getAlpha(), 0);
}

TEST_F(MainViewGlRender, ScrewWithoutSlotsIsARingWithAnEmptyMiddle)
{
    // Builds a centred screw of size 20 whose two slot uniforms share one value, so a single
    // argument switches both slots on or off.
    auto screw = [](float slot) {
        GlDrawItem s = item(programs::kScrew);
        s.set("location", 0.5f, 0.5f)
            .set("size", 20.0f)
            .set("screw1", slot)
            .set("screw2", slot)
            .set("thick", 0.011f)
            .set("aa2", 0.0021f)
            .set("rad", 0.0f)
            .set("screwcolor", 1.0f, 1.0f, 1.0f, 1.0f)
            .set("screwinside", 0.0f, 0.0f, 0.0f, 0.0f)
            .set("screwshine", 0.0f, 0.0f, 0.0f, 0.0f);
        return s;
    };
    // Slots off: the middle must be almost fully clear while the ring itself is opaque.
    const juce::Image ring = render({ screw(0.0f) });
    EXPECT_LT(at(ring, 80, 80).getAlpha(), 10);
    // The ring lies 0.22 / 0.19 of the size from the centre.
    EXPECT_GT(at(ring, 80 + 23, 80).getAlpha(), 200);

    // Slots on: pixels 4 px below and 4 px right of the centre are opaque, so the slots cross the
    // middle in both directions.
    const juce::Image slotted = render({ screw(1.0f) });
    EXPECT_GT(at(slotted, 80, 84).getAlpha(), 200);
    EXPECT_GT(at(slotted, 84, 80).getAlpha(), 200);
}

TEST_F(MainViewGlRender, BackgroundElementDrawsAnOpaqueFrameThroughTheDrawList)
{
    FFX_Element back;
    // Colours use a 0 to 255 scale: red 200 with alpha 255. style[0] = 1 makes the back element
    // draw.
    back.kind = FFX_KIND_BACK;
    back.colours[0][0] = 200.0f;
    back.colours[0][3] = 255.0f;
    back.style[0] = 1.0f;
    const std::vector<FFX_Element*> elements { &back };
    GlDrawList list;
    // The zero third field of the frame is passed as it stands.
    build_front_panel(elements, { kSize, kSize, 0.0f }, list);
    const juce::Image image = render(list);
    const juce::PixelARGB p = at(image, 80, 80);
    EXPECT_EQ(p.getAlpha(), 255);
    // A tolerance of 3 lets the 0 to 255 value survive the float round trip through the shader.
    EXPECT_NEAR(p.getRed(), 200, 3);
    EXPECT_LT(p.getGreen(), 3);
}

TEST_F(MainViewGlRender, CurveTimeFillsNothingRightOfThePlayPositionWhileItsLineStaysDrawn)
{
    // A falling segment from 0.8 to 0.2 of the height, red under a green line.
    auto segment = [](int program) {
        GlDrawItem s = item(program);
        s.set("P1", 0.0f, 0.8f)
            .set("P2", 1.0f, 0.2f)
            .set("PC", 0.5f, 0.5f)
            .set("LineColor", 0.0f, 1.0f, 0.0f)
            .set("linealpha", 1.0f)
            .set("colorUnder", 1.0f, 0.0f, 0.0f, 1.0f)
            .set("gradient1", 1.0f)
            .set("gradient2", 1.0f)
            .set("gradientmult", 0.0f)
            .set("gradientadd", 0.0f)
            .set("psize", 1.0f)
            .set("time01", 0.5f)
            .set("pencilsizetime", 0.7f)
            .set("tailsize", 2.0f);
        return s;
    };
    // Where the line crosses column x, in rows from the top.
    auto line_row = [](int x) { return juce::roundToInt(kSize * (0.2f + 0.6f * (float) x / (float) kSize)); };
    // Returns the brightest green within 4 rows of where the line crosses column x. For x = 100
    // that is round(161 × (0.2 + 0.6 × 100 / 161)) = 92, so rows 88 to 96.
    auto line_drawn = [&](const juce::Image& image, int x) {
        int green = 0;
        for (int y = line_row(x) - 4; y <= line_row(x) + 4; ++y)
            green = std::max(green, (int) at(image, x, y).getGreen());
        return green;
    };
    const juce::Image whole = render({ segment(programs::kCurve) });
    const juce::Image cut = render({ segment(programs::kCurveTime) });
    // Left of the play position, both programs fill under the line, and the cut one leaves row 10
    // above the line empty.
    for (const int x : { 20, 60 })
    {
        EXPECT_GT(at(whole, x, kSize - 10).getRed(), 200) << x;
        EXPECT_GT(at(cut, x, kSize - 10).getRed(), 200) << x;
        EXPECT_EQ(at(cut, x, 10).getAlpha(), 0) << x;   // above the line
    }
    // Right of it, only the whole curve is filled, while the cut curve still draws its green line.
    for (const int x : { 100, 140 })
    {
        EXPECT_GT(at(whole, x, kSize - 10).getRed(), 200) << x;
        EXPECT_EQ(at(cut, x, kSize - 10).getAlpha(), 0) << x;
        EXPECT_GT(line_drawn(cut, x), 100) << x;
    }
}

// The jump is drawn in its own two columns; the flat parts lie far above and
// below, so the jump's line is all there is at mid-height.
TEST_F(MainViewGlRender, AMorphDisplaysVerticalJumpShowsItsLineInATwoPixelColumn)
{
    FFX_Element display;
    // The display covers 0.1 to 0.9 of the view in each direction.
    display.kind = FFX_KIND_MORPH_SHAPE;
    display.x = display.y = 0.1f;
    display.w = display.h = 0.8f;
    for (int c = 0; c < 4; ++c)
        display.colours[4][c] = 255.0f;   // an opaque white line, no fill
    display.style[26] = 0.3f;
    VORN_SHAPE_Short shape;
    // Three joined segments: flat at 0.2, a vertical jump at x = 0.5 from 0.2 to 0.8, then flat at
    // 0.8.
    shape.segments.resize(3);
    const float points[4][2] = { { 0.0f, 0.2f }, { 0.5f, 0.2f }, { 0.5f, 0.8f }, { 1.0f, 0.8f } };
    for (size_t i = 0; i < 3; ++i)
    {
        shape.segments[i].x1 = points[i][0];
        shape.segments[i].y1 = points[i][1];
        shape.segments[i].x2 = points[i + 1][0];
        shape.segments[i].y2 = points[i + 1][1];
    }
    FrontPanelFrame frame { kSize, kSize };
    // Every element index is given the same local shape, which must outlive build_front_panel
    // because only its address is returned.
    frame.shape_of = [&](size_t) { return &shape; };
    GlDrawList list;
    build_front_panel({ &display }, frame, list);
    const juce::Image image = render(list);
    const int jump = 80;   // floor((0.5 × 0.8 + 0.1) × 161)
    const int middle = kSize / 2;
    EXPECT_GT(at(image, jump, middle).getAlpha(), 150);
    EXPECT_GT(at(image, jump, middle).getRed(), 150);
    // Three columns to each side of the jump, and far out at 40 and 120, mid-height must be empty.
    for (const int x : { jump - 3, jump + 3, 40, 120 })
        EXPECT_EQ(at(image, x, middle).getAlpha(), 0) << x;
}

TEST_F(MainViewGlRender, KnobLightShowsOnlyTheEndParticleForACentredKnobAtHalfAndTheLowerLeftOneForASingleLightAtZero)
{
    // Orbit radius 0.463 knob units, 1.5 knob units per view height: about 50 px round the centre.
    auto light = [](float bilight, float onelight, float value) {
        GlDrawItem l = item(programs::kKnobLight);
        l.set("xypos", 0.5f, 0.5f)
            .set("zoom", 1.5f)
            .set("black", 1.0f)   // no face reflection
            .set("rparam7", 0.01f)
            .set("rparam8", -10.0f)
            .set("lightshadow", 0.0f)
            .set("VALUE01", value)
            .set("NUMPARTICLES", 20.0f)
            .set("RADIUS", 0.01f)
            .set("RADIUSCURSOR", 0.01f)
            .set("GLOW", 1.0f)
            .set("GAMMA", 1.0f)
            .set("TONEMAPPING", 1.0f)
            .set("KNREFLECT", 0.0f)
            .set("ONELIGHT", onelight)
            .set("BILIGHT", bilight)
            .set("LIGHTSIZE", 0.0f)
            .set("noiserandom", 0.0f, 0.0f)
            .set("UnderColor", 0.0f, 0.0f, 0.0f)
            .set("GlowColor", 1.0f, 1.0f, 1.0f);
        return l;
    };
    // Three sample points about 50 px from the centre (80, 80): straight up, lower left at (-35,
    // +35), and right.
    const juce::Point<int> top { 80, 30 };
    const juce::Point<int> lower_left { 45, 115 };   // offset -0.75 pi
    const juce::Point<int> right { 130, 80 };
    // BILIGHT on at value 0.5: only the particle at the end of the travel, at the top, is lit.
    const juce::Image centred = render({ light(1.0f, 0.0f, 0.5f) });
    EXPECT_GT(at(centred, top.x, top.y).getAlpha(), 200);
    EXPECT_LT(at(centred, lower_left.x, lower_left.y).getAlpha(), 40);
    EXPECT_LT(at(centred, right.x, right.y).getAlpha(), 40);

    // ONELIGHT on at value 0: only the lower-left start is lit.
    const juce::Image single = render({ light(0.0f, 1.0f, 0.0f) });
    EXPECT_GT(at(single, lower_left.x, lower_left.y).getAlpha(), 200);
    EXPECT_LT(at(single, top.x, top.y).getAlpha(), 40);
    EXPECT_LT(at(single, right.x, right.y).getAlpha(), 40);
}

TEST_F(MainViewGlRender, TicksWithTenIntervalsDrawElevenSpokesOverThreeQuartersOfATurn)
{
    // kStart is about -45 degrees. Ten steps of 27 degrees span 270, ending at 225 degrees.
    constexpr float kStart = -0.7853975f, kStep = 28.274311f / 60.0f;   // 27 degrees
    GlDrawItem ticks = item(programs::kKnobTicks);
    ticks.set("xypos", 0.5f, 0.5f)
        .set("zoom", 1.5f)
        .set("linecolor", 1.0f, 1.0f, 1.0f, 1.0f)
        .set("ndiv", 10.0f)
        .set("startangle", kStart)
        .set("sizeangle", kStep)
        .set("thin", 0.02f)
        .set("aa", 0.015f)
        .set("sizeint", 0.4f)
        .set("sizeext", 0.7f);
    const juce::Image image = render({ ticks });
    // On the ring's middle, 0.55 knob units = 59 px from the centre; angle a
    // points to (cos a, -sin a) on screen.
    const float r = 0.55f / 1.5f * (float) kSize, c = 0.5f * (float) kSize;
    auto alpha_at = [&](float a) {
        return at(image, (int) std::floor(c + r * std::cos(a)), (int) std::floor(c - r * std::sin(a))).getAlpha();
    };
    // Each spoke must be opaque, and the point half a step past it must be nearly clear. For q =
    // 10 that half-step point already lies in the bottom gap.
    for (int q = 0; q <= 10; ++q)
    {
        EXPECT_GT(alpha_at(kStart + (float) q * kStep), 200) << q;
        EXPECT_LT(alpha_at(kStart + ((float) q + 0.5f) * kStep), 40) << q;
    }
    // Eleven steps reach -45 + 297 = 252 degrees, which points downward on screen.
    EXPECT_EQ(alpha_at(kStart + 11.0f * kStep), 0);   // no twelfth spoke in the gap at the bottom
    EXPECT_EQ(at(image, 80, 80).getAlpha(), 0);       // nothing inside the ring
}

TEST_F(MainViewGlRender, AButtonFaceAtMainAlphaZeroIsTransparentWithItsShadow)
{
    auto button = [](float mainalpha) {
        // Only mainalpha differs between the two renders. A shadow of 10 reaches well below a face
        // of 0.3 zoom.
        GlDrawItem b = item(programs::kButton);
        b.set("xypos", 0.5f, 0.5f)
            .set("zoomx", 0.3f)
            .set("zoomy", 0.3f)
            .set("round", 0.05f)
            .set("shadow", 10.0f)
            .set("AA", 1.0f)
            .set("mainalpha", mainalpha)
            .set("unpressedcolor", 1.0f, 1.0f, 1.0f, 1.0f);
        return b;
    };
    const juce::Image shown = render({ button(1.0f) });
    // Pixel (80, 150) lies below the face, so any alpha there comes from the shadow.
    EXPECT_EQ(at(shown, 80, 80).getAlpha(), 255);
    EXPECT_GT(at(shown, 80, 150).getAlpha(), 0);   // the shadow below the face
    const juce::Image hidden = render({ button(0.0f) });
    // Samples every 10th pixel. ASSERT stops at the first visible one instead of reporting all of
    // the sampled points.
    for (int y = 0; y < kSize; y += 10)
        for (int x = 0; x < kSize; x += 10)
            ASSERT_EQ(at(hidden, x, y).getAlpha(), 0) << x << " " << y;
}

TEST_F(MainViewGlRender, AKnobBodyHasACupInItsCentreOnlyBelowCupSizeOneHalf)
{
    // Each colour uniform is a pure primary, so reading one channel shows which part of the body
    // covers the centre.
    auto body = [](float cup_size) {
        GlDrawItem b = item(programs::kKnobBody);
        b.set("xypos", 0.5f, 0.5f)
            .set("zoom", 1.5f)
            .set("av", 0.0f)
            .set("N", 10.0f)
            .set("rparam1", 0.5f)
            .set("rparam2", 2.0f)
            .set("rparam3", 1.0f)
            .set("rparam4", 0.0f)   // no notches: a plain disc
            .set("rparam5", 0.0f)
            .set("rparam6", 0.1f)
            .set("rparam7", 0.01f)
            .set("rparam9", 0.0f)
            .set("rparamA", cup_size)
            .set("rparamB", 0.0f)
            .set("rparamF", 0.0f)
            .set("rparamK", 0.0f)
            .set("rparamL", 0.0f)
            .set("rparamM", 0.0f)
            .set("rparamN", 0.0f)
            .set("Cupmetallike", 0.0f)
            .set("black", 0.0f)
            .set("CranColor", 0.0f, 1.0f, 0.0f)
            .set("CupColor", 1.0f, 0.0f, 0.0f)
            .set("AroundCupColor", 0.0f, 0.0f, 1.0f);
        return b;
    };
    // Cup size 0: the centre shows the red cup colour, not the green crank colour.
    const juce::Image cup = render({ body(0.0f) });
    EXPECT_GT(at(cup, 80, 80).getRed(), 200);
    EXPECT_LT(at(cup, 80, 80).getGreen(), 40);
    // Cup sizes 0.5 and 0.8 both leave no red at all at the centre.
    for (const float no_cup : { 0.5f, 0.8f })
    {
        const juce::Image skirt = render({ body(no_cup) });
        EXPECT_EQ(at(skirt, 80, 80).getRed(), 0) << no_cup;
        EXPECT_GT(at(skirt, 80, 80).getGreen(), 150) << no_cup;   // the skirt, 0.7 of its colour
    }
}

// A knob with the built-in panel's light style on a dark panel, dragged: its
// end light, stronger, glows past the style's light rectangle and fades out
// before the grown rectangle's edge. Along the rows and columns through the
// knob's centre, from just inside the style's rectangle outwards, the glow
// changes by at most a little from one pixel to the next.
TEST_F(MainViewGlRender, ADraggedKnobsGlowEndsSoftlyPastItsLightRectangle)
{
    FFX_Element back;
    // A dark panel whose red channel, 32, is the baseline the glow is measured against.
    back.kind = FFX_KIND_BACK;
    back.colours[0][0] = 32.0f;
    back.colours[0][1] = 40.0f;
    back.colours[0][2] = 48.0f;
    back.colours[0][3] = 255.0f;
    back.style[0] = 1.0f;
    FFX_Element knob;
    knob.kind = FFX_KIND_KNOB;
    // 0.42 + 0.16 / 2 = 0.5, so the knob sits at the view's centre in both directions.
    knob.x = knob.y = 0.42f;
    knob.w = knob.h = 0.16f;
    const std::pair<int, float> light_style[] = { { 16, 0.5f }, { 17, 0.5f }, { 18, 0.5f }, { 19, 0.5f },
                                                  { 20, 0.3f }, { 21, 0.4f }, { 23, 0.03f }, { 49, 0.5f } };
    for (const auto& [index, value] : light_style)
        knob.style[index] = value;
    // Colour slots 0 and 6 are set to opaque white.
    for (const int colour : { 0, 6 })
        for (int c = 0; c < 4; ++c)
            knob.colours[colour][c] = 255.0f;
    knob.value_in = knob.value_follow = 0.7f;

    KnobButtonDrawList records;
    // A fixed seed keeps the light's grain the same on every run.
    juce::Random random(5);
    FrontPanelFrame frame { kSize, kSize };
    frame.random = &random;
    frame.knobs = &records;
    // Index 1 is the knob's place in the element list passed below, so that knob counts as the one
    // being dragged, at full drag level.
    frame.drag_index = 1;
    frame.drag_level = frame.drag_level_slow = frame.fine_pulse = 1.0f;
    GlDrawList list;
    build_front_panel({ &back, &knob }, frame, list);
    // Takes the first knob-light item the panel pass emitted. The assertions below read its
    // uniforms and its area.
    const auto light = std::find_if(list.begin(), list.end(),
                                    [](const GlDrawItem& d) { return d.program == programs::kKnobLight; });
    ASSERT_NE(light, list.end());
    // Read as a centre and a half-width: box[0] ± box[2] gives the style's left and right edges.
    const float* box = light->find("lightbox")->v;
    const int style_left = juce::roundToInt(box[0] - box[2]), style_right = juce::roundToInt(box[0] + box[2]);
    ASSERT_GT(light->find("lightgrowth")->v[0], 2.0f);
    // More than 20 px past the style's left edge shows the drawn area was grown for the stronger
    // light.
    ASSERT_LT(light->area.getX(), style_left - 20);   // the grown rectangle
    const juce::Image image = render(list);
    // Writes the image out for inspection. No check depends on it.
    save_png(image, "KnobDragGlow");

    // The light's grain varies single pixels: each sample is the mean of a
    // band of seven across the direction of travel.
    const int centre = juce::roundToInt(box[0]);
    const auto across_row = [&](int x) {
        int sum = 0;
        for (int k = -3; k <= 3; ++k)
            sum += at(image, x, centre + k).getRed();
        return sum / 7;
    };
    const auto across_column = [&](int y) {
        int sum = 0;
        for (int k = -3; k <= 3; ++k)
            sum += at(image, centre + k, y).getRed();
        return sum / 7;
    };
    // The largest change between neighbours from `from` to `to`.
    const auto largest_step = [](auto sample, int from, int to) {
        const int dir = to > from ? 1 : -1;
        int largest = 0;
        for (int i = from; i != to; i += dir)
            largest = std::max(largest, std::abs(sample(i + dir) - sample(i)));
        return largest;
    };
    // A cut glow would drop by some 50 at the rectangle's edge; the glow's own
    // slope there is under 10.
    constexpr int kSoft = 12;
    // Stops 2 px inside the style's edge so the walk crosses that edge.
    const int reach = style_right - centre - 2;   // to just inside the style's rectangle
    // All four directions, each out to the image border, must change smoothly.
    EXPECT_LE(largest_step(across_row, centre - reach, 0), kSoft);
    EXPECT_LE(largest_step(across_row, centre + reach, kSize - 1), kSoft);
    EXPECT_LE(largest_step(across_column, centre - reach, 0), kSoft);
    EXPECT_LE(largest_step(across_column, centre + reach, kSize - 1), kSoft);
    const int panel = 32;
    // Three pixels outside the style's rectangle the glow must still add more than 10 over the
    // panel.
    EXPECT_GT(across_row(style_left - 3), panel + 10) << "the glow stops at the style's rectangle";
    EXPECT_GT(across_row(style_right + 3), panel + 10) << "the glow stops at the style's rectangle";
    // At the grown area's own edge the glow must have fallen to within 1 of the panel.
    EXPECT_LE(across_row(light->area.getX()), panel + 1) << "the glow does not fade out";
    EXPECT_LE(across_row(light->area.getRight() - 1), panel + 1) << "the glow does not fade out";
}
