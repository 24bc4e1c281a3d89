/*
 * Checks how the chain makes host parameters from its front-panel shape generators and passes host
 * values back into the structure. Each VORN_HOST_PARAM points into chain->master through sg_index.
 * structure_sg_of follows that entry's four IDs to the structure generator that automation drives,
 * which is where most tests look. The tests cover the built-in set of fourteen, naming and kind
 * rules, duplicate host numbers and re-pointing after a rebuild. They also cover change-only and
 * full updates, forced updates, shape morph and the refresh after a preset load. host_knob and
 * volume_slot build small StructureDocuments for cases the built-in structure lacks.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "chain/VORN_HOST_PARAM.h"
#include "engine/COMMAND_POST.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<VORN_HOST_PARAM*>& params_of(ChainUnderTest& t) { return *t.chain->HOST_PARAM_create_vector(); }

SG* structure_sg_of(ChainUnderTest& t, const VORN_HOST_PARAM& param)
{
    const SG_PARAM_BLOCK& entry = *t.chain->master[static_cast<size_t>(param.sg_index)]->block;
    return t.chain->find_structure_sg(entry.ID_RK, entry.ID_LV, entry.ID_FX, entry.ID_SG);
}

// The value the engine takes from a parameter: a choice's steps are k / (M - 1).
float engine_value(const VORN_HOST_PARAM& p)
{
    if (!p.is_choice)
        return p.parameter()->getValue();
    // Item 12 of 25 gives 12 / 24 = 0.5, the value the automation test below expects.
    return Engine_FX_Chain::step_position(p.choice->getIndex(), p.item_count - 1);
}

// A knob on level lv that carries host number `host`, kept alive as the
// parent of parameter lv of a volume slot.
juce::XmlElement& host_knob(StructureDocument& doc, int lv, int host, const char* label, int unit, int shows_as)
{
    // The attributes take the host number, label, unit and display kind given by the arguments.
    juce::XmlElement& e = doc.sg(lv, 0);
    e.setAttribute("L", 1);
    e.setAttribute("GI", host);
    e.setAttribute("F", label);
    e.setAttribute("PV", unit);
    e.setAttribute("PP", shows_as);
    doc.param(0, lv, lv, 0);
    return e;
}

StructureDocument volume_slot()
{
    StructureDocument doc;
    doc.slot(6);
    return doc;
}
}   // namespace

TEST(HostParams, BuiltInStructureGivesTheFourteenParametersSortedWithNamesKindsAndDefaults)
{
    struct Expected
    {
        const char* id;
        const char* name;
        int items;   // 0: float
        float start;
        const char* text;   // of the default
    };
    const Expected expected[] = {
        { "2", "Vask Chaos", 0, 0.0f, "0.00" },
        { "3", "Vask Center Note", 128, 0.0f, "C1" },
        { "6", "Vask Stereo", 0, -100.0f, "0.00" },
        { "10", "Scale Snap", 38, 0.0f, "Off" },
        { "12", "LFO Rate", 25, 0.0f, "1 Bar" },
        { "14", "WaveShaper", 17, 0.0f, "Off" },
        { "15", "Low Pass", 0, 0.0f, "80.00" },
        { "16", "LFO", 0, 0.0f, "0.00" },
        { "23", "Low Cut", 2, 0.0f, "Off" },
        { "24", "Tube", 0, 0.0f, "68.86" },
        { "27", "Full Signal", 2, 0.0f, "Off" },
        { "28", "Gain", 0, -100.0f, "0.00" },
        { "29", "D/W Max", 0, 0.0f, "100.00" },
        { "31", "WET ONLY", 2, 0.0f, "Off" },
    };
    ChainUnderTest t;
    t.load_built_in();
    const auto& params = params_of(t);
    ASSERT_EQ(params.size(), std::size(expected));
    for (size_t i = 0; i < params.size(); ++i)
    {
        const VORN_HOST_PARAM& p = *params[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        juce::RangedAudioParameter& object = *p.parameter();
        // The parameter ID is the host number as text, so the list runs in host-number order.
        EXPECT_EQ(object.getParameterID(), e.id);
        EXPECT_EQ(object.getName(64), e.name);
        EXPECT_STREQ(p.name, e.name);
        EXPECT_EQ(p.is_choice, e.items > 0);
        EXPECT_EQ(p.item_count, e.items);
        // The default's text shows the display range: Tube's default reads 68.86, and a choice's
        // default reads its item, such as C1.
        EXPECT_EQ(object.getText(object.getDefaultValue(), 64), e.text);
        EXPECT_EQ(p.last_value.load(), 0.0f);
        EXPECT_FALSE(p.force_update.load());
        if (e.items > 0)
        {
            EXPECT_EQ(p.choice->choices.size(), e.items);
            continue;
        }
        EXPECT_EQ(p.float_param->range.start, e.start);
        EXPECT_EQ(p.float_param->range.end, 100.0f);
        EXPECT_EQ(p.float_param->range.interval, 0.01f);
        EXPECT_EQ(object.getLabel(), "%");
        // Only Low Pass is a follower in the built-in set.
        EXPECT_EQ(p.follower, juce::String(e.name) == "Low Pass");
    }
    // The front panel's copies point at their parameter.
    for (size_t k = 0; k < params.size(); ++k)
        EXPECT_EQ(t.chain->master[static_cast<size_t>(params[k]->sg_index)]->block->host_param_index,
                  static_cast<int>(k));
}

TEST(HostParams, ChoiceItemsAreTheUnitTextsAtExactSteps)
{
    ChainUnderTest t;
    t.load_built_in();
    const auto& params = params_of(t);
    const juce::AudioParameterChoice& note = *params[1]->choice;
    // Note items run from C-2 at index 0 to G8 at 127, so index 60 is C3 and the default of 36 is
    // C1.
    EXPECT_EQ(note.choices[0], "C-2");
    EXPECT_EQ(note.choices[60], "C3");
    EXPECT_EQ(note.choices[127], "G8");
    EXPECT_EQ(note.getIndex(), 36);
    const juce::AudioParameterChoice& shaper = *params[5]->choice;
    EXPECT_EQ(shaper.choices[1], "WS 1");
    EXPECT_EQ(shaper.choices[16], "WS 16");
}

TEST(HostParams, FirstUpdatePassesEveryNonZeroValueAndAResyncPassesAll)
{
    ChainUnderTest t;
    t.load_built_in();
    auto& params = params_of(t);
    // −1 marks an input that no update wrote to, since 0 is a value an update can pass.
    constexpr float kUntouched = -1.0f;
    for (VORN_HOST_PARAM* p : params)
        structure_sg_of(t, *p)->block->SGC_GUI_CURRENT_IN[SG_INPUT_IN] = kUntouched;

    // A change-only pass: last_value starts at 0, so only non-zero values are written, yet
    // last_value still records every value.
    t.chain->HOST_PARAM_update_from_host(false);
    for (VORN_HOST_PARAM* p : params)
    {
        const float d = engine_value(*p);
        const SG_PARAM_BLOCK& sg = *structure_sg_of(t, *p)->block;
        EXPECT_EQ(sg.SGC_GUI_CURRENT_IN[SG_INPUT_IN], d == 0.0f ? kUntouched : d) << p->name;
        EXPECT_EQ(p->last_value.load(), d) << p->name;
        if (d != 0.0f)
        {
            EXPECT_EQ(sg.SG_GUI_POS_CURRENT_IN, d) << p->name;
        }
    }

    for (VORN_HOST_PARAM* p : params)
        structure_sg_of(t, *p)->block->SGC_GUI_CURRENT_IN[SG_INPUT_IN] = kUntouched;
    t.chain->HOST_PARAM_update_from_host(false);
    for (VORN_HOST_PARAM* p : params)
        EXPECT_EQ(structure_sg_of(t, *p)->block->SGC_GUI_CURRENT_IN[SG_INPUT_IN], kUntouched) << "unchanged";

    // Passing true sends every value, zeros included.
    t.chain->HOST_PARAM_update_from_host(true);
    for (VORN_HOST_PARAM* p : params)
        EXPECT_EQ(structure_sg_of(t, *p)->block->SGC_GUI_CURRENT_IN[SG_INPUT_IN], engine_value(*p))
            << p->name;
}

TEST(HostParams, AutomationReachesTheShapeGeneratorWithExactChoiceStepsAndAValueText)
{
    ChainUnderTest t;
    t.load_built_in();
    auto& params = params_of(t);
    t.chain->HOST_PARAM_update_from_host(false);
    t.drain_numbers();

    VORN_HOST_PARAM& rate = *params[4];   // LFO Rate, 25 items, "*" label
    // Item 12 of 25; the generator must receive exactly 0.5, not a host value that is merely close
    // to it.
    rate.choice->setValueNotifyingHost(rate.choice->convertTo0to1(12.0f));
    VORN_HOST_PARAM& tube = *params[9];
    tube.float_param->setValueNotifyingHost(0.25f);
    t.chain->HOST_PARAM_update_from_host(false);

    EXPECT_EQ(structure_sg_of(t, rate)->block->SG_GUI_POS_CURRENT_IN, 0.5f);
    EXPECT_EQ(structure_sg_of(t, tube)->block->SG_GUI_POS_CURRENT_IN, 0.25f);
    // The master copy follows the same value as the structure generator.
    EXPECT_EQ(t.chain->master[static_cast<size_t>(tube.sg_index)]->block->SG_GUI_POS_CURRENT_IN, 0.25f);

    std::vector<COMMAND_POST*> records;
    t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
    int texts = 0;
    for (COMMAND_POST* r : records)
    {
        // Level 27 carries the rate in the built-in level table; exactly one value text is posted
        // for it, holding the item's text.
        if (r->command == kValueTextCommand && r->lv == 27)
        {
            ++texts;
            EXPECT_EQ(juce::String::fromUTF8(r->text), rate.choice->choices[12]);
        }
        // Each record taken from the post must be released.
        COMMAND_POST_release(r);
    }
    EXPECT_EQ(texts, 1);
}

TEST(HostParams, ForceFlagPassesTheValueEveryBlockAndRidesOnTheChoiceLabel)
{
    ChainUnderTest t;
    t.load_built_in();
    auto& params = params_of(t);
    t.chain->HOST_PARAM_update_from_host(false);
    t.drain_numbers();

    VORN_HOST_PARAM& rate = *params[4];
    // While force_update is set, every pass marks the generator host_forced and posts one live
    // value text, even when the value has not changed.
    rate.force_update.store(true);
    for (int block = 0; block < 2; ++block)
    {
        t.chain->HOST_PARAM_update_from_host(false);
        EXPECT_TRUE(structure_sg_of(t, rate)->block->host_forced);
        std::vector<COMMAND_POST*> records;
        t.chain->COMMAND_get_ENGINE_POST_to_GUI(&records);
        ASSERT_EQ(records.size(), 1u) << "block " << block;
        EXPECT_EQ(records[0]->command, kValueTextCommand);
        EXPECT_EQ(records[0]->int_b, 1) << "live";
        COMMAND_POST_release(records[0]);
    }
    // The shape generator's copy of the flag follows with the next value passed on.
    rate.force_update.store(false);
    rate.choice->setValueNotifyingHost(0.0f);
    t.chain->HOST_PARAM_update_from_host(false);
    EXPECT_FALSE(structure_sg_of(t, rate)->block->host_forced);
}

TEST(HostParams, NamesDropTheMarkerAndEverythingFromTheFirstColon)
{
    struct Case
    {
        const char* label;
        const char* name;
    };
    const Case cases[] = {
        { "+Low Pass:VASKARC5:HASFOL::Sets low Pass Filter Frequency.", "Low Pass" },
        { "++Gain", "Gain" },
        { "**Scale", "Scale" },
        { "+*Odd;Name  with   blanks:x", "*Odd Name with blanks" },
        { "WET ONLY::help", "WET ONLY" },
    };
    for (const Case& c : cases)
    {
        SG sg;
        SG_copy_text(sg.block->SG_FINAL_LABEL, c.label);
        sg.block->SG_VPG[VORN_VPG_VST] = 7;
        // The parameter object is freed separately from p, below.
        std::unique_ptr<VORN_HOST_PARAM> p(Engine_FX_Chain::HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(&sg, 3));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->name, c.name) << c.label;
        EXPECT_EQ(p->sg_index, 3);
        delete p->parameter();
    }
}

TEST(HostParams, KindsFollowTheUnitAndAChoiceWithoutItemsIsAFloatMarkedByItsItemCount)
{
    struct Case
    {
        int unit;
        int shows_as;
        float grid_a, grid_b, grid_c, tenths;
        int items;   // 0: float; -1, -2: a choice without items, shown as a float
        const char* label;
    };
    const Case cases[] = {
        { 13, 0, 0, 0, 0, 0, 0, "semit." },
        { 58, 0, 0, 0, 0, 0, 0, "dB" },
        { 6, 0, 0, 0, 0, 0, 48, "" },
        { 51, 2, 0.0f, 0.34f, 0.23f, 0.0f, 12, "" },
        { 51, 3, 0.1f, 0.0f, 0.0f, 1.0f, 10, "" },      // style values in tenths
        { 51, 0, 0.0f, 0.34f, 0.23f, 0.0f, -2, "%" },   // not a button grid
        { 51, 2, 0.0f, 0.0f, 0.0f, 0.0f, -2, "%" },     // one button
        { 51, 2, NAN, NAN, NAN, 0.0f, -2, "%" },
        { 60, 0, 0, 0, 0, 0, -1, "%" },
        { -1, 0, 0, 0, 0, 0, -1, "%" },
    };
    for (const Case& c : cases)
    {
        SG sg;
        SG_PARAM_BLOCK& b = *sg.block;
        b.SG_VPG[VORN_VPG_VST] = 1;
        b.SG_UNIT = c.unit;
        b.SG_GUI_SHOWS_AS = c.shows_as;
        // Indexes 15 to 17 take the grid fields and index 20 takes the tenths field.
        b.FFX_PARAM[15] = c.grid_a;
        b.FFX_PARAM[16] = c.grid_b;
        b.FFX_PARAM[17] = c.grid_c;
        b.FFX_PARAM[20] = c.tenths;
        std::unique_ptr<VORN_HOST_PARAM> p(Engine_FX_Chain::HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(&sg, 0));
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " kind " << c.shows_as);
        // A negative item count marks a choice without items; such a parameter becomes a float
        // labelled % and is never a follower.
        EXPECT_EQ(p->is_choice, c.items > 0);
        EXPECT_EQ(p->item_count, c.items);
        EXPECT_EQ(p->parameter()->getLabel(), c.label);
        EXPECT_FALSE(c.items < 0 && p->follower);
        if (c.items > 0 && c.unit == 51)
        {
            // Button-grid choices are numbered from 1 to the item count.
            EXPECT_EQ(p->choice->choices[0], "1");
            EXPECT_EQ(p->choice->choices[c.items - 1], juce::String(c.items));
        }
        delete p->parameter();
    }
    // A default SG has host number −1 and gets no parameter, and neither does a null SG.
    SG none;
    EXPECT_EQ(Engine_FX_Chain::HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(&none, 0), nullptr) << "host number -1";
    EXPECT_EQ(Engine_FX_Chain::HOST_PARAM_get_HOST_PARAM_from_MASTER_SG(nullptr, 0), nullptr);
}

TEST(HostParams, ASecondShapeGeneratorWithATakenHostNumberGetsNoParameter)
{
    StructureDocument doc = volume_slot();
    host_knob(doc, 0, 5, "First", 7, 0);
    // Host number 5 is already taken by First, so Second gets nothing; the list is in host-number
    // order, which puts Third (4) first.
    host_knob(doc, 1, 5, "Second", 7, 0);
    host_knob(doc, 2, 4, "Third", 7, 0);
    ChainUnderTest t;
    t.load(doc);
    const auto& params = params_of(t);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_STREQ(params[0]->name, "Third");
    EXPECT_STREQ(params[1]->name, "First");
}

TEST(HostParams, AfterAStructureEditAutomationStillDrivesItsOwnShapeGenerator)
{
    StructureDocument doc = volume_slot();
    host_knob(doc, 0, 1, "Moved away", 7, 0);
    host_knob(doc, 1, 2, "Stays", 7, 0);
    ChainUnderTest t;
    t.load(doc);
    auto& params = params_of(t);
    ASSERT_EQ(params.size(), 2u);

    // The first knob leaves the front panel: the second one's entry moves up.
    t.chain->find_structure_sg(0, 0, 0, 0)->block->SG_IS_CONNECTED_TO_MASTER = false;
    t.chain->Rebuild_FX_and_send_to_GUI();
    // The first parameter loses its master entry (sg_index −1), while the second's new entry keeps
    // host_param_index 1.
    EXPECT_EQ(params[0]->sg_index, -1);
    VORN_HOST_PARAM& stays = *params[1];
    ASSERT_GE(stays.sg_index, 0);
    EXPECT_EQ(t.chain->master[static_cast<size_t>(stays.sg_index)]->block->ID_LV, 1);
    EXPECT_EQ(t.chain->master[static_cast<size_t>(stays.sg_index)]->block->host_param_index, 1);

    // The orphaned parameter's value reaches no generator, so the level-0 knob stays at 0.
    params[0]->float_param->setValueNotifyingHost(0.3f);
    stays.float_param->setValueNotifyingHost(0.7f);
    t.chain->HOST_PARAM_update_from_host(false);
    EXPECT_EQ(t.chain->find_structure_sg(0, 1, 0, 0)->block->SG_GUI_POS_CURRENT_IN, 0.7f);
    EXPECT_EQ(t.chain->find_structure_sg(0, 0, 0, 0)->block->SG_GUI_POS_CURRENT_IN, 0.0f);
}

TEST(HostParams, AParameterWithoutItemsPassesZeroWhateverTheHostSets)
{
    // Unit 51 with display kind 0 gives −2 items, and units 60 and −1 give −1, as the kinds test
    // shows.
    for (const int unit : { 60, -1, 51 })
    {
        StructureDocument doc = volume_slot();
        host_knob(doc, 0, 1, ":HASFOL:", unit, 0);
        ChainUnderTest t;
        t.load(doc);
        VORN_HOST_PARAM& p = *params_of(t).at(0);
        ASSERT_LT(p.item_count, 0) << unit;
        SG& sg = *structure_sg_of(t, p);
        for (const float host : { 0.7f, 1.0f, 0.3f })
        {
            // Set to 0.5 first, so the check proves that the pass wrote 0.
            sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_IN] = 0.5f;
            p.float_param->setValueNotifyingHost(host);
            t.chain->HOST_PARAM_update_from_host(true);
            EXPECT_EQ(p.last_value.load(), 0.0f) << unit << " at " << host;
            EXPECT_EQ(sg.block->SGC_GUI_CURRENT_IN[SG_INPUT_IN], 0.0f) << unit << " at " << host;
        }
        // Shape morph skips item-less parameters, just as it skips choices.
        EXPECT_EQ(t.chain->get_HOST_PARAM_shape_morph(), 0.5f) << "counts as a choice";
    }
}

TEST(HostParams, ShapeMorphTakesTheFirstFloatParameterOrTheMiddle)
{
    {
        ChainUnderTest empty;
        empty.load(*std::make_unique<StructureDocument>());
        EXPECT_EQ(empty.chain->get_HOST_PARAM_shape_morph(), 0.5f);
    }
    {
        StructureDocument doc = volume_slot();
        host_knob(doc, 0, 1, "Choice first", 11, 0);
        ChainUnderTest t;
        t.load(doc);
        EXPECT_EQ(t.chain->get_HOST_PARAM_shape_morph(), 0.5f);
    }
    ChainUnderTest t;
    t.load_built_in();
    VORN_HOST_PARAM& chaos = *params_of(t)[0];
    // Vask Chaos is the first float in the built-in set; once the host sets it, last_value and its
    // structure generator read 0.4 along with the shape morph.
    chaos.float_param->setValueNotifyingHost(0.4f);
    EXPECT_FLOAT_EQ(t.chain->get_HOST_PARAM_shape_morph(), 0.4f);
    EXPECT_FLOAT_EQ(chaos.last_value.load(), 0.4f);
    EXPECT_FLOAT_EQ(structure_sg_of(t, chaos)->block->SG_GUI_POS_CURRENT_IN, 0.4f);
}

TEST(HostParams, RefreshAfterALoadSetsEveryParameterFromItsShapeGeneratorAndFlagsAFullReport)
{
    ChainUnderTest t;
    t.load_built_in();
    auto& params = params_of(t);
    // Three positions: a float at 0.25, a 128-item choice at its top, and a float given NaN.
    const float values[] = { 0.25f, 1.0f, NAN };
    for (size_t i = 0; i < std::size(values); ++i)
        structure_sg_of(t, *params[i])->block->SG_GUI_POS_CURRENT_IN = values[i];
    for (SG* sg : t.chain->structure)
        sg->block->value_changed = sg->block->morph_rebuilt = false;

    t.chain->HOST_PARAM_update_all_values_after_preset_Load();
    EXPECT_FLOAT_EQ(params[0]->parameter()->getValue(), 0.25f);
    // Position 1 on 128 items is index 127.
    EXPECT_EQ(params[1]->choice->getIndex(), 127);
    EXPECT_EQ(params[2]->parameter()->getValue(), 0.0f) << "NaN reads as 0";
    EXPECT_EQ(t.chain->master[static_cast<size_t>(params[0]->sg_index)]->block->SG_GUI_POS_CURRENT_IN, 0.25f);
    for (SG* sg : t.chain->structure)
        EXPECT_TRUE(sg->block->value_changed && sg->block->morph_rebuilt);
}
