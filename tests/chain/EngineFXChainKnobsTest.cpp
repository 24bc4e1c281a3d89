/*
 * Tests how the chain reports front-panel knobs to the GUI and how it stores values the GUI sets.
 * KnobChain loads a one-slot structure with two knobs. It then empties the queue of loading
 * records and lowers every change flag, so each test starts quiet. Report tests call
 * Update_Knobs_in_SG_CHAIN one or more times, then sort the drained records into live-value
 * records and value-text records. SetValue tests call FX_SG_KNOB_SetValue and read
 * SG_GUI_POS_CURRENT_IN back. The scale test reads get_ONDRIX_Scale for a range of knob positions
 * on the built-in definition.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_UNIT.h"
#include "chain/support/UnitLabel.h"
#include "engine/COMMAND_POST.h"
#include "engine/FFX_Element.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Two front-panel knobs on levels 0 and 1, each the parent of a parameter
// of a volume slot; the first one's text is sent with its value ("*").
struct KnobChain
{
    // Each level lv gets shape generator (lv, 0) with the same attributes except its label. Only
    // level 0's label starts with "*", so only that knob sends value texts. The following-knob
    // test counts on level 1 sending none.
    KnobChain()
    {
        StructureDocument doc;
        doc.slot(6);
        for (int lv = 0; lv < 2; ++lv)
        {
            juce::XmlElement& e = doc.sg(lv, 0);
            e.setAttribute("L", 1);
            e.setAttribute("F", lv == 0 ? "*Knob" : "Other");
            e.setAttribute("PV", 7);
            e.setAttribute("PP", 0);
            doc.param(0, lv, lv, 0);
        }
        t.load(doc);
        // Discards the records queued by loading, so later drains hold only what the test itself
        // triggers.
        t.drain_numbers();
        // Lowers the flags left by loading, so the first Update_Knobs_in_SG_CHAIN sees only
        // changes the test raises.
        for (SG* sg : t.chain->structure)
            sg->block->value_changed = sg->block->morph_rebuilt = sg->block->rec_changed = false;
    }

    // Both levels are loaded by the constructor, so the lookup is dereferenced without a check.
    SG& knob(int lv) { return *t.chain->find_structure_sg(0, lv, 0, 0); }

    // Each record is handed to COMMAND_POST_release when the returned vector is destroyed,
    // including when an ASSERT leaves the test early.
    std::vector<std::unique_ptr<COMMAND_POST, void (*)(COMMAND_POST*)>> drain()
    {
        std::vector<COMMAND_POST*> records;
        t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
        std::vector<std::unique_ptr<COMMAND_POST, void (*)(COMMAND_POST*)>> owned;
        for (COMMAND_POST* r : records)
            owned.emplace_back(r, COMMAND_POST_release);
        return owned;
    }

    ChainUnderTest t;
    // Zero-initialised, so isPlaying is false unless a test sets it.
    Engine_FX_Chain::Position position {};
};

}   // namespace

TEST(KnobReport, TwoReportsBeforeOneDrainGiveOneLiveRecordWithTheLaterValues)
{
    KnobChain k;
    SG& sg = k.knob(0);
    SG_PARAM_BLOCK& b = *sg.block;
    bool rebuilt = false;
    // Builds the morphed shape before the first report raises morph_rebuilt, so that report has a
    // shape to attach as data.
    sg.Update_SG_LFO_SHAPE_MORPHED(rebuilt);
    b.SG_GUI_POS_CURRENT_IN = 0.2f;
    b.SG_GUI_POS_CURRENT_OUT = 0.3f;
    b.SG_GUI_POS_FOLLOW_OUT = 0.4f;
    // The first report carries all three changes; the second raises only value_changed.
    b.value_changed = b.morph_rebuilt = b.rec_changed = true;
    b.rec_state.trail_y[0] = 0.9f;
    k.position.isPlaying = true;
    k.t.chain->Update_Knobs_in_SG_CHAIN(&k.position);
    EXPECT_FALSE(b.value_changed || b.morph_rebuilt || b.rec_changed) << "flags are lowered";

    b.SG_GUI_POS_CURRENT_IN = 0.5f;
    b.SG_GUI_POS_CURRENT_OUT = 0.6f;
    b.SG_GUI_POS_FOLLOW_OUT = 0.7f;
    // The grid changes with only value_changed raised; the expected int_b of 16 shows the
    // coalesced record keeps the grid from the first report.
    b.SG_GRID_X = 3;
    b.value_changed = true;
    k.t.chain->Update_Knobs_in_SG_CHAIN(&k.position);

    const auto records = k.drain();
    std::vector<const COMMAND_POST*> live, texts;
    for (const auto& r : records)
        (r->command == kLiveKnobValueCommand ? live : texts).push_back(r.get());
    // The two reports coalesce into one live record whose positions come from the second report.
    ASSERT_EQ(live.size(), 1u);
    const COMMAND_POST& r = *live[0];
    EXPECT_EQ(r.lv, 0);
    EXPECT_EQ(r.value_a, 0.5f);
    EXPECT_EQ(r.value_b, 0.6f);
    EXPECT_EQ(r.value_c, 0.7f);
    // int_a indexes chain->master, and that entry must be the level-0 knob.
    EXPECT_EQ(k.t.chain->master[static_cast<size_t>(r.int_a)]->block->ID_LV, 0);
    EXPECT_EQ(r.int_b, 16) << "grid of the first report";
    EXPECT_EQ(r.int_d, 1) << "one stored shape";
    ASSERT_NE(r.data, nullptr) << "the first report's shape stays";
    ASSERT_NE(r.extra, nullptr);
    EXPECT_EQ(static_cast<const FFX_Trace*>(r.extra)->y[0], 0.9f);
    // playing comes from position.isPlaying, which was set before the first report.
    EXPECT_EQ(static_cast<const FFX_Trace*>(r.extra)->playing, 1);

    // Unlike the live record, value texts are not coalesced: each report queues its own, and the
    // later one (int_b 1) carries unit_label(7, 0.5).
    ASSERT_EQ(texts.size(), 2u) << "a \"*\" label sends its text with each report";
    EXPECT_EQ(texts[1]->command, kValueTextCommand);
    EXPECT_EQ(texts[1]->int_b, 1) << "live";
    EXPECT_EQ(juce::String(texts[1]->text), unit_label(7, 0.5f));

    // The master entry holds the latest positions as well.
    const SG_PARAM_BLOCK& entry = *k.t.chain->master[static_cast<size_t>(r.int_a)]->block;
    EXPECT_EQ(entry.SG_GUI_POS_CURRENT_IN, 0.5f);
    EXPECT_EQ(entry.SG_GUI_POS_FOLLOW_OUT, 0.7f);
}

// Level 1 follows shape generator 0/0 through the CONNECTED_TO_CHILD_GUI_FOLLOW fields. It is
// reported on every update with no flag raised. value_c is the followed knob's
// SG_GUI_POS_FOLLOW_OUT, and no shape or trace is attached.
TEST(KnobReport, AFollowingKnobIsReportedEveryTimeWithTheFollowedOrNewestTraceValue)
{
    KnobChain k;
    SG_PARAM_BLOCK& b = *k.knob(1).block;
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_LV = 0;
    b.CONNECTED_TO_CHILD_GUI_FOLLOW_SG = 0;
    k.knob(0).block->SG_GUI_POS_FOLLOW_OUT = 0.35f;

    for (int report = 0; report < 2; ++report)
    {
        k.t.chain->Update_Knobs_in_SG_CHAIN(&k.position);
        const auto records = k.drain();
        ASSERT_EQ(records.size(), 1u) << "report " << report;
        EXPECT_EQ(records[0]->lv, 1);
        EXPECT_EQ(records[0]->value_c, 0.35f);
        EXPECT_EQ(records[0]->data, nullptr);
        EXPECT_EQ(records[0]->extra, nullptr);
    }

    // While recording with trail_slot 0, value_c is expected from trail_y[1] instead of the
    // followed knob.
    b.rec_state.trail_recording = true;
    b.rec_state.trail_slot = 0;
    b.rec_state.trail_y[1] = 0.8f;
    k.t.chain->Update_Knobs_in_SG_CHAIN(&k.position);
    EXPECT_EQ(k.drain()[0]->value_c, 0.8f) << "the newest point is in the slot not written next";
}

TEST(KnobReport, AValueTextWithoutMasterEntryIsDropped)
{
    KnobChain k;
    // Level 9 has no master entry in this chain, so the label record is dropped and nothing is
    // queued.
    k.t.chain->FX_SG_MASTER_KNOB_send_Label_Value_to_GUI(0, 9, 0, 0, false, COMMAND_POST_make_text("x", 128),
                                                         false);
    EXPECT_TRUE(k.drain().empty());
}

// Each case starts from a fresh chain, so the stored value before the call is the loaded one. Mode
// 0 stores and sends a text, but an unchanged value sends nothing. clear adds a text-less record.
// Mode 5 stores but sends an empty record. Mode 2 leaves the stored value at 0 and sends an empty
// record.
TEST(KnobSetValue, ModesStoreTheValueAndSendOrClearTheText)
{
    struct Case
    {
        int mode;
        bool clear;
        float value;
        float stored;
        std::vector<bool> texts;   // per 512: carries a text
    };
    const Case cases[] = {
        { 0, false, 0.25f, 0.25f, { true } },
        { 0, false, 0.0f, 0.0f, {} },   // unchanged: nothing
        { 0, true, 0.25f, 0.25f, { true, false } },
        { 5, false, 0.75f, 0.75f, { false } },
        { 2, false, 0.75f, 0.0f, { false } },
        { 7, false, NAN, NAN, { true } },   // NaN never equals the stored value
    };
    for (const Case& c : cases)
    {
        KnobChain k;
        k.t.chain->FX_SG_KNOB_SetValue(0, 0, 0, 0, c.value, c.mode, c.clear, false);
        const float stored = k.knob(0).block->SG_GUI_POS_CURRENT_IN;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value);
        // EXPECT_EQ fails on NaN, so a NaN case is checked with isnan.
        if (std::isnan(c.stored))
            EXPECT_TRUE(std::isnan(stored));
        else
            EXPECT_EQ(stored, c.stored);
        const auto records = k.drain();
        ASSERT_EQ(records.size(), c.texts.size());
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i]->command, kValueTextCommand);
            EXPECT_EQ(records[i]->text != nullptr, c.texts[i]);
        }
    }
}

TEST(KnobSetValue, ParameterLevelsReachTheSlotAndUnknownAddressesChangeNothing)
{
    KnobChain k;
    // Level -1 addresses a parameter of the slot: this sets parameter 1 of slot 0.
    k.t.chain->FX_SG_KNOB_SetValue(0, -1, 0, 1, 0.6f, 0, false, true);
    EXPECT_EQ(k.t.chain->find_param_sg(0, 1)->block->SG_GUI_POS_CURRENT_IN, 0.6f);
    const float last = k.t.chain->find_param_sg(0, 4)->block->SG_GUI_POS_CURRENT_IN;
    // Parameter 99 does not exist, and parameter 4 must keep its value.
    k.t.chain->FX_SG_KNOB_SetValue(0, -1, 0, 99, 0.9f, 0, false, false);
    EXPECT_EQ(k.t.chain->find_param_sg(0, 4)->block->SG_GUI_POS_CURRENT_IN, last);
    // Slot 7 and level 5 do not exist here, so these calls must change nothing and queue nothing.
    k.t.chain->FX_SG_KNOB_SetValue(0, -1, 7, 0, 0.9f, 0, false, false);
    k.t.chain->FX_SG_KNOB_SetValue(0, 5, 0, 0, 0.9f, 0, false, false);
    EXPECT_TRUE(k.drain().empty()) << "a slot has no front panel";
}

TEST(Scale, TheScaleKnobGivesTheNotesOfItsScale)
{
    struct Case
    {
        float v;
        int mask;
    };
    // The largest float below 1/74; together with 0 and NaN it checks that such low positions give
    // an empty mask.
    const float just_below = std::nextafter(1.0f / 74.0f, 0.0f);
    const Case cases[] = {
        { 0.5f, 0x14D3 },     // row 19
        { 0.999f, 0x1FFF },   // every semitone
        { 1.0f, 0x1FFF },
        { 1.0f / 37.0f, 0x1001 },   // only the root
        { just_below, 0 },
        { 0.0f, 0 },
        { NAN, 0 },
    };
    ChainUnderTest t;
    t.load_built_in();
    // Finds the master entry on level 16 (the scale knob) in the built-in chain; -1 if it is
    // missing.
    const int m = [&] {
        for (size_t j = 0; j < t.chain->master.size(); ++j)
            if (t.chain->master[j]->block->ID_LV == 16)
                return static_cast<int>(j);
        return -1;
    }();
    ASSERT_GE(m, 0);
    for (const Case& c : cases)
    {
        t.chain->master[static_cast<size_t>(m)]->block->SG_GUI_POS_CURRENT_IN = c.v;
        EXPECT_EQ(t.chain->get_ONDRIX_Scale(), c.mask) << c.v;
    }
    // A chain with no level-16 master entry reports an empty mask.
    KnobChain without;
    EXPECT_EQ(without.t.chain->get_ONDRIX_Scale(), 0);
}
