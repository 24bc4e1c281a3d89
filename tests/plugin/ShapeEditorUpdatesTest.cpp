/*
 * Tests how VornAudioProcessor turns shape-editor requests on an SG into records that
 * fill_all_posts collects, and how Preferences files feed the MIDI switches. Updates builds a
 * processor with a FakeChain and a standalone SG whose block has ID_LV 3 and ID_SG 1. It drains
 * records on construction and destruction, so each test sees only the records its own calls
 * produced. stack() gives each shape a first y1 of 0.1 times its index, so shapes can be told
 * apart after reorders and copies. Preferences tests empty the preferences folder before and after
 * each case.
 */
#include "plugin/PluginProcessor.h"
#include "plugin/Preferences.h"
#include "shapes/SG.h"
#include "support/FakeChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Updates
{
    Updates()
        : processor([this](fast_Bezier*, std::vector<SG_Processor*>* knobs) {
              chain = new FakeChain(knobs);
              return chain;
          })
    {
        sg.block->ID_LV = 3;
        sg.block->ID_SG = 1;
        // Records posted while the processor was built are released, so tests start from an empty
        // outbox.
        drain();
    }
    ~Updates() { drain(); }

    // Replaces the stack with n one-segment shapes and sets the morph input. Shape i has y1 = 0.1
    // × i, so shape 2 is the one with 0.2.
    void stack(int n, float morph = 0.0f)
    {
        sg.shapes.clear();
        for (int i = 0; i < n; ++i)
        {
            auto s = std::make_unique<VORN_SHAPE_Store>();
            s->push_segment({ 0.0f, 0.1f * (float) i, 0.5f, 0.5f, 1.0f, 0.0f });
            sg.shapes.push_back(std::move(s));
        }
        sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH] = morph;
    }
    float morph() const { return sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_MORPH]; }

    // The returned records are handed to the caller, who must release them; drain does so and
    // keeps only their command numbers, in order.
    std::vector<COMMAND_POST*> records()
    {
        std::vector<COMMAND_POST*> out;
        processor.fill_all_posts(&out);
        return out;
    }
    std::vector<int> drain()
    {
        std::vector<int> numbers;
        for (COMMAND_POST* r : records())
        {
            numbers.push_back(r->command);
            COMMAND_POST_release(r);
        }
        return numbers;
    }

    FakeChain* chain = nullptr;
    VornAudioProcessor processor;
    SG sg;
};
}   // namespace

TEST(ShapeEditorUpdates, CurrentShapeIndexFollowsTheNearestShapeOfTheMorphPosition)
{
    struct Case
    {
        int n;
        float p;
        int index;
    };
    const Case cases[] = {
        { 0, 0.5f, 0 },   { 1, 1.0f, 0 },   { 2, -0.1f, 0 }, { 2, 0.0f, 0 },  { 2, 0.24f, 0 }, { 2, 0.26f, 0 },
        { 2, 0.5f, 1 },   { 2, 1.0f, 1 },   { 5, -0.1f, 0 }, { 5, 0.0f, 0 },  { 5, 0.24f, 1 }, { 5, 0.26f, 1 },
        { 5, 0.5f, 2 },   { 5, 1.0f, 4 },   { 5, 2.0f, 4 },
    };
    for (const Case& c : cases)
    {
        Updates t;
        t.stack(c.n, c.p);
        EXPECT_EQ(t.sg.current_shape(), c.index) << c.n << " shapes at " << c.p;
    }
}

// Selecting shape k sets the morph to k / (n - 1), clamped to 0..1. With 3 shapes, k 1 gives 0.5,
// k 5 gives 1 and k -2 gives 0. One shape gives 1 and an empty stack gives 0. Each selection posts
// exactly one record, 530.
TEST(ShapeEditorUpdates, SelectingAShapeMovesTheMorphPositionWithinTheStack)
{
    struct Case
    {
        int n;
        int k;
        float morph;
    };
    const Case cases[] = { { 3, 5, 1.0f }, { 3, 1, 0.5f }, { 3, -2, 0.0f }, { 1, 0, 1.0f }, { 0, 3, 0.0f } };
    for (const Case& c : cases)
    {
        Updates t;
        t.stack(c.n, 0.3f);
        t.processor.GUI_Update_editor_set_shape_from_int(&t.sg, c.k);
        EXPECT_FLOAT_EQ(t.morph(), c.morph) << c.n << " shapes, k " << c.k;
        EXPECT_EQ(t.drain(), std::vector<int>{ 530 });
    }
}

// The second selection replaces the waiting record, and its value 0.5 is shape 1 of 3.
TEST(ShapeEditorUpdates, TwoSelectionsInOneBlockLeaveOneRecordWithTheSecondPosition)
{
    Updates t;
    t.stack(3);
    t.processor.GUI_Update_editor_set_shape_from_int(&t.sg, 2);
    t.processor.GUI_Update_editor_set_shape_from_int(&t.sg, 1);
    auto records = t.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->command, 530);
    EXPECT_FLOAT_EQ(records[0]->value_a, 0.5f);
    COMMAND_POST_release(records[0]);
}

// Index 2 in a two-shape stack, or -1, posts nothing. Index 1 posts a 504 and a 525 record holding
// separate data, and the 525 copy is shape 1, with y1 0.1.
TEST(ShapeEditorUpdates, OneShapeGoesOutAsTwoSeparateCopies)
{
    Updates t;
    t.stack(2);
    t.processor.GUI_Update_LFO_SHAPE(&t.sg, 2);
    t.processor.GUI_Update_LFO_SHAPE(&t.sg, -1);
    EXPECT_TRUE(t.drain().empty());

    t.processor.GUI_Update_LFO_SHAPE(&t.sg, 1);
    auto records = t.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->command, 504);
    EXPECT_EQ(records[1]->command, 525);
    EXPECT_NE(records[0]->data, records[1]->data);
    EXPECT_FLOAT_EQ(static_cast<VORN_SHAPE_Store*>(records[1]->data)->segments.at(0).y1, 0.1f);
    for (COMMAND_POST* r : records)
        COMMAND_POST_release(r);
}

// Order {2, 0, 1} puts old shape 2 (y1 0.2) first and old shape 0 second. The current shape (old
// 0) now sits at index 1, so the morph becomes 1 / 2 = 0.5. Only an open editor gets records: 503,
// then a 504 and 525 pair for each shape, then 530.
TEST(ShapeEditorUpdates, ReorderKeepsTheCurrentShapeAndTellsAnOpenEditorOnly)
{
    for (bool open : { false, true })
    {
        Updates t;
        t.stack(3, 0.0f);
        t.processor.shape_editor_open = open;
        const int32_t order[] = { 2, 0, 1 };
        t.processor.GUI_Update_reorder_shapes(&t.sg, order, 3);
        EXPECT_FLOAT_EQ(t.sg.shapes[0]->segments[0].y1, 0.2f);
        EXPECT_FLOAT_EQ(t.sg.shapes[1]->segments[0].y1, 0.0f);
        EXPECT_FLOAT_EQ(t.morph(), 0.5f);
        const std::vector<int> expected = open ? std::vector<int>{ 503, 504, 525, 504, 525, 504, 525, 530 }
                                               : std::vector<int>{};
        EXPECT_EQ(t.drain(), expected) << open;
    }
}

// A null generator posts nothing. The one 521 record carries the chain's screen division, the
// block's ID_LV and a separate SG copy holding both shapes.
TEST(ShapeEditorUpdates, WholeShapeGeneratorGoesOutAsACopyWithTheScreenDivision)
{
    Updates t;
    t.stack(2);
    t.chain->screen_divider = 0.6f;
    t.processor.GUI_Update_ALL_Editor(&t.sg);
    t.processor.GUI_Update_ALL_Editor(nullptr);
    auto records = t.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->command, 521);
    EXPECT_FLOAT_EQ(records[0]->value_a, 0.6f);
    EXPECT_EQ(records[0]->lv, 3);
    const auto* copy = static_cast<SG*>(records[0]->data);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &t.sg);
    EXPECT_EQ(copy->shapes.size(), 2u);
    COMMAND_POST_release(records[0]);
}

// With these IDs and no root note knob attached, the record's int_b is 0.
TEST(ShapeEditorUpdates, ScaleShapeGeneratorWithoutItsRootNoteKnobSendsNoteZero)
{
    Updates t;
    t.sg.block->ID_LV = 26;
    t.sg.block->ID_SG = 0;
    t.processor.GUI_Update_ALL_Editor(&t.sg);
    auto records = t.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->int_b, 0);
    COMMAND_POST_release(records[0]);
}

namespace
{
// Each case starts from an empty preferences folder.
void clear_preferences()
{
    const juce::File folder = Preferences::file(0).getParentDirectory();
    folder.deleteRecursively();
    folder.createDirectory();
}
}   // namespace

// Only the exact text "ON" reads as on. Lowercase, a trailing newline, "OFF" and other bytes read
// as off. A missing file, or a folder in its place, gives the index's default, which is why both
// expected values are listed.
TEST(Preferences, FileHoldingExactlyOnIsOnAndAMissingOneGivesTheDefault)
{
    enum Content
    {
        Missing,
        Folder,
        Text
    };
    struct Case
    {
        Content content;
        const char* text;
        bool when_default_on;
        bool when_default_off;
    };
    const Case cases[] = {
        { Missing, "", true, false }, { Folder, "", true, false },    { Text, "ON", true, true },
        { Text, "on", false, false }, { Text, "OFF", false, false }, { Text, "ON\n", false, false },
        { Text, "\x01garbage", false, false },
    };
    for (const Case& c : cases)
    {
        for (int index : { (int) Preferences::EscapeClosesShapeEditor, (int) Preferences::ShowClicks })
        {
            clear_preferences();
            const juce::File f = Preferences::file(index);
            if (c.content == Folder)
                f.createDirectory();
            else if (c.content == Text)
                f.replaceWithText(c.text, false, false, nullptr);
            const bool expected = Preferences::default_value(index) ? c.when_default_on : c.when_default_off;
            EXPECT_EQ(Preferences::read(index), expected) << c.text << " at " << index;
        }
    }
    clear_preferences();
}

// Writing false stores the text "OFF". Writes to -1 or Count are ignored, and reading Count gives
// false.
TEST(Preferences, WrittenValueReadsBackAndOtherIndexesDoNothing)
{
    clear_preferences();
    Preferences::write(Preferences::Animation, false);
    EXPECT_FALSE(Preferences::read(Preferences::Animation));
    EXPECT_EQ(Preferences::file(Preferences::Animation).loadFileAsString(), "OFF");
    Preferences::write(Preferences::Animation, true);
    EXPECT_TRUE(Preferences::read(Preferences::Animation));
    Preferences::write(-1, true);
    Preferences::write(Preferences::Count, true);
    EXPECT_FALSE(Preferences::read(Preferences::Count));
    clear_preferences();
}

// A processor reads MidiNoteIn and MidiThru when it is built. With no files, note-in is on and
// thru is off.
TEST(Preferences, NewProcessorTakesTheMidiSwitchesFromTheFiles)
{
    struct Case { const char* note_in; const char* thru; bool expect_note_in; bool expect_thru; };
    const Case cases[] = {
        { nullptr, nullptr, true, false },   // the defaults
        { "ON", "ON", true, true },
        { "OFF", "OFF", false, false },
    };
    for (const Case& c : cases)
    {
        clear_preferences();
        if (c.note_in != nullptr)
            Preferences::file(Preferences::MidiNoteIn).replaceWithText(c.note_in, false, false, nullptr);
        if (c.thru != nullptr)
            Preferences::file(Preferences::MidiThru).replaceWithText(c.thru, false, false, nullptr);
        Updates t;
        EXPECT_EQ(t.processor.midi_note_in, c.expect_note_in) << (c.note_in ? c.note_in : "missing");
        EXPECT_EQ(t.processor.midi_thru, c.expect_thru) << (c.thru ? c.thru : "missing");
    }
    clear_preferences();
}

// createEditor reads the files again, so the thru written after construction turns on. No records
// are posted for it.
TEST(Preferences, NewEditorTakesTheMidiSwitchesFromTheFiles)
{
    clear_preferences();
    Updates t;
    ASSERT_FALSE(t.processor.midi_thru);
    Preferences::write(Preferences::MidiThru, true);
    auto* editor = t.processor.createEditor();
    EXPECT_TRUE(t.processor.midi_note_in);
    EXPECT_TRUE(t.processor.midi_thru);
    EXPECT_TRUE(t.drain().empty()) << "the preferences go to the editor directly";
    delete editor;
    clear_preferences();
}
