/*
 * Renders the curve editor's GL programs offscreen into one 161-pixel square window shared by the
 * suite and checks sampled pixels. Each test builds GlDrawItems with item(program), sets named
 * uniforms on them, renders a list and reads pixels back with at(). The tests cover: the program
 * set compiling with an empty list leaving the frame transparent; hreduce removing horizontal grid
 * lines; a segment filling below its line but not left of its start; a timed segment's fill
 * following time01; the start marker's colour following is_negative_blue; and a point light fading
 * away from its centre.
 */
#include "gui/shape_editor/CurveEditorPrograms.h"
#include "support/gui/GlRenderSuite.h"

#include <gtest/gtest.h>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace curve_programs = curve_editor_programs;

// Side of the square render target in pixels; it bounds every sampled coordinate to 0..160, and
// gradientmult uses its reciprocal.
constexpr int kCurveProgramsSize = 161;

// One window for the suite: GL tests render one at a time.
struct CurveEditorGlRender : GlRenderSuite<curve_programs::kSources, curve_programs::kCount, kCurveProgramsSize>
{
    // The diagonal segment from the bottom left to the top right, red below, a blue line.
    static GlDrawItem diagonal(int program, float x1, float time01)
    {
        // P1 moves the start along the bottom edge; with x1 at 0 the control point (0.5, 0.5) lies
        // on the straight line to P2, so the segment is a plain diagonal with red below and a blue
        // line.
        GlDrawItem s = item(program);
        s.set("pencilsizetime", 0.7f)
            .set("time01", time01)
            .set("tailsize", 2.0f)
            .set("gradient1", 1.0f)
            .set("gradient2", 1.0f)
            .set("gradientmult", 1.0f / kCurveProgramsSize)
            .set("gradientadd", 0.0f)
            .set("linealpha", 1.0f)
            .set("cage", 0.0f)
            .set("colorUnder", 1.0f, 0.0f, 0.0f, 1.0f)
            .set("LineColor", 0.0f, 0.0f, 1.0f)
            .set("P1", x1, 0.0f)
            .set("PC", 0.5f, 0.5f)
            .set("P2", 1.0f, 1.0f);
        return s;
    }
};
}

TEST_F(CurveEditorGlRender, AllEighteenProgramsCompileAndAnEmptyListLeavesTheFrameTransparent)
{
    // compile_error is read after this first render, so it reports on the whole program set even
    // though nothing is drawn.
    const juce::Image image = render({});
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(window->compile_error(), "");
    // Samples 0, 20, ..., 160 on each axis, 81 points in all, and none may have any alpha.
    for (int y = 0; y < kCurveProgramsSize; y += 20)
        for (int x = 0; x < kCurveProgramsSize; x += 20)
            EXPECT_EQ(at(image, x, y).getAlpha(), 0);
}

TEST_F(CurveEditorGlRender, GridWithHreduceTenDrawsNoHorizontalLines)
{
    // Only hreduce varies between the two renders; every other uniform is the same.
    auto grid = [](float hreduce) {
        GlDrawItem g = item(curve_programs::kEditGrid);
        g.set("ustart", 0.0f, 0.0f)
            .set("backcolor", 0.0f, 0.0f, 0.0f, 1.0f)
            .set("gridcolor", 1.0f, 1.0f, 1.0f, 1.0f)
            .set("gridXY", 16.0f, 16.0f)
            .set("pixsize", 1.0f)
            .set("hreduce", hreduce);
        return g;
    };
    // Lines every 10 pixels; in an area 161 pixels high they reach 0.161 of the grid colour.
    const juce::Image both = render({ grid(0.0f) });
    // (10, 5) lies on a vertical line, (5, 10) on a horizontal one and (5, 5) between them; 0.161
    // × 255 ≈ 41, with a tolerance of 6.
    EXPECT_NEAR(at(both, 10, 5).getRed(), 41, 6);   // vertical line
    EXPECT_NEAR(at(both, 5, 10).getRed(), 41, 6);   // horizontal line
    EXPECT_EQ(at(both, 5, 5).getRed(), 0);
    EXPECT_EQ(at(both, 5, 5).getAlpha(), 255);

    const juce::Image vertical = render({ grid(10.0f) });
    EXPECT_NEAR(at(vertical, 10, 5).getRed(), 41, 6);
    // With hreduce at 10 the row at y = 10 stays black while the column at x = 10 keeps its line.
    EXPECT_EQ(at(vertical, 5, 10).getRed(), 0);
}

TEST_F(CurveEditorGlRender, RisingDiagonalSegmentFillsTheAreaBelowItAndNothingLeftOfItsStart)
{
    const juce::Image image = render({ diagonal(curve_programs::kEditSegment, 0.0f, 0.5f) });
    // The diagonal's image row at column x is about 161 − x, so (120, 140) lies under it, (40, 20)
    // above it and (80, 80) on it.
    const juce::PixelARGB below = at(image, 120, 140), above = at(image, 40, 20), on = at(image, 80, 80);
    EXPECT_GT(below.getRed(), 200);
    EXPECT_EQ(below.getBlue(), 0);
    EXPECT_EQ(above.getAlpha(), 0);
    EXPECT_GT(on.getBlue(), 120);
    EXPECT_LT(on.getRed(), 120);

    // Starting at x1 = 0.25 puts the start near pixel 40; columns 30 and 38 left of it must stay
    // empty, and column 60 must be filled.
    const juce::Image late = render({ diagonal(curve_programs::kEditSegment, 0.25f, 0.5f) });
    EXPECT_EQ(at(late, 30, 158).getAlpha(), 0);   // more than 0.1 working units left of the start
    EXPECT_EQ(at(late, 38, 158).getAlpha(), 0);   // within them: never under
    EXPECT_GT(at(late, 60, 158).getRed(), 200);
}

TEST_F(CurveEditorGlRender, TimedSegmentAtTimeZeroDrawsTheLineAndNoFill)
{
    GlDrawItem timed = diagonal(curve_programs::kEditSegmentTime, 0.0f, 0.0f);
    timed.set("color_Out", 0.0f, 0.0f, 0.0f, 1.0f);
    const juce::Image image = render({ timed });
    EXPECT_EQ(at(image, 120, 140).getAlpha(), 0);
    EXPECT_GT(at(image, 80, 80).getBlue(), 60);

    timed.set("time01", 1.0f);
    EXPECT_GT(at(render({ timed }), 120, 140).getRed(), 200);
}

TEST_F(CurveEditorGlRender, StartMarkerGlowsBlueForANegativeOffsetAndOrangeOtherwise)
{
    // Scans a 25 × 12 strip along the top edge around column 80, where location 0.5 puts the
    // marker, and keeps the most opaque pixel.
    auto brightest = [](const juce::Image& image) {
        juce::PixelARGB best;
        for (int y = 0; y < 12; ++y)
            for (int x = 70; x < 95; ++x)
                if (at(image, x, y).getAlpha() > best.getAlpha())
                    best = at(image, x, y);
        return best;
    };
    auto marker = [](float blue) {
        GlDrawItem m = item(curve_programs::kStartMarker);
        m.set("location", 0.5f).set("glow", 1.5f).set("alpha", 1.0f).set("is_negative_blue", blue);
        return m;
    };
    const juce::PixelARGB blue = brightest(render({ marker(1.0f) }));
    const juce::PixelARGB orange = brightest(render({ marker(0.0f) }));
    EXPECT_GT(blue.getAlpha(), 100);
    EXPECT_GT(blue.getBlue(), blue.getRed() + 60);
    EXPECT_GT(orange.getRed(), orange.getBlue() + 60);
    // (120, 80) is far from the marker, so it must stay transparent whichever colour is chosen.
    EXPECT_EQ(at(render({ marker(1.0f) }), 120, 80).getAlpha(), 0);
}

TEST_F(CurveEditorGlRender, PointLightIsBrightAtItsCentreAndDarkAway)
{
    GlDrawItem light = item(curve_programs::kPointLight);
    light.set("location", 0.5f, 0.5f).set("sel", 0.0f).set("alpha", 1.0f);
    const juce::Image image = render({ light });
    // The centre pixel is strongly opaque, and 70 pixels above it almost nothing remains.
    EXPECT_GT(at(image, 80, 80).getAlpha(), 200);
    EXPECT_LT(at(image, 80, 10).getAlpha(), 10);
}
