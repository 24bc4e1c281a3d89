#include "gui/main_view/ShapeDisplayDrawList.h"

#include "engine/FFX_Element.h"
#include "gui/main_view/MainViewPrograms.h"
#include "shapes/VORN_SHAPE_Short.h"

#include "support/gui/DrawItems.h"
#include "support/gui/MajorScaleNotes.h"

#include <gtest/gtest.h>

using ondrix_test::draws_of;

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace programs = main_view_programs;

constexpr int kDisplayViewW = 1000;
constexpr int kDisplayViewH = 200;

// A display at (0.2, 0.25) of 0.5 by 0.5 of a 1000 by 200 view.
struct Display : FFX_Element
{
    explicit Display(int display_kind)
    {
        kind = display_kind;
        x = 0.2f;
        y = 0.25f;
        w = 0.5f;
        h = 0.5f;
        colours[4][3] = 200.0f;   // the line's alpha
    }
};

VORN_SHAPE_SEGMENT_Short straight_segment(float x1, float y1, float x2, float y2)
{
    VORN_SHAPE_SEGMENT_Short s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    return s;
}

// A rise, a vertical jump at the middle and a fall.
VORN_SHAPE_Short jumping_shape()
{
    VORN_SHAPE_Short shape;
    shape.segments = { straight_segment(0.0f, 0.2f, 0.5f, 0.2f), straight_segment(0.5f, 0.2f, 0.5f, 0.8f),
                       straight_segment(0.5f, 0.8f, 1.0f, 0.1f) };
    return shape;
}

struct DisplayFrame
{
    FrontPanelFrame frame;
    float arcs[10] = {};
    ondrix_test::MajorScaleNotes scales;

    DisplayFrame()
    {
        frame.width = kDisplayViewW;
        frame.height = kDisplayViewH;
        frame.arc_values = arcs;
        frame.scale_notes = scales.notes;
    }

    GlDrawList build(const FFX_Element& e, const VORN_SHAPE_Short& shape, HighlightedSegment* lit = nullptr) const
    {
        GlDrawList list;
        HighlightedSegment highlight;
        build_shape_display(e, shape, frame, list, highlight);
        if (lit != nullptr)
            *lit = highlight;
        return list;
    }
};

float uniform(const GlDrawItem& item, const char* name, int k = 0) { return item.find(name)->v[k]; }
}

TEST(ShapeDisplayDrawList, TheFollowingDisplaysPlayLineSitsAtTheRightEdgeOnlyForAnUnshiftedShapeAtExactlyOne)
{
    struct Row
    {
        float ST, v, xl;
    };
    // x = 0.2, w = 0.5; SP = 1, so fract(v) puts 1 back at the left edge.
    for (const Row& row : { Row { 0.0f, 1.0f, 0.7f }, Row { 0.25f, 1.0f, 0.2f }, Row { 0.0f, 0.5f, 0.45f } })
    {
        Display e(FFX_KIND_SHAPE);
        e.value_in = row.v;
        VORN_SHAPE_Short shape = jumping_shape();
        shape.ST = row.ST;
        const GlDrawList list = DisplayFrame().build(e, shape);
        const auto lines = draws_of(list, programs::kLineV);
        ASSERT_FALSE(lines.empty());
        EXPECT_FLOAT_EQ(uniform(*lines[0], "location"), row.xl) << row.ST << " " << row.v;
        for (const GlDrawItem* curve : draws_of(list, programs::kCurveTime))
            EXPECT_FLOAT_EQ(uniform(*curve, "time01"), row.xl);
        EXPECT_EQ(draws_of(list, programs::kLineH).size(), 1u);
    }
}

TEST(ShapeDisplayDrawList, EachSegmentIsDrawnInItsOwnColumnsAndAVerticalJumpInTwoPixels)
{
    Display e(FFX_KIND_MORPH_SHAPE);
    const GlDrawList list = DisplayFrame().build(e, jumping_shape());
    const auto curves = draws_of(list, programs::kCurve);
    ASSERT_EQ(curves.size(), 3u);
    // Columns 200 to 450, the jump at 450, then 450 to 700.
    EXPECT_EQ(curves[0]->area.getX(), 200);
    EXPECT_EQ(curves[0]->area.getWidth(), 250);
    EXPECT_EQ(curves[1]->area.getX(), 450);
    EXPECT_EQ(curves[1]->area.getWidth(), 2);
    EXPECT_EQ(curves[2]->area.getX(), 450);
    EXPECT_EQ(curves[2]->area.getWidth(), 250);
    // A morph display's column starts 3 px above the straight_segment's highest
    // point and reaches the display's bottom row (150).
    EXPECT_EQ(curves[0]->area.getY(), (int) (kDisplayViewH * (1.0f - (0.2f * 0.5f + 0.25f)) - 3.0f));
    EXPECT_EQ(curves[2]->area.getBottom(), 150);
    // A flat step without height draws nothing.
    VORN_SHAPE_Short flat;
    flat.segments = { straight_segment(0.3f, 0.2f, 0.3f, 0.2f) };
    EXPECT_TRUE(draws_of(DisplayFrame().build(e, flat), programs::kCurve).empty());   // only the count is read
}

TEST(ShapeDisplayDrawList, ARecordingDisplayShowsItsLiveColoursAndHalvesItsLineAlpha)
{
    for (const bool live : { false, true })
    {
        Display e(FFX_KIND_MORPH_SHAPE);
        e.style[6] = 1.0f;   // grid
        e.colours[1][0] = 10.0f;
        e.colours[10][0] = 110.0f;
        e.colours[3][1] = 30.0f;
        e.colours[11][1] = 130.0f;
        e.trace.has_position = live ? 1 : 0;
        const GlDrawList list = DisplayFrame().build(e, jumping_shape());
        const auto grid = draws_of(list, programs::kGrid);
        ASSERT_EQ(grid.size(), 1u);
        EXPECT_FLOAT_EQ(uniform(*grid[0], "backcolor") * 255.0f, live ? 110.0f : 10.0f);
        const GlDrawItem& curve = *draws_of(list, programs::kCurve).at(0);
        EXPECT_FLOAT_EQ(uniform(curve, "colorUnder", 1) * 255.0f, live ? 130.0f : 30.0f);
        EXPECT_FLOAT_EQ(uniform(curve, "linealpha"), (live ? 100.0f : 200.0f) / 255.0f);
    }
}

TEST(ShapeDisplayDrawList, ScaleLinesFollowTheMarkerInAnyCaseTheAnimationAndTheScaleSlot)
{
    struct Row
    {
        const char* label;
        bool animation;
        float sv;
        size_t lines;
    };
    const Row rows[] = {
        { "Seq:ANSNAP:", true, 1.0f, 97 },          // every semitone
        { "seq:ansnap:", true, 1.0f, 97 },          // the marker in lower case
        { "Seq:ANSNAP:", false, 1.0f, 0 },          // animation off
        { "Seq", true, 1.0f, 0 },                   // no marker
        { "Seq:ANSNAP:", true, 0.0f, 0 },           // no scale
        { "Seq:ANSNAP:", true, 1.0f / 37.0f, 9 },   // scale 1: octaves only
        { "Seq:ANSNAP:", true, 0.5f, 8 * 7 + 1 },   // scale 19: seven notes an octave, and the top C
    };
    for (const Row& row : rows)
    {
        Display e(FFX_KIND_SHAPE);
        e.style[6] = 1.0f;
        std::strcpy(e.label, row.label);
        DisplayFrame f;
        f.frame.show_animation = row.animation;
        f.arcs[9] = row.sv;
        const GlDrawList list = f.build(e, jumping_shape());
        const auto lines = draws_of(list, programs::kLineH);
        // The position line of a following display is one of them.
        EXPECT_EQ(lines.size() - 1, row.lines) << row.label << " " << row.animation << " " << row.sv;
    }
}

TEST(ShapeDisplayDrawList, TheLcdGridNeedsARenderingScaleOfAtLeastOne)
{
    Display e(FFX_KIND_MORPH_SHAPE);
    e.style[34] = 0.4f;
    e.style[35] = 0.5f;
    for (const float scale : { 0.75f, 1.0f, 2.0f })
    {
        DisplayFrame f;
        f.frame.scale = scale;
        const GlDrawList list = f.build(e, jumping_shape());
        const auto lcd = draws_of(list, programs::kLcd);
        ASSERT_EQ(lcd.size(), scale >= 1.0f ? 1u : 0u) << scale;
        if (! lcd.empty())
        {
            EXPECT_FLOAT_EQ(uniform(*lcd[0], "rparam2"), 0.5f * scale);
        }
    }
}

// The pieces cover exactly the box less the hole the display covers.
TEST(ShapeDisplayDrawList, TheShadowBoxAndTheHollowVignetteLeaveTheDisplaysMiddleUndrawn)
{
    Display e(FFX_KIND_MORPH_SHAPE);
    e.style[0] = 0.5f;   // shadow box, grown by 0.1 w and 0.1 h on every side
    for (int i = 2; i <= 5; ++i)
        e.style[i] = 1.0f;
    e.style[20] = 0.5f;   // vignette with a hole
    e.style[25] = 0.5f;
    const GlDrawList list = DisplayFrame().build(e, VORN_SHAPE_Short {});
    const auto area_of = [](const std::vector<const GlDrawItem*>& items) {
        juce::RectangleList<int> area;
        int sum = 0;
        for (const GlDrawItem* i : items)
        {
            area.add(i->area);
            sum += i->area.getWidth() * i->area.getHeight();
        }
        return std::make_pair(area, sum);
    };
    const auto [shadow, shadow_sum] = area_of(draws_of(list, programs::kRoundedBox));
    const juce::Rectangle<int> D(197, 47, 506, 106), hole = D.reduced(3);
    const juce::Rectangle<int> B(149, 39, 602, 122);   // 150 - 1 ... 750 + 1 by 40 - 1 ... 160 + 1
    EXPECT_FALSE(shadow.intersectsRectangle(hole));
    EXPECT_EQ(shadow_sum, B.getWidth() * B.getHeight() - hole.getWidth() * hole.getHeight());
    const auto vignette = draws_of(list, programs::kVignette);
    ASSERT_EQ(vignette.size(), 4u);
    const auto [frame, frame_sum] = area_of(vignette);
    // The hole: D's size less 2 × (D / 1.8 × 0.5) from the element's corner, less 6.
    const juce::Rectangle<int> vignette_hole(200 + 140, 50 + 29, 506 - 280 - 6, 106 - 58 - 6);
    EXPECT_EQ(frame.getBounds(), D);
    EXPECT_FALSE(frame.intersectsRectangle(vignette_hole));
    EXPECT_EQ(frame_sum, D.getWidth() * D.getHeight() - vignette_hole.getWidth() * vignette_hole.getHeight());
    e.style[25] = 1.0f;
    const GlDrawList whole_list = DisplayFrame().build(e, VORN_SHAPE_Short {});
    const auto whole = draws_of(whole_list, programs::kVignette);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0]->area, D);
}

TEST(ShapeDisplayDrawList, ALevel26MorphDisplayLightsTheSegmentUnderThePositionOthersFadeBehindIt)
{
    Display e(FFX_KIND_MORPH_SHAPE);
    e.trace.playing = 1;
    e.value_in = 0.6f;   // inside the third straight_segment
    DisplayFrame f;
    f.arcs[0] = 1.0f;
    HighlightedSegment lit;
    e.level = 26;
    GlDrawList list = f.build(e, jumping_shape(), &lit);
    auto curves = draws_of(list, programs::kCurve);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_FLOAT_EQ(uniform(*curves[2], "linealpha"), 1.27f * 0.8f);
    EXPECT_FLOAT_EQ(uniform(*curves[2], "gradient1"), 0.88f);
    EXPECT_FLOAT_EQ(uniform(*curves[0], "linealpha"), 200.0f / 255.0f);
    EXPECT_TRUE(lit.found);
    EXPECT_EQ(lit.column, curves[2]->area);

    e.level = 3;   // every straight_segment begun fades by its distance behind the position
    list = f.build(e, jumping_shape(), &lit);
    curves = draws_of(list, programs::kCurve);
    EXPECT_FALSE(lit.found);
    EXPECT_FLOAT_EQ(uniform(*curves[2], "linealpha"), std::max(0.8f * (1.0f - 4.0f * 0.1002f), 200.0f / 255.0f));
    EXPECT_FLOAT_EQ(uniform(*curves[0], "linealpha"), 200.0f / 255.0f);

    f.frame.engine_active = false;   // nothing lit without the engine
    e.level = 26;
    list = f.build(e, jumping_shape(), &lit);
    curves = draws_of(list, programs::kCurve);
    EXPECT_FALSE(lit.found);
    EXPECT_FLOAT_EQ(uniform(*curves[2], "linealpha"), 200.0f / 255.0f);
}

TEST(ShapeDisplayDrawList, AShapeWithoutSegmentsDrawsEveryLayerButTheCurve)
{
    Display e(FFX_KIND_SHAPE);
    e.style[0] = 0.5f;
    e.style[6] = 1.0f;
    e.style[20] = 0.5f;
    e.style[25] = 1.0f;
    e.style[34] = 0.5f;
    VORN_SHAPE_Short empty;
    empty.ST = 0.5f;
    const GlDrawList list = DisplayFrame().build(e, empty);
    EXPECT_TRUE(draws_of(list, programs::kCurveTime).empty());
    EXPECT_FALSE(draws_of(list, programs::kRoundedBox).empty());
    EXPECT_EQ(draws_of(list, programs::kGrid).size(), 1u);
    EXPECT_EQ(draws_of(list, programs::kLineV).size(), 2u);   // play position and start phase
    EXPECT_EQ(draws_of(list, programs::kVignette).size(), 1u);
    EXPECT_EQ(draws_of(list, programs::kLcd).size(), 1u);
}

// The frame gives way when the message thread waits to change the shapes,
// before a display's copy or after it: the pass ends there and says so, so
// that no frame is shown without that display.
TEST(ShapeDisplayDrawList, AWaitingUpdateEndsThePassBeforeOrAfterADisplaysCopy)
{
    Display first(FFX_KIND_SHAPE), second(FFX_KIND_MORPH_SHAPE);
    FFX_Element back;
    back.kind = FFX_KIND_BACK;
    const VORN_SHAPE_Short shape = jumping_shape();
    const std::vector<FFX_Element*> elements { &first, &back, &second };
    struct Case
    {
        int waiting_at_check;
        size_t backgrounds, curve_times;   // drawn before the pass ended
    };
    // Checks 1 and 2 come before and after the first display's copy, 3 before the second's.
    for (const Case c : { Case { 1, 0, 0 }, Case { 2, 0, 0 }, Case { 3, 1, 3 } })
    {
        DisplayFrame f;
        int checks = 0;
        f.frame.update_waiting = [&] { return ++checks == c.waiting_at_check; };
        f.frame.shape_of = [&](size_t) { return &shape; };
        GlDrawList list;
        const FrontPanelPass pass = build_front_panel(elements, f.frame, list);
        EXPECT_FALSE(pass.complete) << c.waiting_at_check;
        EXPECT_EQ(draws_of(list, programs::kBackground).size(), c.backgrounds) << c.waiting_at_check;
        EXPECT_EQ(draws_of(list, programs::kCurveTime).size(), c.curve_times) << c.waiting_at_check;
    }
}
