/*
 * Drives VORN_GUI_MAIN through its record inbox. Each test builds COMMAND_POST records with a
 * command number and payload, hands the list to COMMAND_send_GUI_POST, then checks what the fake
 * view, shape editor and preset bar received and what was left in the record. A handler that takes
 * a payload sets that field to null, and the fixture releases the records it posted once the test
 * ends. Several tests first deliver a shape generator with show_sg so the root holds a copy that
 * later records act on. The last tests go the other way: they collect requests from every outbox
 * with COMMAND_get_GUI_POST, and they set engine and paint state directly.
 */
#include "FakeEditorComponents.h"
#include "support/gui/FakeUiServices.h"

#include "gui/VORN_GUI_MAIN.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Buffer size for each text made with COMMAND_POST_make_text; the 300-character owner name fits in
// it, so only the root's own name buffer cuts that name.
constexpr int kTextSize = 512;

// Heap shape with `segments` default segments; tests read the segment count back to tell which
// shape landed where.
VORN_SHAPE_Store* shape_with(int segments)
{
    auto* shape = new VORN_SHAPE_Store();
    for (int i = 0; i < segments; ++i)
        shape->push_segment(VORN_SHAPE_SEGMENT_Store{});
    return shape;
}

// Heap SG with at least `count` default shapes; the loop only tops up what SG's constructor
// already made, so it never removes shapes.
SG* sg_with_shapes(int count)
{
    auto* sg = new SG();
    while ((int) sg->shapes.size() < count)
        sg->shapes.push_back(VORN_SHAPE_Store::create_default());
    return sg;
}

// Heap display list of `count` new elements; the tests use 63 and 64 to decide whether the main
// view takes the list.
std::vector<FFX_Element*>* elements(int count)
{
    auto* list = new std::vector<FFX_Element*>();
    for (int i = 0; i < count; ++i)
        list->push_back(new FFX_Element());
    return list;
}

// The fakes are declared before root, so they are built before it and destroyed after it, and
// root's attached pointers stay valid for its whole life.
struct RecordDelivery : ::testing::Test
{
    RecordDelivery()
    {
        // Every test starts with root wired to all three fakes; tests that need a component absent
        // attach again with nulls.
        root.attach(&view, &editor, &bar);
    }
    ~RecordDelivery() override
    {
        // Records are released only here, after the last check, so tests can still read the fields
        // a handler cleared or left in place.
        for (COMMAND_POST* record : inbox)
            COMMAND_POST_release(record);
    }

    // Creates a record with only its command set and queues it; the reference stays valid because
    // the record lives on the heap until the destructor.
    COMMAND_POST& post(int command)
    {
        auto* record = new COMMAND_POST();
        record->command = command;
        inbox.push_back(record);
        return *record;
    }
    // Passes the whole inbox each time, with records from earlier deliveries included; counts such
    // as editor.curve.resets staying at 1 across two deliveries show that records already done are
    // not handled again.
    void deliver() { root.COMMAND_send_GUI_POST(&inbox); }

    // Brings a shape generator copy of `shapes` shapes into the root component.
    void show_sg(int shapes)
    {
        COMMAND_POST& r = post(521);
        r.data = sg_with_shapes(shapes);
        deliver();
    }

    FakeMainView view;
    FakeShapeEditor editor;
    FakePresetBar bar;
    FakeUiServices dialogs;
    VORN_GUI_MAIN root;
    std::vector<COMMAND_POST*> inbox;
};

// 507 feeds the input meter and 508 the output meter; 1.7 and -0.2 show as 1 and 0, NaN shows as
// 0, and the bounds 0 and 1 pass unchanged.
TEST_F(RecordDelivery, LevelsAreClampedToTheMeterRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { int command; float left, right, shown_left, shown_right; };
    const Case cases[] = {
        { 507, 1.7f, -0.2f, 1.0f, 0.0f },
        { 508, 0.25f, nan, 0.25f, 0.0f },
        { 508, 0.0f, 1.0f, 0.0f, 1.0f },
    };
    for (const Case& c : cases)
    {
        COMMAND_POST& r = post(c.command);
        r.value_a = c.left;
        r.value_b = c.right;
        deliver();
        const std::vector<float> expected { c.shown_left, c.shown_right };
        // Chooses the meter the command feeds, and compares both channels in one check.
        EXPECT_EQ(c.command == 507 ? bar.input : bar.output, expected) << c.command << " " << c.left;
        EXPECT_FALSE(r.pending);
    }
}

TEST_F(RecordDelivery, PresetLoadFailuresShowTheirMessageUnderOneTitle)
{
    const char* messages[] = {
        "Could not load Preset...(error 1)",
        "Could not load Preset...(error 2)",
        "Could not load Preset...(error 3)",
        "Could not load Preset...(error 4)",
        "Could not load Preset...(error 5)",
        "There was an error loading this file, it could be a permission problem, please check your "
        "permissions.(error 6)",
    };
    // Commands 514 to 519 each raise one message box through the fake dialogs, all with the same
    // title and a text ending in error k + 1.
    for (int k = 0; k < 6; ++k)
    {
        post(514 + k);
        deliver();
        // Stops the loop if a command raised no box or two, since back() would then pair the wrong
        // text with k.
        ASSERT_EQ(dialogs.messages.size(), size_t(k + 1));
        EXPECT_EQ(dialogs.messages.back().title, "Failed to Load...");
        EXPECT_EQ(dialogs.messages.back().text, messages[k]);
    }
}

// 63 is the largest list the main view takes; the cleared data field shows that the handler took
// the elements over.
TEST_F(RecordDelivery, DisplayListBelow64ElementsIsTakenByTheMainView)
{
    COMMAND_POST& r = post(510);
    r.data = elements(63);
    deliver();
    EXPECT_EQ(view.FFX_Element_count(), 63);
    EXPECT_EQ(r.data, nullptr);
    EXPECT_FALSE(r.pending);
}

// At 64 the handler frees the list itself and clears data, and the two elements given beforehand
// remain the view's list.
TEST_F(RecordDelivery, DisplayListOf64ElementsIsFreedAndLeavesTheMainViewAsItWas)
{
    view.take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>>(elements(2)));
    COMMAND_POST& r = post(510);
    r.data = elements(64);
    deliver();
    EXPECT_EQ(view.FFX_Element_count(), 2);
    EXPECT_EQ(r.data, nullptr);
    EXPECT_FALSE(r.pending);
}

// 511 addresses element int_a; value_a to value_c arrive as the update's values 0 to 2 and int_b
// to int_d as fields 0 to 2, and the shape is passed with its 3 segments.
TEST_F(RecordDelivery, LiveKnobValueUpdatesItsElementAndFreesShapeAndKnobState)
{
    view.take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>>(elements(3)));
    COMMAND_POST& r = post(511);
    r.int_a = 2;
    r.value_a = 0.1f;
    r.value_b = 0.2f;
    r.value_c = 0.3f;
    r.int_b = 4;
    r.int_c = 5;
    r.int_d = 6;
    r.data = shape_with(3);
    auto* trace = new FFX_Trace();
    trace->next_slot = 1;
    r.extra = trace;
    deliver();

    ASSERT_EQ(view.updates, 1);
    EXPECT_EQ(view.last_update.index, 2);
    EXPECT_EQ(view.last_update.values[2], 0.3f);
    EXPECT_EQ(view.last_update.fields[0], 4);
    EXPECT_EQ(view.last_update.fields[2], 6);
    EXPECT_EQ(view.update_shape_segments, 3);
    // The trace's content reaches the view even though the record's pointer is then cleared and
    // the trace freed.
    EXPECT_EQ(view.trace.next_slot, 1);
    EXPECT_EQ(r.data, nullptr);
    EXPECT_EQ(r.extra, nullptr);
}

TEST_F(RecordDelivery, LiveKnobValueForAMissingElementOnlyFreesWhatItCarries)
{
    view.take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>>(elements(3)));
    // -1, 3 (one past the three elements) and 1000 all miss, yet both payloads must still be freed
    // with no update made.
    for (int index : { -1, 3, 1000 })
    {
        COMMAND_POST& r = post(511);
        r.int_a = index;
        r.data = shape_with(1);
        r.extra = new FFX_Trace();
        deliver();
        EXPECT_EQ(r.data, nullptr) << index;
        EXPECT_EQ(r.extra, nullptr) << index;
    }
    EXPECT_EQ(view.updates, 0);
}

// 525 puts its shape in place of shape int_a in the held copy; of three shapes only index 1 is
// inside, so 3 and -1 just free their shape.
TEST_F(RecordDelivery, ShapeRecordReplacesOnlyAShapeInsideTheCopysStack)
{
    show_sg(3);
    struct Case { int index; bool replaced; };
    for (const Case c : { Case { 1, true }, Case { 3, false }, Case { -1, false } })
    {
        COMMAND_POST& r = post(525);
        r.int_a = c.index;
        r.data = shape_with(5);
        deliver();
        EXPECT_EQ(r.data, nullptr) << c.index;
        EXPECT_FALSE(r.pending);
    }
    // The shapes left alone keep the segment count they had by default.
    EXPECT_EQ(root.SG_copy()->shapes[0]->segments.size(), 1u);
    EXPECT_EQ(root.SG_copy()->shapes[1]->segments.size(), 5u);
    EXPECT_EQ(root.SG_copy()->shapes[2]->segments.size(), 1u);
}

// With no copy held, 525 has nowhere to put its shape and frees it.
TEST_F(RecordDelivery, ShapeRecordWithoutACopyHeldFreesItsShape)
{
    COMMAND_POST& r = post(525);
    r.data = shape_with(2);
    deliver();
    EXPECT_EQ(r.data, nullptr);
    EXPECT_EQ(root.SG_copy(), nullptr);
}

// rk, lv, fx and sg become the editor's identity in that order; int_a becomes the curve's scale
// mask, int_b its root note and value_a the screen division, and the one SG pointer is shared by
// root, editor and all three parts.
TEST_F(RecordDelivery, ShowingAShapeGeneratorHandsTheCopyToTheShapeEditorAndItsParts)
{
    COMMAND_POST& r = post(521);
    r.rk = 0;
    r.lv = 26;
    r.fx = 1;
    r.sg = 2;
    r.value_a = 0.4f;
    r.int_a = 0x0AB5;
    r.int_b = 7;
    r.data = sg_with_shapes(2);
    // Kept before delivery because the handler clears r.data.
    SG* sg = static_cast<SG*>(r.data);
    deliver();

    EXPECT_EQ(root.SG_copy(), sg);
    EXPECT_EQ(r.data, nullptr);
    EXPECT_EQ(editor.sg, sg);
    EXPECT_EQ(editor.identity, (std::vector<int> { 0, 26, 1, 2 }));
    EXPECT_EQ(editor.curve.sg, sg);
    EXPECT_EQ(editor.panel.sg, sg);
    EXPECT_EQ(editor.library.sg, sg);
    EXPECT_EQ(editor.curve.scale_mask, 0x0AB5);
    EXPECT_EQ(editor.curve.root_note, 7);
    EXPECT_EQ(editor.screen_division, 0.4f);
    EXPECT_TRUE(editor.shown);
    EXPECT_EQ(editor.curve.resets, 1);
    EXPECT_EQ(editor.curve.snapshots, 1);
}

// 522 puts the new SG in root and curve, but it leaves the scale mask at 0 despite int_a 99, and
// the reset count stays at the 1 that show_sg made.
TEST_F(RecordDelivery, ReplacingTheShapeGeneratorKeepsScaleAndInteraction)
{
    show_sg(1);
    COMMAND_POST& r = post(522);
    r.data = sg_with_shapes(4);
    SG* replacement = static_cast<SG*>(r.data);
    r.int_a = 99;
    deliver();

    EXPECT_EQ(root.SG_copy(), replacement);
    EXPECT_EQ(editor.curve.sg, replacement);
    EXPECT_EQ(editor.curve.scale_mask, 0);
    EXPECT_EQ(editor.curve.resets, 1);
    EXPECT_EQ(editor.visibility_changes, 1);
}

TEST_F(RecordDelivery, HandlersTakeTheTextAndClearTheField)
{
    view.take_FFX_Elements(std::unique_ptr<std::vector<FFX_Element*>>(elements(2)));
    // 506 selects a preset on the bar, 512 labels view element int_a, 523 sets the owner name in
    // root, view and bar, and 538 sets the panel's value label; each takes the text and nulls the
    // field.
    for (int command : { 506, 512, 523, 538 })
    {
        COMMAND_POST& r = post(command);
        r.int_a = 1;
        r.int_b = 1;
        r.text = COMMAND_POST_make_text("Warm Pad", kTextSize);
        deliver();
        EXPECT_EQ(r.text, nullptr) << command;
    }
    EXPECT_EQ(bar.selected, "Warm Pad");
    EXPECT_EQ(view.label, "Warm Pad");
    EXPECT_EQ(view.label_index, 1);
    EXPECT_TRUE(view.label_live);
    EXPECT_STREQ(root.owner_name, "Warm Pad");
    EXPECT_EQ(view.owner, "Warm Pad");
    EXPECT_EQ(bar.owner, "Warm Pad");
    EXPECT_EQ(editor.panel.value_label, "Warm Pad");
}

// With no text, 506 shows "(none)" and 538 an empty label.
TEST_F(RecordDelivery, MissingTextsReachTheComponentsAsNoneOrEmpty)
{
    post(506);
    post(538);
    deliver();
    EXPECT_EQ(bar.selected, "(none)");
    EXPECT_EQ(editor.panel.value_label, "");
}

TEST_F(RecordDelivery, OwnerNameIsCutToTheNameBuffer)
{
    // 300 characters fit the 512-byte text but not root's name, which keeps kNameSize - 1
    // characters plus its terminator.
    const std::string long_name(300, 'x');
    post(523).text = COMMAND_POST_make_text(long_name.c_str(), kTextSize);
    deliver();
    EXPECT_EQ(std::string(root.owner_name), std::string(VORN_GUI_MAIN::kNameSize - 1, 'x'));
}

// With no components attached, every record is still marked done and keeps its text or element
// list for release; the null entry in the inbox is skipped.
TEST_F(RecordDelivery, RecordsForAbsentComponentsAreMarkedDoneAndLeaveTheirPayloadToTheRecord)
{
    root.attach(nullptr, nullptr, nullptr);
    for (int command : { 502, 503, 507, 526, 530, 539, 540 })
        post(command).text = COMMAND_POST_make_text("kept", kTextSize);
    post(510).data = elements(3);
    inbox.push_back(nullptr);
    deliver();
    for (const COMMAND_POST* r : inbox)
    {
        if (r == nullptr)
            continue;
        EXPECT_FALSE(r->pending) << r->command;
        EXPECT_TRUE(r->text != nullptr || r->data != nullptr) << r->command;
    }
}

// Commands that no handler knows only lose their pending mark.
TEST_F(RecordDelivery, NumbersNoComponentKnowsAreMarkedDone)
{
    for (int command : { 509, 520, 541, 1002 })
        post(command);
    deliver();
    for (const COMMAND_POST* r : inbox)
        EXPECT_FALSE(r->pending) << r->command;
}

// For 504 the library switch picks the row: off sends the shape to the panel's row, on sends it to
// the library's row.
TEST_F(RecordDelivery, ShapeRecordsGoToTheRowTheLibrarySwitchChooses)
{
    for (bool library : { false, true })
    {
        editor.library_switch = library;
        COMMAND_POST& r = post(504);
        r.int_a = 0;
        r.data = shape_with(2);
        deliver();
        const FakePreviewRow& chosen = library ? editor.library.row : editor.panel.row;
        const FakePreviewRow& other = library ? editor.panel.row : editor.library.row;
        EXPECT_EQ(chosen.shape_segments[0], 2) << library;
        // The other row has size 0 on the first pass and size 1 on the second, because the first
        // pass already filled the panel's row.
        EXPECT_EQ(other.size, library ? 1 : 0) << library;
    }
}

TEST_F(RecordDelivery, PreviewShapeFillsAnEmptySlotAndUpdatesItsShape)
{
    FakePreviewRow& row = editor.panel.row;
    // Slot 0 and then slot 1 each add a preview with the record's identity; the repeat at slot 1
    // leaves the size at 2.
    for (int slot : { 0, 1, 1 })
    {
        COMMAND_POST& r = post(504);
        r.rk = 0;
        r.lv = 3;
        r.fx = 0;
        r.sg = 1;
        r.int_a = slot;
        r.data = shape_with(slot + 2);
        deliver();
        EXPECT_EQ(r.data, nullptr);
    }
    EXPECT_EQ(row.size, 2);
    EXPECT_EQ(row.identity, (std::vector<int> { 0, 3, 0, 1 }));
    EXPECT_EQ(row.shape_segments[0], 2);
    EXPECT_EQ(row.shape_segments[1], 3);
}

// A slot past the row's current size gets its preview but not yet its shape,
// as the row counts its children.
TEST_F(RecordDelivery, PreviewShapeOutsideTheSlotsOnlyFreesItsShape)
{
    FakePreviewRow& row = editor.panel.row;
    for (int slot : { -1, PreviewRowReceiver::kSlots, 5 })
    {
        COMMAND_POST& r = post(504);
        r.int_a = slot;
        r.data = shape_with(1);
        deliver();
        EXPECT_EQ(r.data, nullptr) << slot;
        EXPECT_FALSE(r.pending) << slot;
    }
    // Only slot 5 lies inside kSlots; -1 and kSlots add nothing, so the one preview comes from
    // slot 5.
    EXPECT_EQ(row.size, 1);
    EXPECT_TRUE(row.present[5]);
    EXPECT_EQ(row.shape_segments[5], -1);
}

// 502 highlights slot int_a only where the row has a preview, so of 2, 3, -1 and 12 only 2 gets
// through; 503 clears the highlight once.
TEST_F(RecordDelivery, HighlightReachesOnlyASlotThatHasAPreview)
{
    FakePreviewRow& row = editor.panel.row;
    row.add_preview(2, 0, 0, 0, 0);
    for (int slot : { 2, 3, -1, 12 })
        post(502).int_a = slot;
    post(503);
    deliver();
    EXPECT_EQ(row.highlighted, std::vector<int> { 2 });
    EXPECT_EQ(row.cleared, 1);
    for (const COMMAND_POST* r : inbox)
        EXPECT_FALSE(r->pending);
}

// First the editor has no parts, then there is no editor at all; in both cases 502 and 503 are
// marked done.
TEST_F(RecordDelivery, ShapeRecordsWithoutAShapeEditorRowAreMarkedDone)
{
    editor.with_parts = false;
    post(502).int_a = 0;
    post(503);
    deliver();
    root.attach(&view, nullptr, &bar);
    post(502);
    deliver();
    for (const COMMAND_POST* r : inbox)
        EXPECT_FALSE(r->pending) << r->command;
}

// 540 sets preference int_a to int_b; each index 0 to 6 reaches the panel, curve or view that uses
// it, and also reaches the bar's list as an (index, value) pair.
TEST_F(RecordDelivery, PreferencesReachTheComponentThatShowsThem)
{
    for (int index = 0; index <= 6; ++index)
    {
        COMMAND_POST& r = post(540);
        r.int_a = index;
        r.int_b = 1;
    }
    deliver();
    EXPECT_TRUE(editor.panel.escape_closes);
    EXPECT_TRUE(editor.panel.double_click_loads);
    EXPECT_TRUE(editor.curve.show_clicks);
    EXPECT_TRUE(view.animation);
    EXPECT_TRUE(view.vask);
    // The preferences panel shows every one of them.
    EXPECT_EQ(bar.preferences.size(), 7u);
    EXPECT_EQ(bar.preferences[4], std::make_pair(4, true));

    // Turning index 5 off clears the view's animation flag.
    COMMAND_POST& off = post(540);
    off.int_a = 5;
    off.int_b = 0;
    deliver();
    EXPECT_FALSE(view.animation);
}

TEST_F(RecordDelivery, PropertyValuesMoveTheReadPositionTheOutputLevelAndTheKnobs)
{
    // Mode 0 shows the fraction of ST + SP + SP * x, so 0 + 1 + 0.3 = 1.3 shows 0.3; modes 1 and 2
    // show x as it is and pass on the block's playing flag, which mode 0 leaves false.
    struct Case { int mode; float ST, SP, x; float position; bool playing; };
    const Case cases[] = {
        { 0, 0.0f, 1.0f, 0.3f, 0.3f, false },   // plain shape: the knob position itself
        { 0, 0.25f, 2.0f, 0.5f, 0.25f, false },  // t = 0.25 + 2 + 2 * 0.5, its fraction
        { 1, 0.25f, 2.0f, 0.5f, 0.5f, true },    // a running generator reports its own position
        { 2, 0.0f, 1.0f, 0.7f, 0.7f, true },
    };
    show_sg(2);
    for (const Case& c : cases)
    {
        // Reset on each pass, so a playing flag left from the previous case cannot satisfy the
        // next one.
        editor.curve.playing = false;
        root.SG_copy()->block->SG_MODE = c.mode;
        root.SG_copy()->shapes[0]->ST = c.ST;
        root.SG_copy()->shapes[0]->SP = c.SP;
        auto* block = new SG_EDITOR_SGC_FOR_GUI_UPDATE();
        block->x = c.x;
        block->y = 0.6f;     // the shape's value at the read position
        block->out = 0.2f;   // the final value, which the output-level bar shows
        block->playing = true;
        // values and values_copy reach the panel's values and secondary arrays at the same
        // indices.
        block->values[17] = 0.9f;
        block->values_copy[3] = 0.1f;
        COMMAND_POST& r = post(537);
        r.data = block;
        deliver();

        EXPECT_FLOAT_EQ(editor.curve.position, c.position) << c.mode << " " << c.ST;
        EXPECT_EQ(editor.curve.shape_value, 0.6f);
        EXPECT_EQ(editor.curve.final_value, 0.2f);
        EXPECT_EQ(editor.curve.playing, c.playing);
        EXPECT_EQ(editor.panel.values[17], 0.9f);
        EXPECT_EQ(editor.panel.secondary[3], 0.1f);
        EXPECT_EQ(r.data, nullptr);
    }
}

// 530 writes value_a into the copy's SGC_GUI_CURRENT_IN[4] and notifies curve, panel and library
// once each.
TEST_F(RecordDelivery, SelectingAShapeMovesTheCopysMorphPositionAndRefreshesTheSelection)
{
    show_sg(3);
    post(530).value_a = 0.5f;
    deliver();
    EXPECT_EQ(root.SG_copy()->block->SGC_GUI_CURRENT_IN[4], 0.5f);
    EXPECT_EQ(editor.curve.shape_selects, 1);
    EXPECT_EQ(editor.panel.shape_selects, 1);
    EXPECT_EQ(editor.library.refreshes, 1);
}

// 535 stores value_a as the SP of copy shape int_a; the curve's edited_SP, starting at -1, follows
// only for its current shape 1, and index 7, past the three shapes, leaves it at 2.
TEST_F(RecordDelivery, PhaseScaleReachesTheEditedShapeOnlyWhenItIsCurrent)
{
    show_sg(3);
    editor.curve.current_shape = 1;
    struct Case { int index; float sp; float edited; };
    for (const Case c : { Case { 2, 3.0f, -1.0f }, Case { 1, 2.0f, 2.0f }, Case { 7, 5.0f, 2.0f } })
    {
        COMMAND_POST& r = post(535);
        r.int_a = c.index;
        r.value_a = c.sp;
        deliver();
        EXPECT_EQ(editor.curve.edited_SP, c.edited) << c.index;
    }
    EXPECT_EQ(root.SG_copy()->shapes[1]->SP, 2.0f);
    EXPECT_EQ(root.SG_copy()->shapes[2]->SP, 3.0f);
}

// Without a copy the curve ignores 526 and 527, though 527 still frees its shape; with a copy, 526
// holds the morph, each 527 counts as a follow change that sets or clears the follow segments, and
// 528 releases the hold.
TEST_F(RecordDelivery, MorphRecordsReachTheCurveEditorOnlyWithACopyHeld)
{
    post(526);
    post(527).data = shape_with(2);
    deliver();
    EXPECT_FALSE(editor.curve.morph_held);
    EXPECT_EQ(editor.curve.follow_changes, 0);
    EXPECT_EQ(inbox[1]->data, nullptr);

    show_sg(1);
    post(526);
    post(527).data = shape_with(4);
    deliver();
    EXPECT_TRUE(editor.curve.morph_held);
    EXPECT_EQ(editor.curve.follow_segments, 4);
    post(527);
    post(528);
    deliver();
    EXPECT_EQ(editor.curve.follow_segments, 0);
    EXPECT_EQ(editor.curve.follow_changes, 2);
    EXPECT_FALSE(editor.curve.morph_held);
}

// Between them, 531, 536 and 539 send the panel message 5010, tell the curve its shapes were
// replaced, hide the editor and clear the view's marks.
TEST_F(RecordDelivery, EditorNoticesReachTheirComponents)
{
    show_sg(1);
    post(531);
    post(536);
    post(539);
    deliver();
    EXPECT_EQ(editor.panel.messages, std::vector<int> { 5010 });
    EXPECT_EQ(editor.curve.shapes_replaced, 1);
    EXPECT_FALSE(editor.shown);
    EXPECT_EQ(view.marks_cleared, 1);
}

// 505 stores value_a as the window proportion and restarts the fade from kAnimationRestart.
TEST_F(RecordDelivery, PanelSettingsStoreTheProportionAndDarkenTheEditorAgain)
{
    post(505).value_a = 1.6f;
    deliver();
    EXPECT_EQ(root.window_proportion, 1.6f);
    EXPECT_EQ(root.fade_level, VORN_GUI_MAIN::kAnimationRestart);
}

// Each outbox, root included, posts one request numbered up from 1002, and collection must return
// them in the array's order.
TEST_F(RecordDelivery, RequestsAreCollectedFromEveryOutboxInOrder)
{
    POST_COMMAND* outboxes[] = { &root, &editor, &editor.panel, &editor.library, &view, &bar, &bar.settings };
    int number = 1002;
    for (POST_COMMAND* outbox : outboxes)
        outbox->___POST_g(number++);
    root.___POST_g(5001);   // a component message, never carried

    std::vector<COMMAND_POST*> requests;
    root.COMMAND_get_GUI_POST(&requests);
    ASSERT_EQ(requests.size(), 7u);
    for (size_t k = 0; k < requests.size(); ++k)
        EXPECT_EQ(requests[k]->command, 1002 + (int) k);
    // The collected records belong to the caller, which releases them.
    for (COMMAND_POST* r : requests)
        COMMAND_POST_release(r);
}

// Engine state goes to both bar and view, and paint pause goes to both view and curve.
TEST_F(RecordDelivery, EngineStateAndPaintPauseReachTheViews)
{
    root.set_engine_running(true);
    root.set_paint_paused(true);
    EXPECT_TRUE(bar.engine_running);
    EXPECT_TRUE(view.engine_running);
    EXPECT_TRUE(view.paint_paused);
    EXPECT_TRUE(editor.curve.paint_paused);
}
}
