/*
 * Tests the shape library panel and two helpers: FactoryShapes builds the twelve built-in shapes,
 * and MorphSetNames groups file names into morph sets. Most tests use LibraryInWindow, which binds
 * the library to an SG with IDs and a mode over a temporary user folder; save writes shape files
 * there, and Load_All_Shapes reads the folder for the bound mode. Clicks, drops and strip edits go
 * through handleCommandMessage, and Posted drains and frees the records the library queues. Layout
 * and painting are checked by sampling snapshot pixels; one test drives a real pointer through
 * XTestInput.
 */
#include "gui/shape_editor/VORN_SG_EDITOR_LOAD.h"

#include "MessagePump.h"
#include "XTestInput.h"
#include "gui/shape_editor/FactoryShapes.h"
#include "gui/shape_editor/MorphSetNames.h"
#include "gui/widgets/OndrixLookAndFeel.h"
#include "support/TempUserFolder.h"
#include "support/gui/DesktopWindow.h"
#include "support/gui/FakeClock.h"
#include "support/gui/FakeInput.h"
#include "support/gui/ParentSpy.h"
#include "support/gui/PixelProbe.h"
#include "support/gui/Snapshot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Colours sampled by label_share and by the background check of the paint test.
const juce::Colour kLabelBox(0xffb5b5b5);
const juce::Colour kBackground(0xff282828);

// A staircase of `count` equal steps.
VORN_SHAPE_Store steps(int count)
{
    // Segment i runs from i / count to (i + 1) / count at the flat level (i + 1) / (count + 1)
    // with both control values 0.5, so steps(2) has levels 1/3 and 2/3.
    VORN_SHAPE_Store shape;
    for (int i = 0; i < count; ++i)
    {
        const float level = (float) (i + 1) / (float) (count + 1);
        shape.push_segment({ (float) i / (float) count, level, 0.5f, 0.5f, (float) (i + 1) / (float) count, level });
    }
    return shape;
}

void set_shapes(SG& sg, int count)
{
    // The generator is cleared first, so afterwards shape i has i + 1 segments, and Update_Morph
    // runs once after all are pushed.
    sg.clear_SG_LFO_SHAPE();
    for (int i = 0; i < count; ++i)
        sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(steps(i + 1)));
    sg.Update_Morph();
}

struct Posted
{
    // The tests rely on draining: a second Posted on the same library sees only records queued
    // after the first, and copying is deleted so no record is released twice.
    explicit Posted(POST_COMMAND& outbox) { outbox.fill_all_posts(&records); }
    ~Posted()
    {
        for (COMMAND_POST* record : records)
            COMMAND_POST_release(record);
    }
    Posted(const Posted&) = delete;
    Posted& operator=(const Posted&) = delete;

    std::vector<COMMAND_POST*> records;
};

// The library in a window, over a temporary user folder, bound to a
// generator of `mode` with `shapes` shapes.
struct LibraryInWindow
{
    // These IDs reappear in posted records (rk 1, sg 4) and on strip previews (ID_SG 4).
    explicit LibraryInWindow(int mode = 1, int shapes = 3) : library(&sg, &bezier), window(library)
    {
        sg.block->ID_RK = 1;
        sg.block->ID_LV = 2;
        sg.block->ID_FX = 3;
        sg.block->ID_SG = 4;
        sg.block->SG_MODE = mode;
        set_shapes(sg, shapes);
        library.update_SG_Current(&sg);
        window.setSize(1000, 500);
        // Window and library share one size, so the layout numbers in the tests are for 1000 ×
        // 500.
        library.setBounds(0, 0, 1000, 500);
    }

    juce::File folder(const char* mode_name) const
    {
        // Shape files live in one subfolder per mode name, such as LFO or SEQ, under the temporary
        // root.
        return user.root().getChildFile(".config/ZOLT/Shapes").getChildFile(mode_name);
    }

    // A shape file of `segments` steps named `name`.xml.
    void save(const char* mode_name, const juce::String& name, int segments) const
    {
        folder(mode_name).createDirectory();
        SG file_sg;
        file_sg.clear_SG_LFO_SHAPE();
        file_sg.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(steps(segments)));
        // ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test.
        ASSERT_TRUE(file_sg.Save_Shape_to_Path(folder(mode_name).getChildFile(name + ".xml").getFullPathName(), 0));
    }

    std::vector<juce::String> user_names() const
    {
        std::vector<juce::String> names;
        for (const auto& file : library.User_Shapes)
            names.push_back(file->shape_name);
        return names;
    }

    // Samples a box just below `top`, a fraction of the height, at the left: for h 500 it starts
    // at x 5, y (top + 0.005) × 500, and is 125 wide and 15 high; the result is the share of its
    // pixels near kLabelBox.
    float label_share(float top)
    {
        const juce::Image image = snapshot(window);
        const int h = library.getHeight();
        const juce::Rectangle<int> box(juce::roundToInt(0.005 * 1000), juce::roundToInt((top + 0.005f) * h),
                                       juce::roundToInt(0.125 * 1000), juce::roundToInt(0.03 * h));
        return PixelProbe::share_near(image, box, kLabelBox);
    }

    // Members build in this order: the temporary folder first, so it is destroyed last; the
    // library after the sg and bezier it is handed; the spy window last, since it takes the
    // library.
    TempUserFolder user;
    fast_Bezier bezier;
    SG sg;
    VORN_SG_EDITOR_LOAD library;
    ParentSpy window;
};

int segments_of(const VORN_SHAPE_PREVIEW_CONTAINER& thumbnail) { return (int) thumbnail.shape->segments.size(); }
}

TEST(FactoryShapes, WrittenShapesHoldTheirSegmentsAndComputedOnesFitTheirCurve)
{
    // Shape 0 has four segments, the second starting at x 0.5 and ending at level 1; LI, ST and SP
    // are checked as false, 0 and 1.
    const auto square = FactoryShapes::build(0);
    ASSERT_EQ(square->segments.size(), 4u);
    EXPECT_EQ(square->segments[1].x1, 0.5f);
    EXPECT_EQ(square->segments[1].y2, 1.0f);
    EXPECT_FALSE(square->LI);
    EXPECT_EQ(square->ST, 0.0f);
    EXPECT_EQ(square->SP, 1.0f);
    // Expected segment counts for all twelve shapes in index order; shapes 2, 3 and 6 to 9 have
    // eight.
    const int written[] = { 4, 5, 8, 8, 2, 3, 8, 8, 8, 8, 2, 2 };
    for (int i = 0; i < FactoryShapes::kCount; ++i)
        EXPECT_EQ(FactoryShapes::build(i)->segments.size(), (size_t) written[i]) << "shape " << i;

    // Sine, first eighth: from 0.5 up to 0.5 + 0.5 sin(pi/4); the middle's
    // height 0.5 + 0.5 sin(pi/8) lies 54 % of the way up.
    const auto sine = FactoryShapes::build(2);
    const VORN_SHAPE_SEGMENT_Store& first = sine->segments[0];
    EXPECT_FLOAT_EQ(first.x2, 0.125f);
    EXPECT_NEAR(first.y1, 0.5f, 1e-6f);
    EXPECT_NEAR(first.y2, 0.853553f, 1e-5f);
    EXPECT_FLOAT_EQ(first.c, 0.5f);
    // The middle's height as a fraction of the rise: (0.691342 − 0.5) / 0.353553 ≈ 0.541.
    EXPECT_NEAR(first.d, (0.691342f - 0.5f) / 0.353553f, 1e-4f);
    // Third eighth, falling from 1 to 0.853553: the middle (0.961940) is
    // measured down from the start.
    const VORN_SHAPE_SEGMENT_Store& falling = sine->segments[2];
    // For a falling segment the fraction is taken from 1: 1 − 0.108387 / 0.146447 ≈ 1 − 0.740 =
    // 0.260.
    EXPECT_NEAR(falling.d, 1.0f - (0.961940f - 0.853553f) / 0.146447f, 1e-4f);

    struct Row
    {
        int index;
        float x, y;
    };
    // Each row samples get_Factory_Shapes_Y at one x; shape 2, the sine, must peak at 1 at x 0.25,
    // and shape 0 must give 0.5 at x 0.3.
    const Row rows[] = { { 2, 0.25f, 1.0f },  { 3, 0.0f, 1.0f },  { 6, 0.5f, 1.0f },   { 6, 0.0f, 0.0f },
                         { 7, 0.0f, 1.0f },   { 7, 0.5f, 0.0f },  { 8, 0.25f, 1.0f },  { 8, 0.75f, 0.0f },
                         { 9, 0.0f, 0.0f },   { 9, 0.5f, 1.0f },  { 0, 0.3f, 0.5f },   { 11, 0.9f, 0.5f } };
    for (const Row& row : rows)
        EXPECT_NEAR(FactoryShapes::get_Factory_Shapes_Y(row.index, row.x), row.y, 1e-5f)
            << "shape " << row.index << " at " << row.x;
}

TEST(MorphSetNames, ASetGathersItsSuffixesOneToNineBehindItsZeroFile)
{
    using Names = std::vector<juce::String>;
    using Sets = std::vector<std::vector<int>>;
    struct Case
    {
        const char* what;
        Names names;
        Sets sets;
    };
    // Ten names from Curve 10_9 down to Curve 10_0, so the _0 file ends up at index 9, plus Curve
    // 1_1, whose stem differs.
    Names curve10;
    for (int t = 9; t >= 0; --t)
        curve10.push_back("Curve 10_" + juce::String(t));
    curve10.push_back("Curve 1_1");
    // Each case gives names and the expected sets as index lists, the _0 file first and then
    // suffixes 1 to 9 in numeric order; A_10, AA_1, a_1 and A_1 with a trailing space all stay out
    // of set A.
    const Case cases[] = {
        { "suffix order, not file order; B alone", { "A_0", "A_2", "A_1", "B" }, { { 0, 2, 1 } } },
        { "no _0, no set", { "A_3" }, {} },
        { "a missing suffix leaves no gap", { "A_3", "A_0" }, { { 1, 0 } } },
        { "only the zero after _ goes", curve10, { { 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } } },
        { "names must match whole", { "A_0", "A_10", "AA_1", "a_1", "A_1 " }, { { 0 } } },
        { "sets in the order of their _0 files", { "B_1", "B_0", "A_0", "A_1" }, { { 1, 0 }, { 2, 3 } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MorphSetNames::group(c.names), c.sets) << c.what;
}

TEST(ShapeLibrary, AnEmptyFolderOffersTheTwelveFactoryShapesOnly)
{
    // The fresh temporary folder holds no shape files, so only factory shapes appear.
    LibraryInWindow w;
    w.library.Load_All_Shapes();
    VORN_SG_EDITOR_LOAD& library = w.library;
    EXPECT_EQ(library.Factory_Count, 12);
    EXPECT_EQ(library.User_Count, 0);
    EXPECT_EQ(library.Morph_Count, 0);
    ASSERT_EQ(library.Factory_Shapes.size(), 12u);
    for (int i = 0; i < 12; ++i)
    {
        const VORN_SHAPE_PREVIEW_CONTAINER& t = *library.Factory_Shapes[(size_t) i];
        EXPECT_TRUE(t.isVisible());
        EXPECT_TRUE(t.clickable);
        EXPECT_FALSE(t.close.isVisible());
        // Factory thumbnails number clicks from 10000, drops from 20000 and double-clicks from
        // 30000, offset by index; handleCommandMessage routes these same numbers in later tests.
        EXPECT_EQ(t.click_number, 10000 + i);
        EXPECT_EQ(t.drop_number, 20000 + i);
        EXPECT_EQ(t.double_click_number, 30000 + i);
        EXPECT_EQ(t.shape->segments.size(), FactoryShapes::build(i)->segments.size());
    }
    // 1000 x 500: cells 838 / 12 = 69 wide, thumbnails 46 high, from y 32.
    EXPECT_EQ(library.Factory_Shapes[0]->getBounds(), juce::Rectangle<int>(0, 32, 69, 46));
    // Cell 11 starts at 11 × 69 = 759.
    EXPECT_EQ(library.Factory_Shapes[11]->getBounds(), juce::Rectangle<int>(759, 32, 69, 46));
    EXPECT_FALSE(library.Page_Left.isVisible());
    EXPECT_FALSE(library.Page_Right.isVisible());
    EXPECT_FALSE(library.Sort_Selector.isVisible());
    EXPECT_EQ(library.Sort_Selector.items.size(), 3);

    // The factory label box is drawn; with no morph sets the morph label is not.
    EXPECT_GT(w.label_share(library.Factory_Top), 0.6f);
    EXPECT_LT(w.label_share(library.Morph_Top), 0.05f);
    save_png(snapshot(w.window), "shape_library_factory_only");
}

TEST(ShapeLibrary, SavedFilesBecomeMorphSetsAndUnreadableFilesAreSkipped)
{
    const OndrixLookAndFeel::ScopedDefault faces;   // the editor's fonts in the picture
    LibraryInWindow w;
    w.save("LFO", "A_0", 1);
    w.save("LFO", "A_2", 3);
    w.save("LFO", "A_1", 2);
    w.save("LFO", "B", 1);
    w.save("LFO", "C_3", 2);
    w.save("SEQ", "Other_0", 1);
    // Three entries that must not become shapes: text that is not a shape, a file with another
    // root element, and a folder named like a set's zero file.
    w.folder("LFO").getChildFile("garbage.xml").replaceWithText("not a shape at all");
    w.folder("LFO").getChildFile("plain.xml").replaceWithText("<OneShape/>");
    w.folder("LFO").getChildFile("Folder_0.xml").createDirectory();
    w.library.Load_All_Shapes();
    VORN_SG_EDITOR_LOAD& library = w.library;

    // The five readable LFO files count; the SEQ file belongs to another mode's folder, and C_3
    // has no _0, so it forms no set.
    EXPECT_EQ(library.User_Count, 5);
    ASSERT_EQ(library.Morph_Count, 1);
    const VORN_SHAPE_PREVIEW_CONTAINER& set = *library.Morph_Sets[0];
    EXPECT_EQ(set.shape_name, "A_0");
    EXPECT_EQ(set.file_path, w.folder("LFO").getChildFile("A_0.xml").getFullPathName());
    EXPECT_EQ(set.click_number, 40000);
    EXPECT_EQ(set.drop_number, 50000);
    EXPECT_EQ(set.double_click_number, 60000);
    ASSERT_NE(set.own_sg, nullptr);
    // Set members follow suffix order: A_0, A_1 and A_2 were saved with 1, 2 and 3 segments,
    // though A_2 was written before A_1.
    ASSERT_EQ(set.own_sg->shapes.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(set.own_sg->shapes[i]->segments.size(), i + 1);
    // Morph_Top = 57 / 500 + 0.095: the set's row starts at y 129.
    EXPECT_TRUE(set.isVisible());
    EXPECT_EQ(set.getBounds(), juce::Rectangle<int>(0, 129, 69, 46));

    // Fewest segments first, equal counts in the folder's order; the
    // numbers follow the positions; none of the files is shown.
    std::vector<juce::String> one_segment;
    // A_0 and B both have one segment, so their order must follow the folder listing, collected
    // here the same way.
    for (const auto& entry : juce::RangedDirectoryIterator(w.folder("LFO"), false, "*.xml", juce::File::findFiles))
    {
        const juce::String name = entry.getFile().getFileNameWithoutExtension();
        if (name == "A_0" || name == "B")
            one_segment.push_back(name);
    }
    const auto names = w.user_names();
    EXPECT_EQ(std::vector<juce::String>(names.begin(), names.begin() + 2), one_segment);
    for (size_t n = 0; n < library.User_Shapes.size(); ++n)
    {
        const VORN_SHAPE_PREVIEW_CONTAINER& file = *library.User_Shapes[n];
        if (n > 0)
        {
            EXPECT_LE(segments_of(*library.User_Shapes[n - 1]), segments_of(file));
        }
        // User files share the 40000 and 60000 number ranges with morph sets, numbered by sorted
        // position.
        EXPECT_EQ(file.click_number, 40000 + (int) n);
        EXPECT_EQ(file.double_click_number, 60000 + (int) n);
        EXPECT_FALSE(file.isVisible());
    }
    EXPECT_GT(w.label_share(library.Morph_Top), 0.6f);
    save_png(snapshot(w.window), "shape_library_one_morph_set");
}

TEST(ShapeLibrary, EachModeReadsItsOwnFolder)
{
    struct Case
    {
        int mode;
        int sets;
    };
    // Each case is a mode and its set count: modes 0, 1, 4 and 5 find the one LFO set, mode 2 the
    // two SEQ sets, and modes 3, 6 and −1 none; factory shapes are offered in every mode.
    const Case cases[] = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 0 }, { 4, 1 }, { 5, 1 }, { 6, 0 }, { -1, 0 } };
    for (const Case& c : cases)
    {
        LibraryInWindow w(c.mode);
        w.save("LFO", "L_0", 1);
        w.save("SEQ", "S_0", 1);
        w.save("SEQ", "T_0", 1);
        w.library.Load_All_Shapes();
        EXPECT_EQ(w.library.Morph_Count, c.sets) << "mode " << c.mode;
        EXPECT_EQ(w.library.Factory_Count, 12);
    }
}

TEST(ShapeLibrary, MorphSetsThatDoNotFitArePagedWithArrowsHiddenAtTheEnds)
{
    LibraryInWindow w;
    for (int k = 0; k < 13; ++k)
        w.save("LFO", "Set " + juce::String(k).paddedLeft('0', 2) + "_0", 1);
    // 1200 x 150 leaves room for one row of twelve.
    w.window.setSize(1200, 150);
    w.library.setBounds(0, 0, 1200, 150);
    VORN_SG_EDITOR_LOAD& library = w.library;
    library.Load_All_Shapes();
    ASSERT_EQ(library.Morph_Count, 13);
    // Twelve fit a page, so thirteen sets need pages 0 and 1; the right arrow shows only while a
    // later page exists.
    EXPECT_EQ(library.Per_Page, 12);
    EXPECT_EQ(library.Page_Max, 1);
    EXPECT_FALSE(library.Page_Left.isVisible());
    EXPECT_TRUE(library.Page_Right.isVisible());
    EXPECT_TRUE(library.Morph_Sets[11]->isVisible());
    EXPECT_FALSE(library.Morph_Sets[12]->isVisible());
    const int row_y = library.Morph_Sets[0]->getY();

    // Page 1 shows set 12 in the first slot of the same row.
    library.handleCommandMessage(VORN_SG_EDITOR_LOAD::kPageRight);
    EXPECT_EQ(library.Page, 1);
    EXPECT_TRUE(library.Page_Left.isVisible());
    EXPECT_FALSE(library.Page_Right.isVisible());
    EXPECT_FALSE(library.Morph_Sets[0]->isVisible());
    EXPECT_TRUE(library.Morph_Sets[12]->isVisible());
    EXPECT_EQ(library.Morph_Sets[12]->getPosition(), juce::Point<int>(0, row_y));

    // Paging clamps: a second step right stays on page 1, and two steps left stop at 0.
    library.handleCommandMessage(VORN_SG_EDITOR_LOAD::kPageRight);
    EXPECT_EQ(library.Page, 1);
    library.handleCommandMessage(VORN_SG_EDITOR_LOAD::kPageLeft);
    library.handleCommandMessage(VORN_SG_EDITOR_LOAD::kPageLeft);
    EXPECT_EQ(library.Page, 0);
    EXPECT_TRUE(library.Morph_Sets[0]->isVisible());
}

TEST(ShapeLibrary, BindingFillsTheDropStripWithTheGeneratorsShapes)
{
    // Mode 2 with three shapes; Load_All_Shapes fills the strip with one preview per generator
    // shape.
    LibraryInWindow w(2, 3);
    VORN_SG_EDITOR_LOAD& library = w.library;
    library.Load_All_Shapes();
    PreviewRow& strip = *library.Drop_Strip;
    EXPECT_EQ(&library.preview_row(), &strip);
    EXPECT_EQ(strip.get_Current_Size(), 3);
    EXPECT_EQ(strip.preview(2)->shape->segments.size(), 3u);
    EXPECT_FALSE(strip.preview(0)->close.isVisible());
    EXPECT_EQ(strip.preview(1)->ID_SG, 4);
    EXPECT_EQ(strip.array.getParentComponent(), &library);
    EXPECT_EQ(library.Mode, 2);

    SG other;
    other.block->ID_SG = 9;
    other.block->SG_MODE = 3;
    set_shapes(other, 1);
    // Rebinding rebuilds the strip from the new generator, stores its ID_SG under its mode in
    // SG_ID, and points the factory thumbnails at it.
    library.update_SG_Current(&other);
    EXPECT_EQ(library.Drop_Strip->get_Current_Size(), 1);
    EXPECT_EQ(library.SG_ID[3], 9);
    EXPECT_EQ(library.Mode, 3);
    EXPECT_EQ(library.Factory_Shapes[0]->sg, &other);
    EXPECT_EQ(library.Factory_Shapes[0]->ID_SG, 9);
    EXPECT_FALSE(library.Factory_Shapes[0]->close.isVisible());
    // 1000 x 500: S = 410, R = 61.5, so the strip hangs 415 high from y 45.
    EXPECT_EQ(library.Drop_Strip->array.getY(), 45);
    EXPECT_EQ(library.Drop_Strip->array.getHeight(), 415);
}

TEST(ShapeLibrary, ThumbnailsAndTheStripPostTheirRequestsToTheEngine)
{
    LibraryInWindow w(1, 5);
    VORN_SG_EDITOR_LOAD& library = w.library;
    w.save("LFO", "M_0", 1);
    w.save("LFO", "M_1", 2);
    library.Load_All_Shapes();
    w.sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.75f;

    library.handleCommandMessage(20003);   // factory 3 dropped on an item
    EXPECT_EQ(library.Factory_Shapes[3]->highlight_level, 1.0f);
    library.handleCommandMessage(30004);   // factory 4 appended
    library.handleCommandMessage(60000);   // morph set 0 double-clicked
    library.handleCommandMessage(50000);   // morph set 0 dropped
    {
        Posted posted(library);
        ASSERT_EQ(posted.records.size(), 4u);
        // The record carries index 3, since 0.75 × (5 − 1) = 3, the fixture's IDs, and a shape
        // with factory 3's eight segments.
        const COMMAND_POST& replace = *posted.records[0];
        EXPECT_EQ(replace.command, 1024);
        EXPECT_EQ(replace.int_a, 3);   // nearest of 5 shapes to 0.75
        EXPECT_EQ(replace.rk, 1);
        EXPECT_EQ(replace.sg, 4);
        EXPECT_EQ(static_cast<VORN_SHAPE_Store*>(replace.data)->segments.size(), 8u);
        // The appended shape has factory 4's two segments.
        const COMMAND_POST& append = *posted.records[1];
        EXPECT_EQ(append.command, 1029);
        EXPECT_EQ(static_cast<VORN_SHAPE_Store*>(append.data)->segments.size(), 2u);
        // The double-click and the drop of set 0 each post a whole SG holding the set's two
        // shapes, M_0 and M_1.
        for (size_t i = 2; i < 4; ++i)
        {
            EXPECT_EQ(posted.records[i]->command, 1025);
            EXPECT_EQ(static_cast<SG*>(posted.records[i]->data)->shapes.size(), 2u);
        }
        // The highlight moves to the last thumbnail used: set 0 lights and factory 3 goes dark.
        EXPECT_EQ(library.Morph_Sets[0]->highlight_level, 1.0f);
        EXPECT_EQ(library.Factory_Shapes[3]->highlight_level, 0.0f);
    }

    // Out of their lists, or appending to a full generator: nothing.
    set_shapes(w.sg, 10);
    // Ten shapes count as full here, so appending factory 0 posts nothing; 30012 and 20012 lie
    // past the twelve factory shapes, 60001 past the single set, and 5189 and 5190 post nothing
    // either.
    library.handleCommandMessage(30000);
    library.handleCommandMessage(30012);
    library.handleCommandMessage(60001);
    library.handleCommandMessage(20012);
    library.handleCommandMessage(5189);
    library.handleCommandMessage(5190);
    {
        Posted posted(library);
        EXPECT_TRUE(posted.records.empty());
    }
}

TEST(ShapeLibrary, TheStripSelectsReordersAndRemovesShapes)
{
    LibraryInWindow w(1, 3);
    VORN_SG_EDITOR_LOAD& library = w.library;
    PreviewRow& strip = *library.Drop_Strip;

    // Pressing index 2 posts one record; index 3 of a three-shape strip posts none.
    strip.array.selected_index = 2;
    library.handleCommandMessage(VORN_ARRAY::kPressed);
    strip.array.selected_index = 3;
    library.handleCommandMessage(VORN_ARRAY::kPressed);
    // The reorder signal posts the count and the contents of final_order as its data.
    strip.array.final_order = { 2, 0, 1 };
    strip.array.final_order_count = 3;
    library.handleCommandMessage(VORN_ARRAY::kReordered);
    // Two close requests together give one record, whose int_a is 1, and the request flags are
    // cleared.
    strip.preview(0)->close_requested = true;
    strip.preview(1)->close_requested = true;
    library.handleCommandMessage(VORN_SHAPE_PREVIEW_CONTAINER::kCloseRequested);
    {
        Posted posted(library);
        ASSERT_EQ(posted.records.size(), 3u);
        EXPECT_EQ(posted.records[0]->command, 1032);
        EXPECT_EQ(posted.records[0]->int_a, 2);
        EXPECT_EQ(posted.records[1]->command, 1031);
        EXPECT_EQ(posted.records[1]->int_a, 3);
        int32_t order[3];
        std::memcpy(order, posted.records[1]->data, sizeof order);
        EXPECT_EQ(std::vector<int32_t>(order, order + 3), (std::vector<int32_t>{ 2, 0, 1 }));
        EXPECT_EQ(posted.records[2]->command, 1030);
        EXPECT_EQ(posted.records[2]->int_a, 1);
        EXPECT_FALSE(strip.preview(0)->close_requested);
    }

    // A generator keeps its last shape.
    set_shapes(w.sg, 1);
    library.update_SG_Current(&w.sg);
    // Rebound to a one-shape generator, the strip has a single preview whose close request must be
    // refused.
    library.Drop_Strip->preview(0)->close_requested = true;
    library.handleCommandMessage(VORN_SHAPE_PREVIEW_CONTAINER::kCloseRequested);
    Posted posted(library);
    EXPECT_TRUE(posted.records.empty());
}

TEST(ShapeLibrary, APressStartsADragThatGlowsUntilTheRelease)
{
    // timerCallback here reads time from the FakeClock and modifier keys from the FakeInput.
    FakeClock clock;
    FakeInput input;
    LibraryInWindow w;
    VORN_SG_EDITOR_LOAD& library = w.library;
    library.Load_All_Shapes();

    // A press on factory 5 starts a drag and highlights that thumbnail.
    library.handleCommandMessage(10005);
    EXPECT_TRUE(library.Dragging);
    EXPECT_EQ(library.Factory_Shapes[5]->highlight_level, 1.0f);
    clock.advance(100);
    // Over 100 ms the glow rises 0.4, 4 per second, and Pulse is 0.5 + 0.5 sin(0.3), a phase of 3
    // per second.
    library.timerCallback();
    EXPECT_NEAR(library.Drag_Glow, 0.4f, 1e-5f);
    EXPECT_NEAR(library.Pulse, 0.5f + 0.5f * std::sin(0.3f), 1e-5f);
    clock.advance(200);
    // Another 200 ms would give 1.2; the glow is clamped at 1.
    library.timerCallback();
    EXPECT_EQ(library.Drag_Glow, 1.0f);

    library.handleCommandMessage(VORN_SHAPE_PREVIEW_CONTAINER::kReleased);
    EXPECT_FALSE(library.Dragging);
    clock.advance(100);
    // After release the glow falls 0.3 in 100 ms, 3 per second, from 1 to 0.7.
    library.timerCallback();
    EXPECT_NEAR(library.Drag_Glow, 0.7f, 1e-5f);

    // Shift shows the point counts of the factory shapes while it is held.
    input.hold(juce::ModifierKeys::shiftModifier);
    library.timerCallback();
    EXPECT_TRUE(library.Factory_Shapes[0]->show_point_count);
    input.hold(juce::ModifierKeys());
    library.timerCallback();
    EXPECT_FALSE(library.Factory_Shapes[0]->show_point_count);
}

TEST(ShapeLibrary, TheCrossPaintsSixBlackFramesThenTellsTheWindow)
{
    LibraryInWindow w;
    VORN_SG_EDITOR_LOAD& library = w.library;
    library.Load_All_Shapes();
    // The close cross starts six painted frames, each fully black, before anything is posted to
    // the window.
    library.handleCommandMessage(VORN_SG_EDITOR_CLOSE::kPressed);
    juce::Image frame(juce::Image::RGB, 1000, 500, true);
    for (int i = 0; i < 6; ++i)
    {
        pump_for(5);
        EXPECT_TRUE(w.window.messages.empty()) << "after " << i << " frames";
        frame.clear(frame.getBounds(), juce::Colours::red);
        juce::Graphics g(frame);
        library.paint(g);
        EXPECT_EQ(PixelProbe::share_near(frame, frame.getBounds(), juce::Colours::black), 1.0f);
    }
    // After the sixth frame the thumbnails, cross and strip are hidden, and the window then
    // receives kClosed alone.
    EXPECT_FALSE(library.Factory_Shapes[0]->isVisible());
    EXPECT_FALSE(library.Close_Cross.isVisible());
    EXPECT_FALSE(library.Drop_Strip->array.isVisible());
    pump_until([&] { return ! w.window.messages.empty(); }, 1000);
    EXPECT_EQ(w.window.messages, std::vector<int>{ VORN_SG_EDITOR_LOAD::kClosed });
}

TEST(ShapeLibrary, AltCrossOnASetDeletesExactlyItsFilesAndAsksForAReload)
{
    LibraryInWindow w;
    // Only A_0, A_1 and A_2 belong to set A: A_10 has two digits, AB_1 another stem, A_x no digit
    // and B no suffix.
    for (const char* name : { "A_0", "A_1", "A_2", "A_10", "AB_1", "A_x", "B" })
        w.save("LFO", name, 1);
    w.library.Load_All_Shapes();
    ASSERT_EQ(w.library.Morph_Count, 1);
    // The cross is pressed on the set thumbnail itself, which deletes the set's files and then
    // posts kFilesDeleted to the window.
    w.library.Morph_Sets[0]->handleCommandMessage(VORN_SG_EDITOR_CLOSE::kPressed);
    pump_until([&] { return ! w.window.messages.empty(); }, 1000);
    EXPECT_EQ(w.window.messages, std::vector<int>{ VORN_SHAPE_PREVIEW_CONTAINER::kFilesDeleted });

    // A reload finds the four other files and no set.
    w.library.Load_All_Shapes();
    EXPECT_EQ(w.library.Morph_Count, 0);
    auto names = w.user_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<juce::String>{ "AB_1", "A_10", "A_x", "B" }));
}

TEST(ShapeLibrary, PaintShowsTheStripOutlineBrighterWhileADragGlows)
{
    LibraryInWindow w;
    VORN_SG_EDITOR_LOAD& library = w.library;
    library.Load_All_Shapes();
    const juce::Rectangle<int> strip = library.Drop_Strip->array.getBounds();
    // The outline sits left of the strip by 12 % of its width; the probe is a 5 px band across
    // that edge, 40 px tall around the strip's centre.
    const int gap = juce::roundToInt(0.12f * (float) strip.getWidth());
    // The left side of the outline, beside the strip's items.
    const juce::Rectangle<int> edge(strip.getX() - gap - 2, strip.getCentreY() - 20, 5, 40);

    const juce::Image quiet = snapshot(library);
    // Only Drag_Glow differs between the two snapshots, so a brighter edge comes from the glow.
    library.Drag_Glow = 1.0f;
    const juce::Image glowing = snapshot(library);
    EXPECT_GT(PixelProbe::mean_colour(glowing, edge).getBrightness(),
              PixelProbe::mean_colour(quiet, edge).getBrightness() + 0.05f);
    // The bottom-left corner shows the plain background colour.
    EXPECT_GT(PixelProbe::share_near(quiet, { 0, 450, 40, 40 }, kBackground), 0.9f);
    save_png(glowing, "shape_library_drag_glow");
}

TEST(ShapeLibraryOnScreen, AFactoryShapeDraggedOntoAStripItemSelectsThenReplacesIt)
{
    XTestInput input;
    // Needs real pointer injection; the test fails where it is not available.
    ASSERT_TRUE(input.available());
    TempUserFolder user;
    fast_Bezier bezier;
    SG sg;
    set_shapes(sg, 5);
    // Morph 0.75 over five shapes is index 3, the same strip item the square is dropped on.
    sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = 0.75f;
    VORN_SG_EDITOR_LOAD library(&sg, &bezier);
    library.update_SG_Current(&sg);
    DesktopWindow window(library, 1000, 500);
    library.Load_All_Shapes();
    ASSERT_TRUE(window.wait_until_shown());

    const juce::Point<int> square = library.Factory_Shapes[0]->getScreenBounds().getCentre();
    const juce::Point<int> item = library.Drop_Strip->preview(3)->getScreenBounds().getCentre();
    // The pointer rests on the square before the button goes down, then moves to item 3 in ten
    // steps 30 ms apart so the drag starts and follows.
    input.move_to(square);
    pump_for(50);
    input.button(true);
    ASSERT_TRUE(pump_until([&] { return library.Dragging; }, 2000));
    for (int step = 1; step <= 10; ++step)
    {
        input.move_to(square + (item - square) * step / 10);
        pump_for(30);
    }
    pump_for(100);
    // While held over the item, a drag-and-drop is active with the library's curve description.
    EXPECT_TRUE(library.isDragAndDropActive());
    EXPECT_EQ(library.getCurrentDragDescription().toString(), "ZOLT CURVE");
    input.button(false);
    EXPECT_TRUE(pump_until([&] { return ! library.Dragging; }, 2000));
    pump_for(100);

    Posted posted(library);
    // Only the last two records are checked: the selection of item 3, then its replacement with
    // the square's four segments.
    ASSERT_GE(posted.records.size(), 2u);
    const COMMAND_POST& selected = *posted.records[posted.records.size() - 2];
    EXPECT_EQ(selected.command, kSelectShapeCommand);
    EXPECT_EQ(selected.int_a, 3);
    const COMMAND_POST& dropped = *posted.records.back();
    EXPECT_EQ(dropped.command, kReplaceShapeWholeEditorCommand);
    EXPECT_EQ(dropped.int_a, 3);
    EXPECT_EQ(static_cast<VORN_SHAPE_Store*>(dropped.data)->segments.size(), 4u);
}
