/*
 * Tests the shape-editor path of Engine_FX_Chain. Opening a generator with
 * Enable_SG_EDITOR_SGC_Prop binds its knob nodes into t.knobs. GUI values arrive through
 * SG_EDITOR_SGC_Set_Value_from_GUI while dragging and through the _UP form on release. Each
 * SG_EDITOR_SGC_Global_Update_to_GUI call posts numbered records, which tests read with
 * drain_numbers or COMMAND_get_ENGINE_POST_to_GUI. EditedChain sets up the usual case, and the
 * tests cover sync and morph snapping, range limits, which generators accept values, captions, and
 * numbering new generators.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_UNIT.h"
#include "engine/COMMAND_POST.h"
#include "shapes/SG.h"
#include "shapes/SG_EDITOR_SGC_FOR_GUI_UPDATE.h"
#include "shapes/SG_Processor.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A static curve (0, 0) whose Morph input is fed by (0, 1), opened in the
// shape editor after the graph was built: opening alone hands the editor its knob nodes.
struct EditedChain
{
    // Shapes are appended before the editor opens; the final drain throws away every number posted
    // so far, so each test starts from an empty queue.
    explicit EditedChain(int shapes = 1)
    {
        StructureDocument doc;
        doc.slot(6);
        juce::XmlElement& edited = doc.sg(0, 0);
        doc.sg(0, 1);
        StructureDocument::feed(edited, SG_INPUT_MORPH, 1);
        doc.param(0, 0, 0, 0);
        t.load(doc);
        // Tops the stack of (0, 0) up to `shapes` entries with default shapes; a stack that is
        // already that long is left unchanged.
        while (static_cast<int>(sg().shapes.size()) < shapes)
            sg().shapes.push_back(VORN_SHAPE_Store::create_default());
        t.chain->Enable_SG_EDITOR_SGC_Prop(true, 0, 0, 0);
        t.drain_numbers();
    }

    SG& sg(int number = 0) { return *t.chain->find_structure_sg(0, 0, 0, number); }
    // Reads the editor's knob slot for an input; opening the generator fills the slots.
    SG_Processor& knob(int input) { return *t.knobs[static_cast<size_t>(input)]; }
    void drag(int input, float v) { t.chain->SG_EDITOR_SGC_Set_Value_from_GUI(&sg(), input, v); }
    // Sends the value through the _UP call that ends a drag; for Morph, morph_drag is false
    // afterwards.
    void release(int input, float v) { t.chain->SG_EDITOR_SGC_Set_Value_from_GUI_UP(&sg(), input, v); }
    // Runs the periodic editor update, which these tests treat as one processing block; each call
    // may post records.
    void block() { t.chain->SG_EDITOR_SGC_Global_Update_to_GUI(0, 0, 0); }

    ChainUnderTest t;
};

using Numbers = std::vector<int>;
}   // namespace

TEST(ShapeEditor, SyncKnobPicksTheNearestOfTenSyncTypes)
{
    struct Case
    {
        float v;
        int type;
        float snapped;
    };
    // The cases match the nearest of ten steps 1/9 apart: 0.05 * 9 = 0.45 gives 0, 0.54 gives 1,
    // 4.5 gives 5 and 8.55 gives 9; the update reports type / 9, while the block and the knob keep
    // the raw value.
    const Case cases[] = {
        { 0.05f, 0, 0.0f }, { 0.06f, 1, 1.0f / 9.0f }, { 0.5f, 5, 5.0f * (1.0f / 9.0f) }, { 0.95f, 9, 1.0f },
    };
    for (const Case& c : cases)
    {
        EditedChain e;
        // SG_SYNC is reset to -1 so that the assertion sees the drag write it.
        e.sg().block->SG_SYNC = -1;
        e.drag(SG_INPUT_SYNC, c.v);
        EXPECT_EQ(e.sg().block->SG_SYNC, c.type) << c.v;
        EXPECT_TRUE(e.t.chain->sync_changed);
        EXPECT_EQ(e.t.chain->editor_update().values[SG_INPUT_SYNC], c.snapped) << c.v;
        EXPECT_EQ(e.sg().block->SGC_GUI_CURRENT_IN[SG_INPUT_SYNC], c.v);
        EXPECT_EQ(e.knob(SG_INPUT_SYNC).pos_follow, c.v);

        // The reset is repeated so the release is shown to set the type and raise sync_changed on
        // its own.
        e.sg().block->SG_SYNC = -1;
        e.t.chain->sync_changed = false;
        e.release(SG_INPUT_SYNC, c.v);
        EXPECT_EQ(e.sg().block->SG_SYNC, c.type) << c.v;
        EXPECT_TRUE(e.t.chain->sync_changed);
    }
}

TEST(ShapeEditor, MorphDragEndsOnTheNearestShapeAndPassesItToTheFeedingShapeGenerator)
{
    struct Case
    {
        float v;
        float snapped;
    };
    // Five shapes sit at 0, 0.25, 0.5, 0.75 and 1: 0.6 is 0.1 from 0.5 and 0.15 from 0.75, while
    // 0.65 is 0.1 from 0.75.
    const Case cases[] = { { 0.6f, 0.5f }, { 0.65f, 0.75f }, { 0.1f, 0.0f }, { 0.95f, 1.0f } };
    for (const Case& c : cases)
    {
        EditedChain e(5);
        e.drag(SG_INPUT_MORPH, c.v);
        EXPECT_EQ(e.sg(1).block->SG_GUI_POS_CURRENT_IN, c.v) << "the drag passes its raw value";
        e.release(SG_INPUT_MORPH, c.v);
        EXPECT_EQ(e.knob(SG_INPUT_MORPH).pos_follow, c.snapped) << c.v;
        EXPECT_EQ(e.sg(1).block->SG_GUI_POS_CURRENT_IN, c.snapped) << c.v;
        EXPECT_FALSE(e.t.chain->morph_drag);
    }
}

TEST(ShapeEditor, MorphDragPostsItsStartThenPositionAndShapeEveryBlockThenItsEnd)
{
    EditedChain e(3);
    e.drag(SG_INPUT_MORPH, 0.3f);
    // The first morph drag posts 526 and nothing else; the records of the block come later.
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 526 }));
    e.block();
    // While a morph drag lasts, each block posts 530, 527 and 537, in that order.
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 530, 527, 537 }));
    e.drag(SG_INPUT_MORPH, 0.4f);
    e.block();
    e.block();   // not collected in between: the records merge
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 530, 527, 537 }));
    e.release(SG_INPUT_MORPH, 0.4f);
    // The release posts 528, and after it a block posts only 537.
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 528 }));
    e.block();
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 537 }));

    e.drag(SG_INPUT_INERTIA, 0.3f);
    e.block();
    e.release(SG_INPUT_INERTIA, 0.3f);
    EXPECT_EQ(e.t.drain_numbers(), (Numbers { 537 })) << "other inputs post no morph records";
}

TEST(ShapeEditor, PeriodicUpdateCarriesTheInputValuesAndTheSnappedMorphPosition)
{
    EditedChain e(5);
    e.drag(SG_INPUT_MORPH, 0.5f);
    e.drag(SG_INPUT_MIXER, 0.2f);
    // The 526 of the drag is discarded, so the three block records are all that gets collected.
    e.t.drain_numbers();
    e.block();
    std::vector<COMMAND_POST*> records;
    e.t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->value_a, 0.5f) << "530: the snapped position";
    EXPECT_EQ(records[1]->value_a, 1.0f) << "527: exactly on a shape";
    EXPECT_NE(records[1]->data, nullptr);
    const auto* update = static_cast<const SG_EDITOR_SGC_FOR_GUI_UPDATE*>(records[2]->data);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->values[SG_INPUT_MIXER], 0.2f);
    EXPECT_EQ(records[2]->sg, 0);
    // Records collected this way belong to the test, which releases each one.
    for (COMMAND_POST* r : records)
        COMMAND_POST_release(r);
}

TEST(ShapeEditor, ValuesForAnotherShapeGeneratorOrAfterLeavingChangeNothing)
{
    EditedChain e;
    const float before = e.sg(1).block->SGC_GUI_CURRENT_IN[SG_INPUT_IN];
    // (0, 1) is not the open generator, so its value stays; SG_INPUT_COUNT lies outside the inputs
    // 0 to SG_INPUT_COUNT - 1 and is ignored.
    e.t.chain->SG_EDITOR_SGC_Set_Value_from_GUI(&e.sg(1), SG_INPUT_IN, 0.7f);
    e.t.chain->SG_EDITOR_SGC_Set_Value_from_GUI(&e.sg(), SG_INPUT_COUNT, 0.7f);
    EXPECT_EQ(e.sg(1).block->SGC_GUI_CURRENT_IN[SG_INPUT_IN], before);

    // Closes the editor: afterwards drags and blocks neither change the block nor post any record.
    e.t.chain->Enable_SG_EDITOR_SGC_Prop(false, -1, -1, -1);
    e.drag(SG_INPUT_IN, 0.7f);
    e.block();
    EXPECT_NE(e.sg().block->SG_GUI_POS_CURRENT_IN, 0.7f);
    EXPECT_TRUE(e.t.drain_numbers().empty());
}

TEST(ShapeEditor, OpeningPointsEveryKnobSlotAtTheOpenedGeneratorsOwnKnobNodes)
{
    EditedChain e;
    // Switching to (0, 1) and back checks that the slots are bound again at each opening rather
    // than kept from the first.
    for (const int number : { 0, 1, 0 })
    {
        e.t.chain->Enable_SG_EDITOR_SGC_Prop(true, 0, 0, number);
        for (int i = 0; i < SG_INPUT_COUNT; ++i)
        {
            SG_Processor* slot = e.t.knobs[static_cast<size_t>(i)];
            ASSERT_NE(slot, nullptr) << number << " " << i;
            ASSERT_NE(slot->referrer, nullptr);
            EXPECT_EQ(slot->referrer->sg, &e.sg(number)) << number << " " << i;
            EXPECT_EQ(slot->referrer->knobs[i], slot);
        }
    }
    // (0, 0) is the last one opened, so its Rate knob follows the value written to it.
    e.t.chain->SG_EDITOR_SGC_Set_Value_from_GUI(&e.sg(), SG_INPUT_RATE, 0.7f);
    EXPECT_EQ(e.knob(SG_INPUT_RATE).pos_follow, 0.7f);
}

TEST(ShapeEditor, KnobsOfAGeneratorTheGraphDoesNotReachWriteNothing)
{
    // (0, 1) feeds (0, 0) and forms a loop with (0, 2), which keeps both in the
    // structure once (0, 0) lets go of it. It is opened while unreached, or
    // dropped from the graph by a rebuild while open.
    for (const bool dropped : { false, true })
    {
        StructureDocument doc = StructureDocument::modulator_loop();
        ChainUnderTest t;
        t.load(doc);
        const auto sg = [&t](int number) { return t.chain->find_structure_sg(0, 0, 0, number); };

        if (dropped)
            t.chain->Enable_SG_EDITOR_SGC_Prop(true, 0, 0, 1);
        // Clearing the Other input of (0, 0) lets go of (0, 1), and the rebuild then leaves (0, 1)
        // unreached while the loop keeps it in the structure.
        sg(0)->block->SGC_P[SG_INPUT_OTHER] = -1;
        t.chain->Rebuild_FX_and_send_to_GUI();
        if (!dropped)
            t.chain->Enable_SG_EDITOR_SGC_Prop(true, 0, 0, 1);
        ASSERT_NE(sg(1), nullptr);
        // No knob slot is bound while the unreached generator is open, whichever order the opening
        // and the rebuild came in.
        for (SG_Processor* slot : t.knobs)
            EXPECT_EQ(slot, nullptr) << dropped;

        const float before = sg(1)->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE];
        // Both the drag and the release leave the stored Rate value as it was.
        t.chain->SG_EDITOR_SGC_Set_Value_from_GUI(sg(1), SG_INPUT_RATE, 0.7f);
        t.chain->SG_EDITOR_SGC_Set_Value_from_GUI_UP(sg(1), SG_INPUT_RATE, 0.7f);
        EXPECT_EQ(sg(1)->block->SGC_GUI_CURRENT_IN[SG_INPUT_RATE], before) << dropped;

        t.chain->Enable_SG_EDITOR_SGC_Prop(true, 0, 0, 0);
        EXPECT_NE(t.knobs[SG_INPUT_RATE], nullptr) << "a reached generator takes the slots again";
    }
}

TEST(ShapeEditor, EditorValuesAreLimitedToTheUnitRange)
{
    struct Case
    {
        float v;
        float stored;
    };
    // Values above 1 become 1, values below 0 become 0, and NaN is stored as 0.
    const Case cases[] = { { 2.0f, 1.0f }, { -1.0f, 0.0f }, { NAN, 0.0f }, { 0.3f, 0.3f } };
    for (const Case& c : cases)
    {
        EditedChain e;
        e.drag(SG_INPUT_IN, c.v);
        EXPECT_EQ(e.sg().block->SG_GUI_POS_CURRENT_IN, c.stored) << c.v;
        EXPECT_EQ(e.sg().block->SGC_GUI_CURRENT_IN[SG_INPUT_IN], c.stored) << c.v;
    }
}

TEST(ShapeEditor, CaptionsNameTheInputAndShowItsValue)
{
    EditedChain e;
    e.t.chain->SG_EDITOR_SGC_Send_Label(&e.sg(), SG_INPUT_MIXER, 0.5f);
    e.sg().block->SG_SYNC = 2;
    e.t.chain->SG_EDITOR_SGC_Send_Label(&e.sg(), SG_INPUT_RATE, 0.3f);
    // An input outside the range and a null generator post no caption, which leaves the two
    // records checked below.
    e.t.chain->SG_EDITOR_SGC_Send_Label(&e.sg(), SG_INPUT_COUNT, 0.5f);
    e.t.chain->SG_EDITOR_SGC_Send_Label(nullptr, 0, 0.5f);

    std::vector<COMMAND_POST*> records;
    e.t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    ASSERT_EQ(records.size(), 2u);
    // Captions are posted as command 538, with their text in the record.
    EXPECT_EQ(records[0]->command, 538);
    EXPECT_STREQ(records[0]->text, "Mixer: 0.0 %");
    // The Rate text depends on the sync type set above, so the expected string is built with the
    // same unit helpers for sync 2.
    juce::String rate("Rate : ");
    UNIT_get_LABEL(rate, UNIT_rate_unit_for_sync(2), 0.3f);
    EXPECT_EQ(juce::String::fromUTF8(records[1]->text), rate);
    for (COMMAND_POST* r : records)
        COMMAND_POST_release(r);
}

TEST(ShapeEditor, NewShapeGeneratorTakesTheLowestFreeNumberOfItsLevel)
{
    struct Case
    {
        std::vector<int> numbers;
        int expected;
    };
    // Gaps are filled first (0, 1, 3 gives 2; 2, 3 gives 0); with no gap the number after the
    // highest is used (0, 1 gives 2).
    const Case cases[] = { { { 0, 1, 3 }, 2 }, { { 2, 3 }, 0 }, { { 0, 1 }, 2 } };
    for (const Case& c : cases)
    {
        ChainUnderTest t;
        for (int number : c.numbers)
        {
            // Bare generators go straight into the structure without loading, so only their level
            // and number matter.
            auto* sg = new SG();
            sg->block->ID_LV = 5;
            sg->block->ID_SG = number;
            t.chain->structure.push_back(sg);
        }
        SG& shown = *t.chain->structure.front();
        shown.block->SG_GUI_POS_CURRENT_IN = 0.4f;
        juce::String name("Fresh");
        // The new generator takes the level of the shown one and copies its position; the
        // assertions tie 4 to SG_GUI_SHOWS_AS and SG_GUI_SHOWS_IS, 12 to SG_UNIT and 2 to SG_SYNC.
        SG* made = t.chain->SG_EDITOR_Create_SG_from_SHOW(&shown, name, 4, 3, 12, 2);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->block->ID_SG, c.expected);
        EXPECT_EQ(made->block->ID_LV, 5);
        EXPECT_EQ(t.chain->structure.back(), made);
        EXPECT_EQ(made->block->SG_GUI_SHOWS_AS, 4);
        EXPECT_EQ(made->block->SG_GUI_SHOWS_IS, 4);
        EXPECT_EQ(made->block->SG_GUI_SHOWS_AS_FORCED, -1);
        EXPECT_EQ(made->block->SG_UNIT, 12);
        EXPECT_EQ(made->block->SG_SYNC, 2);
        EXPECT_STREQ(made->block->SG_NAME, "Fresh");
        EXPECT_EQ(made->block->SG_GUI_POS_CURRENT_IN, 0.4f);
    }
    ChainUnderTest t;
    juce::String name;
    EXPECT_EQ(t.chain->SG_EDITOR_Create_SG_from_SHOW(nullptr, name, 0, 0, 0, 0), nullptr);
}
