/*
 * Tests the shape editor window, which holds a curve editor, a side panel and a library panel and
 * turns their command messages into posts for the engine. The Window fixture builds a generator of
 * three triangle shapes with fixed keys and binds it. It drains the outbox through take_records,
 * taking ownership of any shape attached to posts 1022 to 1028. Files go to a temporary user
 * folder, message boxes to FakeUiServices, and the clock is a fixture field so save names can be
 * predicted. The layout arithmetic is checked on its own, and the last test drives the window
 * through the root GUI's post handler.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_COMMON.h"

#include "gui/VORN_GUI_MAIN.h"
#include "gui/help/VORN_HELP.h"
#include "gui/shape_editor/VORN_SG_EDITOR_CURVE_GL.h"
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"
#include "gui/shape_editor/VORN_SG_EDITOR_PROPS.h"
#include "shapes/SG.h"
#include "shapes/VORN_SHAPE.h"
#include "shapes/VORN_SHAPE_SEGMENT.h"
#include "shapes/fast_Bezier.h"
#include "support/TempUserFolder.h"
#include "support/gui/FakeUiServices.h"
#include "support/gui/ParentSpy.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
using RF = juce::Rectangle<float>;

// One Bezier table shared by every test, built on first use.
fast_Bezier& table()
{
    static fast_Bezier t;
    return t;
}

// A triangle: up from (0, 0) to (0.5, 1), down to (1, 0).
std::unique_ptr<VORN_SHAPE_Store> triangle()
{
    auto shape = std::make_unique<VORN_SHAPE_Store>();
    shape->push_segment({ 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f });
    shape->push_segment({ 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.0f });
    return shape;
}

// Mode defaults to 2 and the grid is 8. The keys 0, 26, 3 and 34 are the ones the records are
// later checked against.
std::unique_ptr<SG> generator(int shapes, int mode = 2)
{
    auto sg = std::make_unique<SG>();
    sg->shapes.clear();
    for (int i = 0; i < shapes; ++i)
        sg->shapes.push_back(triangle());
    sg->Update_Morph();
    sg->block->ID_RK = 0;
    sg->block->ID_LV = 26;
    sg->block->ID_FX = 3;
    sg->block->ID_SG = 34;
    sg->block->SG_MODE = mode;
    sg->block->SG_GRID_X = 8;
    return sg;
}

float value_at(const VORN_SHAPE& shape, float x) { return shape.get_value_at_X_Position(x, table()); }

// The stored form is converted to a VORN_SHAPE first, since evaluation is done on that type.
float stored_value_at(const VORN_SHAPE_Store& stored, float x)
{
    VORN_SHAPE shape;
    stored.update_to_SHAPE(shape);
    return value_at(shape, x);
}

const juce::Time kSaveTime(2026, 11, 10, 17, 24, 22, 0, true);   // 10 Dec 2026, 5:24:22 pm

struct Window : ::testing::Test
{
    // The window reads the time through a callback on the fixture's clock field, so tests set the
    // save stamp. user, ui, clock and sg are declared before window, so they exist when it is
    // built.
    Window() : sg(generator(3)), window(sg.get(), [this] { return clock; })
    {
        window.set_bezier(&table());
        window.set_SG(sg.get(), 0, 26, 3, 34);
        window.Curve_Editor->update_SG_Current(sg.get());
        window.Curve_Editor->Snapshot_for_Capture();
    }
    // Draining the outbox at teardown frees every attached shape through its Record and releases
    // each post.
    ~Window() override { take_records(); }

    struct Record
    {
        int command, int_a, int_b, keys[4];
        std::unique_ptr<VORN_SHAPE_Store> shape;
    };
    std::vector<Record> take_records()
    {
        std::vector<COMMAND_POST*> posted;
        window.fill_all_posts(&posted);
        std::vector<Record> records;
        for (COMMAND_POST* p : posted)
        {
            Record r{ p->command, p->int_a, p->int_b, { p->rk, p->lv, p->fx, p->sg }, nullptr };
            // Only commands 1022 to 1028 carry a shape here. std::exchange clears data, so the
            // post no longer points at the shape the Record now owns.
            if (p->data != nullptr && p->command >= 1022 && p->command <= 1028)
                r.shape.reset(static_cast<VORN_SHAPE_Store*>(std::exchange(p->data, nullptr)));
            COMMAND_POST_release(p);
            records.push_back(std::move(r));
        }
        return records;
    }
    VORN_SG_EDITOR_CURVE_GL& curve() { return *window.Curve_Editor; }
    VORN_SHAPE& working() { return *curve().working_shape(); }
    juce::File clipboard() const { return user.root().getChildFile(".config/ZOLT/Shapes/Clipboard.xml"); }
    juce::File seq_folder() const { return user.root().getChildFile(".config/ZOLT/Shapes/SEQ"); }

    TempUserFolder user;
    FakeUiServices ui;
    juce::Time clock = kSaveTime;
    std::unique_ptr<SG> sg;
    VORN_SG_EDITOR_COMMON window;
};
}

TEST(ShapeEditorLayout, PlacesCurvePanelAndLinesWithHalvesToEven)
{
    // The curve is 0.75 of 1000, so 750 wide. The panel starts 2 pixels past it at 752, runs 248
    // to the right edge and stops 20 short of the bottom, at 480.
    const ShapeEditorLayout l = ShapeEditorLayout::compute(1000, 500, 0.75f, false);
    ASSERT_TRUE(l.valid);
    EXPECT_EQ(l.curve, R(0, 0, 750, 500));
    EXPECT_EQ(l.panel, R(752, 0, 248, 480));
    EXPECT_EQ(l.library, R(0, 0, 1000, 500));
    // Three separators: the bottom row from x = 748 over 252 pixels, the column at x = 750 down to
    // y = 499, and the right edge from y = 450.
    EXPECT_EQ(l.lines, (std::vector<RF>{ { 748, 499, 252, 1 }, { 750, 0, 1, 499 }, { 999, 450, 1, 49 } }));

    // 751.5 and 754.5 go to their even neighbours.
    EXPECT_EQ(ShapeEditorLayout::compute(1002, 500, 0.75f, false).curve.getWidth(), 752);
    // 0.75 × 1002 = 751.5 rounds up to 752, while 0.75 × 1006 = 754.5 rounds down to 754: ties go
    // to the even neighbour.
    EXPECT_EQ(ShapeEditorLayout::compute(1006, 500, 0.75f, false).curve.getWidth(), 754);

    const ShapeEditorLayout shown = ShapeEditorLayout::compute(1000, 500, 0.75f, true);
    EXPECT_TRUE(shown.library_shown);
    EXPECT_TRUE(shown.lines.empty());
    // A zero width or height makes the layout invalid.
    EXPECT_FALSE(ShapeEditorLayout::compute(0, 500, 0.75f, false).valid);
    EXPECT_FALSE(ShapeEditorLayout::compute(1000, 0, 0.75f, false).valid);
}

TEST_F(Window, IsBuiltWithCurveUnderPanelUnderLibraryAndTheLibraryToBeRead)
{
    // Built with only a generator, the window is 600 by 400 and marks its library to be read on
    // first opening.
    VORN_SG_EDITOR_COMMON fresh(sg.get());
    EXPECT_EQ(fresh.getWidth(), 600);
    EXPECT_EQ(fresh.getHeight(), 400);
    EXPECT_TRUE(fresh.Library_Dirty);
    EXPECT_FALSE(fresh.Library_Shown);
    EXPECT_EQ(fresh.Split_Fraction, 0.75f);
    // The children are added as curve, panel, library, so the library is the topmost.
    ASSERT_EQ(fresh.getNumChildComponents(), 3);
    EXPECT_EQ(fresh.getChildComponent(0), fresh.Curve_Editor.get());
    EXPECT_EQ(fresh.getChildComponent(1), fresh.Side_Panel.get());
    EXPECT_EQ(fresh.getChildComponent(2), fresh.Library_Panel.get());
}

TEST_F(Window, LaysOutItsPanelsAndPaintsTheSeparators)
{
    window.setSize(1000, 500);
    EXPECT_EQ(window.Curve_Editor->getBounds(), R(0, 0, 750, 500));
    EXPECT_EQ(window.Side_Panel->getBounds(), R(752, 0, 248, 480));
    EXPECT_TRUE(window.Curve_Editor->isVisible());
    EXPECT_FALSE(window.Library_Panel->isVisible());

    juce::Image image(juce::Image::RGB, 1000, 500, true);
    {
        juce::Graphics g(image);
        window.paint(g);
    }
    // Dark grey separators on black: column 750, the bottom row, and the right edge below y = 450.
    EXPECT_EQ(image.getPixelAt(750, 10), juce::Colours::darkgrey);
    EXPECT_EQ(image.getPixelAt(800, 499), juce::Colours::darkgrey);
    EXPECT_EQ(image.getPixelAt(999, 460), juce::Colours::darkgrey);
    EXPECT_EQ(image.getPixelAt(999, 440), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(751, 10), juce::Colours::black);

    // With the library shown only the library shows, over the whole window.
    window.Library_Shown = true;
    // The flag is a plain field, so resized is called by hand to apply it.
    window.resized();
    EXPECT_FALSE(window.Curve_Editor->isVisible());
    EXPECT_FALSE(window.Side_Panel->isVisible());
    EXPECT_TRUE(window.Library_Panel->isVisible());
    EXPECT_EQ(window.Library_Panel->getBounds(), R(0, 0, 1000, 500));
    {
        juce::Graphics g(image);
        window.paint(g);
    }
    EXPECT_EQ(image.getPixelAt(750, 10), juce::Colours::black);

    // An empty window leaves every child where it was.
    window.setSize(0, 500);
    EXPECT_EQ(window.Library_Panel->getBounds(), R(0, 0, 1000, 500));
}

TEST_F(Window, TheVeilCoversThePanel)
{
    window.set_veil(0.25f);
    EXPECT_EQ(window.Side_Panel->Veil, 0.25f);
}

TEST_F(Window, EditedShapesGoToTheEngineAsTheCurrentShape)
{
    // Morph is set to 0.5 before the messages, and the records then carry shape index 1 in int_a,
    // matching Current_Shape_Index.
    sg->block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.5f;
    window.handleCommandMessage(5004);
    window.handleCommandMessage(5005);
    window.handleCommandMessage(5051);
    const auto records = take_records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].command, 1022);
    EXPECT_EQ(records[1].command, 1023);
    EXPECT_EQ(records[2].command, 1028);
    for (const Record& r : records)
    {
        EXPECT_EQ(r.int_a, 1);
        EXPECT_EQ((std::vector<int>(r.keys, r.keys + 4)), (std::vector<int>{ 0, 26, 3, 34 }));
        ASSERT_NE(r.shape, nullptr);
    }
    EXPECT_EQ(window.Current_Shape_Index, 1);
    // Record 1's shape is still the triangle, which peaks at 1 at x = 0.5.
    EXPECT_NEAR(stored_value_at(*records[1].shape, 0.5f), 1.0f, 1e-4f);
}

TEST_F(Window, SmoothPressesCountUpAndAnyOtherOperationResetsTheCount)
{
    for (int press = 0; press < 3; ++press)
    {
        // Repeated 5031 advances Flash_Index through 0, 1, 2; 5034 resets it to -1, and the next
        // 5031 starts again at 0.
        window.handleCommandMessage(5031);
        EXPECT_EQ(curve().Flash_Index, press);
    }
    window.handleCommandMessage(5034);
    EXPECT_EQ(curve().Flash_Index, -1);
    window.handleCommandMessage(5031);
    EXPECT_EQ(curve().Flash_Index, 0);
    EXPECT_EQ(curve().Post_Request, 2);
}

TEST_F(Window, PencilsTakeTheirCursorUnlessADragRuns)
{
    // 5008 and 5009 select tools 3 and 2 with a non-default cursor; 5006 returns to tool 0 with
    // drawing off.
    window.handleCommandMessage(5008);
    EXPECT_EQ(curve().view().Edit_Tool, 3);
    EXPECT_TRUE(curve().gesture().Draw_Tool_On);
    EXPECT_NE(curve().getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    window.handleCommandMessage(5006);
    EXPECT_EQ(curve().view().Edit_Tool, 0);
    EXPECT_FALSE(curve().gesture().Draw_Tool_On);

    // While a range report is pending, 5007 leaves the tool at 0.
    curve().Range_Report_Pending = true;
    window.handleCommandMessage(5007);
    EXPECT_EQ(curve().view().Edit_Tool, 0);
    curve().Range_Report_Pending = false;

    window.handleCommandMessage(5009);
    EXPECT_EQ(curve().view().Edit_Tool, 2);
    EXPECT_TRUE(curve().gesture().Draw_Tool_On);
    EXPECT_NE(curve().getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    // Select mode starts on the selected points.
    working().segment(0).end_selected = true;
    working().segment(1).end_selected = true;
    // The selected end points at x = 0.5 and x = 1 set the range to 0.5 to 1, and the side panel
    // shows the rate.
    window.handleCommandMessage(5010);
    EXPECT_EQ(curve().view().Edit_Tool, 4);
    EXPECT_TRUE(curve().view().Select_Mode);
    EXPECT_EQ(curve().view().Select_X1, 0.5f);
    EXPECT_EQ(curve().view().Select_X2, 1.0f);
    EXPECT_TRUE(window.Side_Panel->Show_Rate);
    EXPECT_EQ(curve().getMouseCursor(), juce::MouseCursor(juce::MouseCursor::IBeamCursor));

    // 5012 and 5013 write the snap flag into the generator's block.
    window.handleCommandMessage(5012);
    EXPECT_EQ(sg->block->SG_GRID_SNAP, 1);
    window.handleCommandMessage(5013);
    EXPECT_EQ(sg->block->SG_GRID_SNAP, 0);
}

TEST_F(Window, CopyWritesTheRangeStretchedAndPasteSqueezesItIntoTheRange)
{
    CurveViewState& v = curve().view();
    // X1 is above X2, yet the range copied is still 0.25 to 0.75.
    v.Select_Mode = true;
    v.Select_X1 = 0.75f;
    v.Select_X2 = 0.25f;
    window.handleCommandMessage(5038);
    EXPECT_EQ(v.Clear_Flash, 1.0f);
    const auto copied = SG::Load_Current_Shape_from_Clipboard();
    ASSERT_NE(copied, nullptr);
    for (const float x : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        EXPECT_NEAR(stored_value_at(*copied, x), value_at(working(), 0.25f + 0.5f * x), 1e-3f) << x;

    v.Select_X1 = 0.0f;
    v.Select_X2 = 0.5f;
    const VORN_SHAPE before(working());
    // Pasting into 0 to 0.5 squeezes by half, so working(x) equals copied(2x) inside the range;
    // outside it the shape from before the paste stays.
    window.handleCommandMessage(5039);
    for (const float x : { 0.0f, 0.1f, 0.25f, 0.4f })
        EXPECT_NEAR(value_at(working(), x), stored_value_at(*copied, 2.0f * x), 1e-3f) << x;
    for (const float x : { 0.6f, 0.75f, 0.9f, 1.0f })
        EXPECT_NEAR(value_at(working(), x), value_at(before, x), 1e-3f) << x;
    EXPECT_EQ(curve().Post_Request, 2);
}

TEST_F(Window, ChopAllShapesAsksForEachShapeOnTheGridAndLeavesTheClipboardAlone)
{
    // A clipboard file is planted so the test can show that chopping writes nothing there.
    clipboard().getParentDirectory().createDirectory();
    clipboard().replaceWithText("the user's clipboard");
    window.handleCommandMessage(5055);
    const auto records = take_records();
    ASSERT_EQ(records.size(), 3u);
    for (int l = 0; l < 3; ++l)
    {
        EXPECT_EQ(records[(size_t) l].command, 1024);
        // One 1024 post per shape, with int_a the shape index and int_b the grid of 8 set in
        // generator.
        EXPECT_EQ(records[(size_t) l].int_a, l);
        EXPECT_EQ(records[(size_t) l].int_b, 8);
        ASSERT_NE(records[(size_t) l].shape, nullptr);
        EXPECT_NEAR(stored_value_at(*records[(size_t) l].shape, 0.5f), 1.0f, 1e-4f);
    }
    EXPECT_EQ(clipboard().loadFileAsString(), "the user's clipboard");
}

TEST_F(Window, SavesNameTheirFilesAfterTheMomentAndNeverReuseAnEarlierSavesNames)
{
    // Cleared first, so the test can see the save mark the library for rereading.
    window.Library_Dirty = false;
    window.handleCommandMessage(5054);
    const juce::String stamp = "Curve 10 Dec 2026 5_24_22pm";
    for (int l = 0; l < 3; ++l)
        EXPECT_TRUE(seq_folder().getChildFile(stamp + "_" + juce::String(l) + ".xml").existsAsFile()) << l;
    EXPECT_TRUE(window.Library_Dirty);
    EXPECT_TRUE(curve().Segment_Light_Active);
    EXPECT_EQ(working().segment(0).start_glow, 1.0f);

    // A second save of fewer shapes in the same second: none of the first
    // save's files joins its set.
    sg->shapes.pop_back();
    window.handleCommandMessage(5054);
    // The second save in the same second gets " (2)" after the stamp and has no _2 file, leaving 3
    // + 2 = 5 files and no message box.
    EXPECT_TRUE(seq_folder().getChildFile(stamp + " (2)_0.xml").existsAsFile());
    EXPECT_TRUE(seq_folder().getChildFile(stamp + " (2)_1.xml").existsAsFile());
    EXPECT_FALSE(seq_folder().getChildFile(stamp + " (2)_2.xml").existsAsFile());
    EXPECT_EQ(seq_folder().getNumberOfChildFiles(juce::File::findFiles), 5);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Window, AFailedSaveIsShownAsFailed)
{
    seq_folder().getParentDirectory().createDirectory();
    seq_folder().deleteRecursively();
    // A plain file at the folder's path makes the save fail.
    seq_folder().replaceWithText("a file where the folder should be");
    window.Library_Dirty = false;
    working().segment(0).start_glow = 0.0f;
    window.handleCommandMessage(5054);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, juce::MessageBoxIconType::WarningIcon);
    // After a failure the library stays clean and no glow starts on the curve.
    EXPECT_FALSE(window.Library_Dirty);
    EXPECT_EQ(working().segment(0).start_glow, 0.0f);
}

TEST_F(Window, TheLibraryOpensOnceReadingItsFolderOnlyAfterASave)
{
    window.setSize(1000, 500);
    // The first opening reads the folder: 12 factory shapes load and the dirty flag clears.
    window.handleCommandMessage(5041);
    EXPECT_TRUE(window.Library_Shown);
    EXPECT_FALSE(window.Library_Dirty);
    EXPECT_EQ(window.Library_Panel->Factory_Shapes.size(), 12u);
    EXPECT_TRUE(window.Library_Panel->isVisible());
    EXPECT_FALSE(window.Side_Panel->isVisible());
    // A second 5041 while the library is shown posts one 1007.
    window.handleCommandMessage(5041);
    auto records = take_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, 1007);

    // ESC closes the library alone; the library's own closing asks the
    // engine for the generator again.
    window.handleCommandMessage(5000);
    EXPECT_FALSE(window.Library_Shown);
    EXPECT_TRUE(window.Curve_Editor->isVisible());
    // ESC posts nothing.
    EXPECT_TRUE(take_records().empty());
    window.handleCommandMessage(5041);
    // The library's own close, 5205, yields a second record of 1004 with all four keys -1.
    window.handleCommandMessage(5205);
    records = take_records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].command, 1004);
    EXPECT_EQ((std::vector<int>(records[1].keys, records[1].keys + 4)), (std::vector<int>{ -1, -1, -1, -1 }));
}

TEST_F(Window, HoverHelpShowsTheTwoLinesOfItsCode)
{
    curve().gesture().Help_Code = 4;
    // Codes 4 and 12 each set their two-line text; -1 leaves the text as it was.
    window.handleCommandMessage(5093);
    EXPECT_EQ(window.Side_Panel->Help_Strip->text, "ADD Point\n");
    curve().gesture().Help_Code = 12;
    window.handleCommandMessage(5093);
    EXPECT_EQ(window.Side_Panel->Help_Strip->text, "MOVE block\n(SHIFT=UNSNAP)");
    curve().gesture().Help_Code = -1;
    window.handleCommandMessage(5093);
    EXPECT_EQ(window.Side_Panel->Help_Strip->text, "MOVE block\n(SHIFT=UNSNAP)");
}

TEST_F(Window, RangeValueAndBannerFollowTheCurveEditor)
{
    curve().Range_Steps = 6.0f;
    // 5091 shows Range_Steps as the panel value; 5092 hides it.
    window.handleCommandMessage(5091);
    EXPECT_TRUE(window.Side_Panel->Show_Value);
    EXPECT_EQ(window.Side_Panel->Shown_Value, 6.0f);
    window.handleCommandMessage(5092);
    EXPECT_FALSE(window.Side_Panel->Show_Value);

    window.Side_Panel->Hovered_Operation = 15;
    // 5052 copies the hovered operation into Banner_Code. With -1 hovered, Banner_Hover becomes -1
    // and the earlier code stays.
    window.handleCommandMessage(5052);
    EXPECT_EQ(curve().Banner_Code, 15);
    window.Side_Panel->Hovered_Operation = -1;
    window.handleCommandMessage(5052);
    EXPECT_EQ(curve().Banner_Hover, -1);
    EXPECT_EQ(curve().Banner_Code, 15);
}

// Records still in the outbox go with the window (LeakSanitizer checks).
// The press that closes the editor hides it before its release arrives:
// the editor opened again closes at the next first press.
TEST_F(Window, EscapeClosesAReopenedEditorAtTheFirstPress)
{
    ParentSpy root(window);
    window.Side_Panel->set_escape_closes(true);
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    for (size_t opening = 1; opening <= 3; ++opening)
    {
        // Each opening posts one 5000 for ESC, so after n openings the spy holds n of them.
        window.show_editor(true);
        EXPECT_TRUE(window.Side_Panel->keyPressed(escape));
        EXPECT_EQ(wait_for(root, opening), std::vector<int>(opening, 5000)) << "opening " << opening;
        window.show_editor(false);
    }
}

TEST_F(Window, RecordsLeftInTheOutboxAreFreedWithTheWindow)
{
    // Posts stay in the outbox here; destroying the window must free them.
    auto other = std::make_unique<VORN_SG_EDITOR_COMMON>(sg.get());
    other->set_SG(sg.get(), 0, 26, 3, 34);
    other->handleCommandMessage(5005);
    other->handleCommandMessage(5055);
    other.reset();
}

namespace
{
std::unique_ptr<SG> flat_generator(float level)
{
    auto sg = generator(1);
    // A single flat segment at level, so every x reads level.
    sg->shapes[0] = std::make_unique<VORN_SHAPE_Store>();
    sg->shapes[0]->push_segment({ 0.0f, level, 0.5f, 0.5f, 1.0f, level });
    sg->Update_Morph();
    return sg;
}

void deliver(VORN_GUI_MAIN& root, int command, std::unique_ptr<SG> sg, float division)
{
    // A single post carries division in value_a and the generator in data, handing over ownership
    // through release; the post is released once it is handled.
    std::vector<COMMAND_POST*> inbox{ new COMMAND_POST() };
    inbox[0]->command = command;
    inbox[0]->value_a = division;
    inbox[0]->data = sg.release();
    root.COMMAND_send_GUI_POST(&inbox);
    COMMAND_POST_release(inbox[0]);
}
}

TEST(ShapeEditorBinding, AFreshCopyKeepsTheSplitAndTheCaptureCopyAnOpeningChangesBoth)
{
    TempUserFolder user;
    FakeUiServices ui;
    VORN_GUI_MAIN root;
    root.setSize(1000, 500);
    VORN_SG_EDITOR_COMMON& window = root.shape_editor_window();
    EXPECT_FALSE(window.isVisible());

    // 521 opens the editor over the whole root. A split of 0.6 gives a curve 600 wide, and the
    // capture copy is the triangle.
    deliver(root, 521, generator(1), 0.6f);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.getBounds(), R(0, 0, 1000, 500));
    EXPECT_EQ(window.Split_Fraction, 0.6f);
    EXPECT_EQ(window.Curve_Editor->getWidth(), 600);
    EXPECT_NEAR(value_at(*window.Curve_Editor->capture_shape(), 0.5f), 1.0f, 1e-4f);

    // 522 replaces the working shape with the flat 0.25 one but keeps the 0.6 split and the
    // capture copy.
    deliver(root, 522, flat_generator(0.25f), 0.3f);
    EXPECT_EQ(window.Split_Fraction, 0.6f);
    EXPECT_NEAR(value_at(*window.Curve_Editor->working_shape(), 0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(value_at(*window.Curve_Editor->capture_shape(), 0.5f), 1.0f, 1e-4f);

    // Another 521 sets the split to 0.75 and takes a new capture copy of the flat shape.
    deliver(root, 521, flat_generator(0.25f), 0.75f);
    EXPECT_EQ(window.Split_Fraction, 0.75f);
    EXPECT_NEAR(value_at(*window.Curve_Editor->capture_shape(), 0.5f), 0.25f, 1e-4f);
}
