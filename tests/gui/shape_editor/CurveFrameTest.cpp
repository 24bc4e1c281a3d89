/*
 * Builds curve-editor draw lists on the CPU with build_curve_frame and checks the items emitted,
 * without rendering anything. The fixture fills a CurveViewState and a segment list, and build()
 * wires them into a CurveFrame together with a seeded Random and the sparkle count carried over
 * from a previous frame. to_u mirrors the frame's shape-x-to-u mapping, so that expected positions
 * can be computed. The tests check the back-to-front program order, the grid or note rows shown
 * under each snap and tool setting, the placement of the marker, play line, bar and segment
 * columns, bounded pixel positions for extreme or NaN input, and sparkle dimming. The last test
 * steps a CurveFrameGate through its draw, black and blank frames.
 */
#include "gui/shape_editor/CurveFrame.h"

#include "gui/shape_editor/CurveEditorPrograms.h"
#include "gui/shape_editor/CurveFrameGate.h"
#include "gui/shape_editor/CurveViewState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Qualified: a using-directive would reach every file batched after this one.
namespace curve_programs = curve_editor_programs;

constexpr int kFrameW = 400;
constexpr int kFrameH = 200;

// Only the ends are set, with the control point at their midpoint; all other fields keep their
// defaults.
VORN_SHAPE_SEGMENT_Short curve_segment(float x1, float y1, float x2, float y2)
{
    VORN_SHAPE_SEGMENT_Short s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.control_x = (x1 + x2) / 2.0f;
    s.control_y = (y1 + y2) / 2.0f;
    return s;
}

struct CurveFrameList : ::testing::Test
{
    CurveFrameList()
    {
        // 0.946 × 400 = 378.4 and 200 − 0.054 × 400 = 178.4; these give the 378 × 178 curve area
        // at (11, 11) that later tests expect.
        view.View_Width_Px = 0.946f * kFrameW;
        view.View_Height_Px = kFrameH - 0.054f * kFrameW;
        // 178.4 / 200 = 0.892.
        view.View_Scale_Y = view.View_Height_Px / kFrameH;
        view.Colour_Background = juce::Colours::black;
        view.Colour_Grid = juce::Colour(0xFF2D2D2Du);
        view.Colour_Grid_Snap = juce::Colours::grey;
        view.Colour_Fill = juce::Colours::seagreen;
        view.Colour_Line = juce::Colours::white;
        view.Colour_Accent = juce::Colours::green;
        view.Open_Fade = 1.0f;
        // SG_Mode 1 makes segments draw with kEditSegment; a later test shows that mode 0 switches
        // them to kEditSegmentTime.
        view.SG_Mode = 1;
        // A peak: up from (0, 0) to (0.5, 1), then down to (1, 0).
        segments = { curve_segment(0.0f, 0.0f, 0.5f, 1.0f), curve_segment(0.5f, 1.0f, 1.0f, 0.0f) };
    }

    // The returned sparkle count is kept in `sparkles` so that a test can pass it to the next
    // build; the same seeded Random serves every build in a test.
    GlDrawList build(int previous_sparkles = CurveFrame::kFirstSparkleCount)
    {
        CurveFrame frame;
        frame.width = kFrameW;
        frame.height = kFrameH;
        frame.view = &view;
        frame.segments = &segments;
        frame.phase_offset = phase_offset;
        frame.previous_sparkles = previous_sparkles;
        frame.random = &random;
        GlDrawList list;
        sparkles = build_curve_frame(frame, list);
        return list;
    }

    // Copies of the items that use `program`, in order.
    static std::vector<GlDrawItem> of(const GlDrawList& list, int program)
    {
        std::vector<GlDrawItem> items;
        for (const GlDrawItem& i : list)
            if (i.program == program)
                items.push_back(i);
        return items;
    }
    // find is dereferenced unchecked, so `name` must be a uniform that the item sets.
    static float u(const GlDrawItem& i, const char* name, int k = 0) { return i.find(name)->v[k]; }

    // Shape x to view u, as the frame maps it.
    float to_u(float x) const
    {
        // Narrows the view scale by one pixel's width, centres the narrowed span, and then shifts
        // it one more pixel to the right.
        const float sx = view.View_Scale_X - 1.0f / view.View_Width_Px;
        const float left = (1.0f - sx) / 2.0f + 1.0f / view.View_Width_Px;
        return x * sx + left;
    }

    CurveViewState view;
    std::vector<VORN_SHAPE_SEGMENT_Short> segments;
    float phase_offset = 0.0f;
    juce::Random random { 7 };
    int sparkles = 0;
};
}

TEST_F(CurveFrameList, ElementsComeBackToFrontInTheirOrder)
{
    view.Playing = true;
    view.Select_Mode = true;
    view.Select_Fade = 1.0f;
    view.Select_X1 = 0.25f;
    view.Select_X2 = 0.5f;
    view.Range_Hint_Fade = 0.5f;
    segments[0].start_glow = 1.0f;
    segments[0].curved = true;
    const GlDrawList list = build();
    std::vector<int> order;
    // Only changes of program are recorded, so kFill appears three times because other programs
    // separate its runs.
    for (const GlDrawItem& i : list)
        if (order.empty() || order.back() != i.program)
            order.push_back(i.program);
    // Grid, play line, start marker, level bar, range hint and selection
    // washes, selection frame and edge marks, copy cross, move handle, curve,
    // frame, points, handle ring, sparkle.
    const std::vector<int> expected {
        curve_programs::kEditGrid,
        curve_programs::kLineV,
        curve_programs::kStartMarker,
        curve_programs::kRoundedBox,
        curve_programs::kEditRainbow,
        curve_programs::kFill,
        curve_programs::kEditCross,
        curve_programs::kFill,
        curve_programs::kEditSegment,
        curve_programs::kFill,
        curve_programs::kPointLight,
        curve_programs::kRing,
        curve_programs::kSparkle,
    };
    EXPECT_EQ(order, expected);
}

TEST_F(CurveFrameList, NoteSnapWithoutGridSnapDrawsOrangeRowsAtTheScaleAndTheRootsInPlaceOfTheGrid)
{
    view.Note_Snap = true;
    // Sets bits 2 and 4 as scale steps, plus bit 0, which the frame ignores.
    view.Scale_Mask = (1 << 2) | (1 << 4) | 1;   // bit 0 is not used
    const GlDrawList list = build();
    EXPECT_TRUE(of(list, curve_programs::kEditGrid).empty());
    const auto rows = of(list, curve_programs::kLineH);
    // Roots at 0, 12, ..., 96 give 9 rows, and two scale steps in each of 8 octaves give 16.
    ASSERT_EQ(rows.size(), 9u + 16u);   // 9 roots in 0..96, two scale steps in each of 8 octaves
    int roots = 0;
    for (const GlDrawItem& r : rows)
    {
        EXPECT_FLOAT_EQ(u(r, "color", 0), 1.0f);
        EXPECT_NEAR(u(r, "color", 1), 0xA5 / 255.0f, 1e-6f);
        EXPECT_EQ(r.area.getHeight(), 9);
        // Root rows are told apart from scale rows by a linealpha of 0.3.
        roots += u(r, "linealpha") == 0.3f;
    }
    EXPECT_EQ(roots, 9);

    // Once grid snap fades in, the grid returns and the note rows fade to a linealpha of 0.
    view.Grid_Snap = true;
    view.Grid_Snap_Fade = 1.0f;
    const GlDrawList snapped = build();
    EXPECT_EQ(of(snapped, curve_programs::kEditGrid).size(), 1u);
    EXPECT_EQ(u(of(snapped, curve_programs::kLineH)[0], "linealpha"), 0.0f);   // faded out under the grid
}

TEST_F(CurveFrameList, ADrawingToolWithoutSnapShowsOnlyVerticalLinesInTheSnapColour)
{
    // With Edit_Tool 2 and no snap, hreduce is 10, which the render tests show removes horizontal
    // lines, and the colour comes from Colour_Grid_Snap.
    view.Edit_Tool = 2;
    const GlDrawItem grid = of(build(), curve_programs::kEditGrid).at(0);
    EXPECT_EQ(u(grid, "hreduce"), 10.0f);
    EXPECT_FLOAT_EQ(u(grid, "gridcolor", 0), juce::Colours::grey.getFloatRed());

    view.Edit_Tool = 0;
    const GlDrawItem points = of(build(), curve_programs::kEditGrid).at(0);
    EXPECT_EQ(u(points, "hreduce"), 0.0f);
    EXPECT_FLOAT_EQ(u(points, "gridcolor", 0), 0x2D / 255.0f);
    // (400 − 378) / 2 = 11 and (200 − 178) / 2 = 11; iResolution follows the area's width.
    EXPECT_EQ(points.area, juce::Rectangle<int>(11, 11, 378, 178));
    EXPECT_EQ(u(points, "iResolution", 0), 378.0f);
}

TEST_F(CurveFrameList, ANegativePhaseOffsetShowsABlueStartMarkerFromTheEnd)
{
    // An offset of −0.25 puts the marker at x = 0.75, counting back from the end.
    phase_offset = -0.25f;
    const auto markers = of(build(), curve_programs::kStartMarker);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FLOAT_EQ(u(markers[0], "location"), to_u(0.75f));
    EXPECT_EQ(u(markers[0], "is_negative_blue"), 1.0f);
    EXPECT_EQ(u(markers[0], "alpha"), 0.15f);

    phase_offset = 0.25f;
    EXPECT_EQ(u(of(build(), curve_programs::kStartMarker).at(0), "is_negative_blue"), 0.0f);
    phase_offset = 0.0f;
    // With a zero offset no marker is drawn, unless Select_Mode is on.
    EXPECT_TRUE(of(build(), curve_programs::kStartMarker).empty());
    view.Select_Mode = true;
    EXPECT_EQ(of(build(), curve_programs::kStartMarker).size(), 1u);
}

// Values from a crafted document can lie far outside the view or be NaN:
// every pixel position stays a valid int (the sanitizer build checks the
// conversions), however far off the view it lands.
TEST_F(CurveFrameList, OffsetsAndPointsFarOutsideTheViewStillGiveValidPixelPositions)
{
    // max float and NaN are fed into the offset, the hover point, the segment ends and a control
    // point.
    const float huge = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    phase_offset = huge;
    view.Select_Mode = true;
    view.Hover_X = -huge;
    view.Hover_Y = huge;
    view.Hover_Point_Fade = 1.0f;
    view.Snap_Hold = 1;
    segments = { curve_segment(0.0f, 0.0f, huge, nan), curve_segment(nan, 1.0f, 1.0f, -huge) };
    segments[1].curved = true;
    segments[1].control_x = huge;
    segments[1].control_y = nan;
    const GlDrawList list = build();
    ASSERT_FALSE(list.empty());
    for (const GlDrawItem& i : list)
    {
        // Every item's corner must stay within 2,000,000 pixels of the origin on both axes.
        EXPECT_LE(std::abs(i.area.getX()), 2'000'000) << i.program;
        EXPECT_LE(std::abs(i.area.getY()), 2'000'000) << i.program;
    }
}

TEST_F(CurveFrameList, EachSegmentFillsItsOwnColumnsAndAVerticalStepTwoPixels)
{
    // A flat run, a vertical step at x = 0.5 and another flat run.
    segments = { curve_segment(0.0f, 0.2f, 0.5f, 0.2f), curve_segment(0.5f, 0.2f, 0.5f, 0.8f),
                 curve_segment(0.5f, 0.8f, 1.0f, 0.8f) };
    const auto fills = of(build(), curve_programs::kEditSegment);
    ASSERT_EQ(fills.size(), 3u);
    // P is the pixel column of x = 0.5: the first fill ends there, the step is 2 pixels wide from
    // it over the full 178-pixel area height, and the last fill starts there.
    const int P = (int) std::floor(to_u(0.5f) * kFrameW);
    EXPECT_EQ(fills[0].area.getRight(), P);
    EXPECT_EQ(fills[1].area, juce::Rectangle<int>(P, 11, 2, 178));
    EXPECT_EQ(fills[2].area.getX(), P);
    EXPECT_EQ(u(fills[1], "P1", 0), u(fills[1], "P2", 0));
}

TEST_F(CurveFrameList, ASliverOfASegmentIsNotDrawn)
{
    // The middle segment is only 0.0001 wide and gets no fill item.
    segments = { curve_segment(0.0f, 0.5f, 0.5f, 0.5f), curve_segment(0.5f, 0.5f, 0.5001f, 0.5f), curve_segment(0.5001f, 0.5f, 1.0f, 0.5f) };
    EXPECT_EQ(of(build(), curve_programs::kEditSegment).size(), 2u);
}

TEST_F(CurveFrameList, AStaticCurveCutsItsFillAtThePhasePointWithTheLevelGradient)
{
    // Mode 0 with Fill_From_Level uses timed fills cut at the phase point's u, with gradients of
    // 0.9 and 0.5.
    view.SG_Mode = 0;
    view.Phase_X = 0.5f;
    view.Fill_From_Level = true;
    const GlDrawList list = build();
    EXPECT_TRUE(of(list, curve_programs::kEditSegment).empty());
    const auto fills = of(list, curve_programs::kEditSegmentTime);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(u(fills[0], "time01"), to_u(0.5f));
    EXPECT_EQ(u(fills[0], "gradient1"), 0.9f);
    EXPECT_EQ(u(fills[0], "gradient2"), 0.5f);
    EXPECT_EQ(of(list, curve_programs::kLineAngle).size(), 2u);   // the cross-hair through the phase point
}

TEST_F(CurveFrameList, FiftyFlashingSegmentsDimTheNextFramesSparklesToNineTenths)
{
    segments.clear();
    // Fifty touching flat segments, each with a start glow of 1.
    for (int k = 0; k < 50; ++k)
    {
        segments.push_back(curve_segment(k / 50.0f, 0.5f, (k + 1) / 50.0f, 0.5f));
        segments.back().start_glow = 1.0f;
    }
    const GlDrawList first = build();
    EXPECT_EQ(sparkles, 50);
    EXPECT_EQ(u(of(first, curve_programs::kSparkle).at(0), "selalpha"), 1.0f);
    // Feeding back 50 sparkles gives a selalpha of 0.9, and a count of 200 gives 0.4.
    const GlDrawList next = build(sparkles);
    EXPECT_FLOAT_EQ(u(of(next, curve_programs::kSparkle).at(0), "selalpha"), 0.9f);
    EXPECT_FLOAT_EQ(u(of(build(200), curve_programs::kSparkle).at(0), "selalpha"), 0.4f);
}

TEST_F(CurveFrameList, TheLastSegmentsEndAndTheLinkDotGetTheirOwnLights)
{
    // Shape_LI adds a light for the link dot, making four lights with the two starts and the last
    // end.
    view.Shape_LI = true;
    segments[1].end_select_glow = 0.5f;
    const auto lights = of(build(), curve_programs::kPointLight);
    ASSERT_EQ(lights.size(), 4u);   // two starts, the link dot, the last end
    EXPECT_FLOAT_EQ(u(lights[1], "location", 0), to_u(0.0f) - 0.00864f);
    // Integer division: 200 / 34 = 5 gives a width of 10 for the last end, and 200 / 80 = 2 gives
    // a width of 4 for a start.
    EXPECT_EQ(lights[3].area.getWidth(), 2 * (kFrameH / 34));
    EXPECT_EQ(u(lights[3], "sel"), 0.5f);
    EXPECT_EQ(lights[0].area.getWidth(), 2 * (kFrameH / 80));
}

TEST_F(CurveFrameList, ARunningShapeShowsItsPlayLineAndLevelBarOnlyWhilePlaying)
{
    view.Play_Position = 0.5f;
    // A play position alone draws no level bar; only Playing adds the bar and a play line from the
    // area top at 11.
    EXPECT_TRUE(of(build(), curve_programs::kRoundedBox).empty());
    view.Playing = true;
    const GlDrawList list = build();
    const auto play = of(list, curve_programs::kLineV);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_FLOAT_EQ(u(play[0], "location"), to_u(0.5f));
    EXPECT_EQ(play[0].area.getY(), 11);
    EXPECT_EQ(of(list, curve_programs::kRoundedBox).size(), 1u);
}

TEST_F(CurveFrameList, TheLevelBarOfARunningShapeRisesToTheEnginesValue)
{
    view.Playing = true;
    view.Engine_Value = 0.75f;
    const auto bars = of(build(), curve_programs::kRoundedBox);
    ASSERT_EQ(bars.size(), 1u);
    // An engine value of 0.75 puts the bar's top at 11 + 0.25 × 178 = 55.5, with its bottom at the
    // area bottom, 189.
    const float area_top = 11.0f, area_height = 178.0f;   // the curve area of a 400 x 200 view
    const float top = u(bars[0], "location", 1);
    EXPECT_NEAR(top, area_top + 0.25f * area_height, 1.0f);
    EXPECT_NEAR(top + u(bars[0], "size", 1), area_top + area_height, 1.0f);
}

TEST(CurveFrameGate, ADisplayChangeBlanksEightFramesThenDrawsAndACoverIsBlack)
{
    // Gate built with 5; next takes a cover amount and a value, and an unchanged value with no
    // cover draws.
    CurveFrameGate gate(5);
    EXPECT_EQ(gate.next(0.0f, 5), CurveFrameGate::Frame::draw);
    EXPECT_EQ(gate.next(1.0f, 5), CurveFrameGate::Frame::black);
    // A new value of 9 blanks eight frames before drawing resumes; a cover below 1 still draws.
    for (int frame = 0; frame < 8; ++frame)
        EXPECT_EQ(gate.next(0.0f, 9), CurveFrameGate::Frame::blank) << frame;
    EXPECT_EQ(gate.next(0.0f, 9), CurveFrameGate::Frame::draw);
    EXPECT_EQ(gate.next(0.99f, 9), CurveFrameGate::Frame::draw);
    // A full cover returns black and holds the change to 4 back, so the next uncovered frame
    // starts blanking.
    EXPECT_EQ(gate.next(1.0f, 4), CurveFrameGate::Frame::black);   // covered: the change waits
    EXPECT_EQ(gate.next(0.0f, 4), CurveFrameGate::Frame::blank);
}
