/*
 * Tests VORN_SHAPE_PREVIEW_CONTAINER: how it samples a shape's segments into per-column heights
 * through a shared bezier table, paints them, lights itself for the current shape, scans through
 * shapes it holds, deletes shape files, and posts clicks, closes and speed edits to its parent.
 * PreviewInPanel puts a non-clickable preview inside a row under a ParentSpy, so the spy sits two
 * levels up. ClickablePreview makes the spy the direct parent. Timing comes from a FakeClock and
 * direct timerCallback calls.
 */
#include "gui/library/VORN_SHAPE_PREVIEW_CONTAINER.h"

#include "MessagePump.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<int>;

// A function-local static is built once, on first use, and shared by every test. The const_cast is
// needed because the preview's constructor takes a non-const pointer.
const fast_Bezier& bezier_table()
{
    static const fast_Bezier table;
    return table;
}

// Appends the segments in the order given; sp defaults to 1.
VORN_SHAPE_Store shape_of(std::initializer_list<VORN_SHAPE_SEGMENT_Store> segments, float sp = 1.0f)
{
    VORN_SHAPE_Store shape;
    for (const auto& s : segments)
        shape.push_segment(s);
    shape.SP = sp;
    return shape;
}

// Straight segments (equal controls).
VORN_SHAPE_SEGMENT_Store line(float x1, float y1, float x2, float y2) { return { x1, y1, 0.5f, 0.5f, x2, y2 }; }

VORN_SHAPE_Store diagonal() { return shape_of({ line(0, 0, 1, 1) }); }

// A preview in a panel: the row it sits in, and the panel above the row.
struct PreviewInPanel
{
    // The preview is constructed before the row it is added to, and the row before the spy that
    // takes it. At 108 pixels wide the preview gets 100 columns.
    explicit PreviewInPanel(SG* sg = nullptr, int index = 0)
        : preview(sg, 1, 2, 3, 4, index, const_cast<fast_Bezier*>(&bezier_table())), panel(row)
    {
        row.addAndMakeVisible(preview);
        panel.setSize(200, 200);
        row.setBounds(0, 0, 200, 200);
        preview.setBounds(0, 0, 108, 60);
    }

    // Waits up to a second for the expected count, then 20 ms more, so any unexpected extra
    // message would also show in the result.
    std::vector<int> panel_messages(size_t expected)
    {
        pump_until([&] { return panel.messages.size() >= expected; }, 1000);
        pump_for(20);
        return panel.messages;
    }

    VORN_SHAPE_PREVIEW_CONTAINER preview;
    juce::Component row;
    ParentSpy panel;
};

// The preview's child that posts to it, standing in the place of its parent.
struct ClickablePreview
{
    // library_sg is declared first, so it exists when the preview takes its address. The click
    // numbers set here are the ones expected in the message lists below.
    ClickablePreview() : preview(&library_sg, 0, 0, 0, 0, 0, const_cast<fast_Bezier*>(&bezier_table())), row(preview)
    {
        preview.clickable = true;
        preview.setInterceptsMouseClicks(true, true);
        preview.click_number = 40002;
        preview.double_click_number = 60002;
        row.setSize(200, 200);
        preview.setBounds(0, 0, 108, 60);
    }

    std::vector<int> messages(size_t expected)
    {
        pump_until([&] { return row.messages.size() >= expected; }, 1000);
        pump_for(20);
        return row.messages;
    }

    SG library_sg;   // the library's generator supplies the lit colours
    VORN_SHAPE_PREVIEW_CONTAINER preview;
    ParentSpy row;
};

// The buffer is sized to kMaxColumns because compute_heights writes into a raw array; it is then
// trimmed to the n columns asked for.
std::vector<float> columns(const VORN_SHAPE_Store& shape, int n)
{
    std::vector<float> heights(VORN_SHAPE_PREVIEW_CONTAINER::kMaxColumns);
    VORN_SHAPE_PREVIEW_CONTAINER::compute_heights(shape, n, bezier_table(), heights.data());
    heights.resize((size_t) n);
    return heights;
}

// Compares only the segments' end points, not their control values.
void expect_same_segments(const VORN_SHAPE_Store& a, const VORN_SHAPE_Store& b)
{
    ASSERT_EQ(a.segments.size(), b.segments.size());
    for (size_t i = 0; i < a.segments.size(); ++i)
    {
        EXPECT_FLOAT_EQ(a.segments[i].x1, b.segments[i].x1) << i;
        EXPECT_FLOAT_EQ(a.segments[i].y1, b.segments[i].y1) << i;
        EXPECT_FLOAT_EQ(a.segments[i].x2, b.segments[i].x2) << i;
        EXPECT_FLOAT_EQ(a.segments[i].y2, b.segments[i].y2) << i;
    }
}
}

// The column count is the width less 8, kept within 1 to 1024. For example, 108 gives 100, 8 gives
// 0 and is raised to 1, and 4000 gives 3992 and is capped at 1024. The preview's n follows its
// size.
TEST(VORN_SHAPE_PREVIEW_CONTAINER, ColumnsAreTheWidthLessEightWithinOneToTwelveHundredTwentyFour)
{
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER::column_count(8), 1);
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER::column_count(3), 1);
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER::column_count(108), 100);
    EXPECT_EQ(VORN_SHAPE_PREVIEW_CONTAINER::column_count(4000), 1024);
    PreviewInPanel p;
    EXPECT_EQ(p.preview.n, 100);
    p.preview.setSize(6, 60);
    EXPECT_EQ(p.preview.n, 1);
}

// Column i holds i/100, except the last column, which lands exactly on the end point 1 rather than
// 0.99.
TEST(VORN_SHAPE_PREVIEW_CONTAINER, ADiagonalRisesOneHundredthPerColumnToExactlyOne)
{
    const std::vector<float> heights = columns(diagonal(), 100);
    for (int i = 0; i < 99; ++i)
        EXPECT_NEAR(heights[(size_t) i], i / 100.0f, 1e-4f) << i;
    EXPECT_EQ(heights[0], 0.0f);
    EXPECT_EQ(heights[99], 1.0f);
}

// The step sits at x 0.5, so columns 49 and 50 still read 0 and column 51 already reads 1.
TEST(VORN_SHAPE_PREVIEW_CONTAINER, AVerticalStepSpansTwoNeighbouringColumns)
{
    const std::vector<float> heights = columns(shape_of({ line(0, 0, 0.5f, 0), line(0.5f, 0, 0.5f, 1), line(0.5f, 1, 1, 1) }), 100);
    EXPECT_EQ(heights[49], 0.0f);
    EXPECT_EQ(heights[50], 0.0f);
    EXPECT_EQ(heights[51], 1.0f);
    EXPECT_EQ(heights[99], 1.0f);
}

// A segment from (0, 0) to (0.5, 0.8) gives about 0.4 at column 25. From column 50 on, the last
// height, 0.8, is held to the end.
TEST(VORN_SHAPE_PREVIEW_CONTAINER, AnEmptyShapeIsFlatAtZeroAndAShortShapeHoldsItsLastHeight)
{
    for (float h : columns(VORN_SHAPE_Store(), 100))
        ASSERT_EQ(h, 0.0f);
    const std::vector<float> short_heights = columns(shape_of({ line(0, 0, 0.5f, 0.8f) }), 100);
    EXPECT_NEAR(short_heights[25], 0.4f, 1e-3f);
    for (int i = 50; i < 100; ++i)
        EXPECT_EQ(short_heights[(size_t) i], 0.8f) << i;
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, ThePictureIsTurnedByThePhaseOffset)
{
    PreviewInPanel p;
    VORN_SHAPE_Store shape = diagonal();
    shape.ST = 0.25f;
    p.preview.Update_Shape_from_engine(&shape);
    const juce::Image image = snapshot(p.preview);
    save_png(image, "shape_preview_diagonal_turned_quarter");
    // Column 74 shows the diagonal's top, column 75 its start.
    const float high = PixelProbe::mean_colour(image, { 4 + 74, 8, 1, 40 }).getBrightness();
    const float low = PixelProbe::mean_colour(image, { 4 + 76, 8, 1, 40 }).getBrightness();
    EXPECT_GT(high, low + 0.1f);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, AnEmptyShapeDrawsNoArea)
{
    PreviewInPanel p;
    const juce::Image image = snapshot(p.preview);
    // With no segments, the probed area averages to the 0xff222222 background alone.
    EXPECT_EQ(PixelProbe::mean_colour(image, { 20, 10, 60, 40 }), juce::Colour(0xff222222));
}

// The scan position is scaled by the number of gaps between the three shapes, which is 2, and
// folded back past the last shape. So 0.75 gives 1.5, halfway between shapes 1 and 2. A position
// of 1.5 gives 3, which folds back to exactly shape 1, whose flat line shows 0.5 at column 10.
TEST(VORN_SHAPE_PREVIEW_CONTAINER, TheMorphScanFoldsAndMixesNeighbouringShapes)
{
    PreviewInPanel p;
    p.preview.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(shape_of({ line(0, 0, 1, 0) })));
    p.preview.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(shape_of({ line(0, 0.5f, 1, 0.5f) })));
    p.preview.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(shape_of({ line(0, 1, 1, 1) })));
    SG& stack = *p.preview.own_sg;
    ASSERT_EQ(stack.shapes.size(), 3u);

    p.preview.scan_position = 0.75f;
    p.preview.Update_Shape_to_pixel();
    expect_same_segments(p.preview.displayed_shape(), *stack.get_Morph_Mix(1, 2, 0.5f, stack.block->SG_SHAPE_MORPH_MODE));

    p.preview.scan_position = 1.5f;
    p.preview.Update_Shape_to_pixel();
    expect_same_segments(p.preview.displayed_shape(), *stack.shapes[1]);
    EXPECT_EQ(p.preview.heights[10], 0.5f);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, TheLitShapeIsTheGeneratorsCurrentShape)
{
    SG sg;
    sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(diagonal()));
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.6f;
    // A morph input of 0.6 lights the preview of index 1 but not that of index 0. The lit one
    // paints the generator's colour entry 1, read at paint time, while the other shows the
    // background.
    PreviewInPanel first(&sg, 0), second(&sg, 1);
    EXPECT_FALSE(first.preview.is_lit());
    EXPECT_TRUE(second.preview.is_lit());
    sg.block->SG_COLOR_[1] = 0xff102030;
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(second.preview), { 10, 6, 4, 4 }), juce::Colour(0xff102030));
    EXPECT_EQ(PixelProbe::mean_colour(snapshot(first.preview), { 10, 6, 4, 4 }), juce::Colour(0xff222222));
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, BindingShowsTheIndexedShapeAndAnIndexPastTheEndChangesNothing)
{
    SG sg;
    sg.block->ID_LV = 7;
    sg.shapes[0]->SP = 3.0f;
    PreviewInPanel p(nullptr, 0);
    // Binding copies ID_LV, the shape at the preview's index and that shape's speed into both
    // shown_speed and the rate field. Index 1 has no shape in this generator, so that preview
    // keeps an empty shape.
    p.preview.update_SG_Current(&sg, true);
    EXPECT_EQ(p.preview.ID_LV, 7);
    expect_same_segments(p.preview.displayed_shape(), *sg.shapes[0]);
    EXPECT_EQ(p.preview.shown_speed, 3.0f);
    EXPECT_EQ(p.preview.rate.speed, 3.0f);

    PreviewInPanel past(nullptr, 1);
    past.preview.update_SG_Current(&sg, true);
    EXPECT_TRUE(past.preview.displayed_shape().segments.empty());
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, AltClickDeletesOnlyTheShapesOwnFiles)
{
    const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("shapes", "");
    ASSERT_TRUE(folder.createDirectory());
    const char* names[] = { "Name_0.xml", "Name_1.xml", "Name_9.xml", "Name_10.xml", "Name_x.xml", "Other_0.xml",
                            "Wave10.xml", "Wave11.xml", "Wave1.xml" };
    for (const char* name : names)
        folder.getChildFile(name).create();
    folder.getChildFile("Name_2.xml").createDirectory();

    // Deleting from Name_0 removed Name_0, Name_1 and Name_9, but left Name_10, Name_x, Other_0
    // and the Name_2 directory. Wave10 removed only itself, and an empty path removed nothing.
    VORN_SHAPE_PREVIEW_CONTAINER::delete_shape_files(folder.getChildFile("Name_0.xml").getFullPathName());
    VORN_SHAPE_PREVIEW_CONTAINER::delete_shape_files(folder.getChildFile("Wave10.xml").getFullPathName());
    VORN_SHAPE_PREVIEW_CONTAINER::delete_shape_files({});

    juce::StringArray left;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        left.add(file.getFileName());
    // The names are sorted case-sensitively, so the joined string has a fixed order.
    left.sort(false);
    EXPECT_EQ(left.joinIntoString(" "), "Name_10.xml Name_2.xml Name_x.xml Other_0.xml Wave1.xml Wave11.xml");
    folder.deleteRecursively();
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, TheCloseCrossAsksThePanelOrDeletesTheFiles)
{
    PreviewInPanel panel_preview;
    // In a panel, the close button's press only flags the preview and posts 5181 to the panel. In
    // a clickable preview, it deletes the file at file_path, leaves the flag clear and posts 5053.
    panel_preview.preview.handleCommandMessage(VORN_SG_EDITOR_CLOSE::kPressed);
    EXPECT_TRUE(panel_preview.preview.close_requested);
    EXPECT_EQ(panel_preview.panel_messages(1), Messages{ 5181 });

    PreviewInPanel library_preview;
    library_preview.preview.clickable = true;
    const juce::File file = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("Saw", ".xml");
    ASSERT_TRUE(file.create());
    library_preview.preview.file_path = file.getFullPathName();
    library_preview.preview.handleCommandMessage(VORN_SG_EDITOR_CLOSE::kPressed);
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(library_preview.preview.close_requested);
    EXPECT_EQ(library_preview.panel_messages(1), Messages{ 5053 });
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, ASpeedEnteredInTheFieldReachesThePanel)
{
    PreviewInPanel p;
    // Setting the field with notification puts 4 into shown_speed, marks the speed as changed and
    // posts 5196 to the panel.
    p.preview.rate.set_CURRENT_SHAPE_SPEED(4, true);
    EXPECT_EQ(p.panel_messages(1), Messages{ 5196 });
    EXPECT_EQ(p.preview.shown_speed, 4.0f);
    EXPECT_TRUE(p.preview.speed_changed);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, AClickablePreviewReportsClicksAndFlashesForHalfASecond)
{
    FakeClock clock;
    ClickablePreview c;
    // The flash starts at 1 on a click and falls linearly to 0 over 500 ms: 250 ms later it is
    // 0.5, and after 510 ms it is clamped at 0. A click followed by a double click posts 40002,
    // 5182, 60002.
    c.preview.flash_time = clock.now;
    press(c.preview);
    c.preview.mouseDoubleClick(mouse_event(c.preview));
    EXPECT_EQ(c.messages(3), (Messages{ 40002, 5182, 60002 }));
    EXPECT_EQ(c.preview.flash_level, 1.0f);
    save_png(snapshot(c.preview), "shape_preview_flash");

    clock.advance(250);
    c.preview.timerCallback();
    EXPECT_NEAR(c.preview.flash_level, 0.5f, 1e-5f);
    clock.advance(260);
    c.preview.timerCallback();
    EXPECT_EQ(c.preview.flash_level, 0.0f);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, APreviewThatIsNotClickableIgnoresTheMouse)
{
    PreviewInPanel p;
    press(p.preview);
    p.preview.mouseEnter(mouse_event(p.preview));
    EXPECT_FALSE(p.preview.hover);
    EXPECT_EQ(p.preview.flash_level, 0.0f);
    bool self = true, children = false;
    // The preview itself ignores the mouse, but its children still receive clicks.
    p.preview.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_TRUE(children);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, HoldingAltShowsTheCloseCrossOfALibraryPreview)
{
    FakeInput input;
    ClickablePreview c;
    c.preview.close.setVisible(false);
    input.hold(juce::ModifierKeys::altModifier);
    // The close button's visibility follows the Alt key at each timer tick.
    c.preview.timerCallback();
    EXPECT_TRUE(c.preview.close.isVisible());
    input.hold({});
    c.preview.timerCallback();
    EXPECT_FALSE(c.preview.close.isVisible());
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, HoveringAMultiShapeFileScansThroughItsShapesInOneSecond)
{
    FakeClock clock;
    ClickablePreview c;
    c.preview.flash_time = clock.now;
    c.preview.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(shape_of({ line(0, 0, 1, 0) }, 2.0f)));
    c.preview.add_Container_LFO_SHAPE(std::make_unique<VORN_SHAPE_Store>(shape_of({ line(0, 1, 1, 1) }, 2.0f)));
    // Hovering a preview with two shapes starts the scan. After 1000 ms the scan position reaches
    // 1.0, the flat line at 1 with its speed 2. Leaving stops the scan and column 50 drops back to
    // 0.
    c.preview.mouseEnter(mouse_event(c.preview));
    EXPECT_TRUE(c.preview.scan_running);
    clock.advance(1000);
    c.preview.timerCallback();
    EXPECT_NEAR(c.preview.scan_position, 1.0f, 1e-5f);
    EXPECT_EQ(c.preview.heights[50], 1.0f);
    EXPECT_EQ(c.preview.shown_speed, 2.0f);
    save_png(snapshot(c.preview), "shape_preview_scanning_badge");

    c.preview.mouseExit(mouse_event(c.preview));
    EXPECT_FALSE(c.preview.scan_running);
    EXPECT_EQ(c.preview.heights[50], 0.0f);
}

TEST(VORN_SHAPE_PREVIEW_CONTAINER, ASpeedAboveOneShowsAFaintBadgeWhileTheFieldIsHidden)
{
    PreviewInPanel p;
    p.preview.setBounds(0, 0, 200, 100);
    VORN_SHAPE_Store shape = diagonal();
    shape.SP = 2.5f;
    p.preview.Update_Shape_from_engine(&shape);
    const juce::Rectangle<int> field = p.preview.rate.getBounds();
    // k is 70 % of the field's height. The pixel just right of that offset is redder and greener
    // than the pixel just left of it, which marks where the badge begins.
    const int k = (70 * field.getHeight()) / 100;
    const juce::Image image = snapshot(p.preview);
    save_png(image, "shape_preview_speed_badge");
    const juce::Colour badge_corner = image.getPixelAt(field.getX() + k + 1, field.getY() + 1);
    const juce::Colour outside = image.getPixelAt(field.getX() + k - 2, field.getY() + 1);
    EXPECT_GT(badge_corner.getRed(), outside.getRed());
    EXPECT_GT(badge_corner.getGreen(), outside.getGreen());
}
