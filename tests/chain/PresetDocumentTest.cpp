/*
 * Tests the preset document of Engine_FX_Chain with the built-in structure loaded.
 * fill_XML_VORN_PRESET writes a Preset_Data element with one PR<n> child per preset slot, where n
 * is the slot plus one. Load_XML_VORN_PRESET reads those children back into the structure
 * generator holding that slot. LoadedBuiltInChain finds a generator by slot and finds its copy in
 * the master list, whose lock value decides what a partial load skips. The cases cover element
 * names, host height and name, clamping of positions, ignored names and lock_protects.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"
#include "support/TestNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
struct LoadedBuiltInChain
{
    // Each test object loads the built-in structure afresh, so changes never carry over between
    // cases.
    LoadedBuiltInChain() { t.load_built_in(); }

    Engine_FX_Chain& chain() { return *t.chain; }

    // The structure shape generator that preset slot `slot` is loaded into.
    SG& by_slot(int slot)
    {
        // Only generators connected to master count, and the first match in structure order wins;
        // without a match the failure is recorded and the first entry is returned so the test can
        // go on.
        for (SG* sg : t.chain->structure)
            if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_VPG[VORN_VPG_PRESET] == slot)
                return *sg;
        ADD_FAILURE() << "no shape generator with preset slot " << slot;
        return *t.chain->structure.front();
    }

    SG& master_copy_of(const SG& sg)
    {
        // Special master entries are skipped; the copy is matched on level, number and effect.
        for (SG* entry : t.chain->master)
            if (! entry->block->is_special && entry->block->ID_LV == sg.block->ID_LV
                && entry->block->ID_SG == sg.block->ID_SG && entry->block->ID_FX == sg.block->ID_FX)
                return *entry;
        ADD_FAILURE() << "no master copy";
        return *t.chain->master.front();
    }

    // Height and name pass through as given; the defaults 0 and false write neither GUIH nor LP.
    std::unique_ptr<juce::XmlElement> write(int height = 0, bool with_name = false)
    {
        auto root = std::make_unique<juce::XmlElement>("PRESET");
        t.chain->fill_XML_VORN_PRESET(root.get(), height, with_name);
        return root;
    }

    ChainUnderTest t;
};

// Slot 3 (element "PR4") is the running modulator with a morph stack.
constexpr int kShapeSlot = 3;
}   // namespace

TEST(PresetDocument, WriterEmitsOnePrElementPerPresetSlotInMasterOrder)
{
    LoadedBuiltInChain c;
    const auto root = c.write();
    const juce::XmlElement* data = root->getFirstChildElement();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getTagName(), "Preset_Data");
    // SHO 1 selects the short attribute keys such as PA and HS instead of the long ones.
    EXPECT_EQ(data->getStringAttribute("SHO"), "1");
    EXPECT_FALSE(data->hasAttribute("GUIH"));
    EXPECT_FALSE(data->hasAttribute("LP"));

    std::vector<juce::String> names;
    for (const auto* child : data->getChildIterator())
        names.push_back(child->getTagName());
    // The order follows the master list, not the slot number; each name is the slot plus one, so
    // slot 3 is PR4.
    const std::vector<juce::String> expected { "PR4",  "PR14", "PR25", "PR16", "PR17", "PR8",  "PR9",  "PR12",
                                               "PR30", "PR13", "PR29", "PR11", "PR15", "PR24", "PR28", "PR32" };
    EXPECT_EQ(names, expected);

    const juce::XmlElement* shaped = data->getChildByName("PR4");
    // HS 1 marks a generator with shapes, which are written under all_shapes; a knob has HS 0, a
    // PA position (50000 is 0.5) and no children.
    EXPECT_EQ(shaped->getStringAttribute("HS"), "1");
    EXPECT_NE(shaped->getChildByName("all_shapes"), nullptr);
    const juce::XmlElement* knob = data->getChildByName("PR11");
    EXPECT_EQ(knob->getStringAttribute("HS"), "0");
    EXPECT_EQ(knob->getStringAttribute("PA"), "50000");
    EXPECT_EQ(knob->getNumChildElements(), 0);
}

TEST(PresetDocument, HostStateCarriesHeightAndNameOnlyWhenAsked)
{
    LoadedBuiltInChain c;
    c.chain().current_preset_name = "Night Drive";
    const auto root = c.write(600, true);
    const juce::XmlElement* data = root->getFirstChildElement();
    EXPECT_EQ(data->getIntAttribute("GUIH"), 600);
    EXPECT_EQ(data->getStringAttribute("LP"), "Night Drive");
}

TEST(PresetDocument, PositionZeroWritesNoPaAndAMissingPaLoadsAsZero)
{
    LoadedBuiltInChain c;
    SG& knob = c.by_slot(kKnobSlot);
    // A zero position writes no PA; loading reads the missing PA as 0, after which
    // SG_GUI_POS_CURRENT_OUT reads 0.5.
    knob.block->SG_GUI_POS_CURRENT_IN = 0.0f;
    const auto root = c.write();
    EXPECT_FALSE(root->getFirstChildElement()->getChildByName("PR11")->hasAttribute("PA"));

    knob.block->SG_GUI_POS_CURRENT_IN = 0.7f;
    c.chain().Load_XML_VORN_PRESET(root->getFirstChildElement(), false);
    EXPECT_EQ(knob.block->SG_GUI_POS_CURRENT_IN, 0.0f);
    EXPECT_FLOAT_EQ(knob.block->SG_GUI_POS_CURRENT_OUT, 0.5f);
}

TEST(PresetDocument, RoundTripRestoresPositionsSettingsAndMorphStack)
{
    LoadedBuiltInChain c;
    SG& knob = c.by_slot(kKnobSlot);
    SG& shaped = c.by_slot(kShapeSlot);
    knob.block->SG_GUI_POS_CURRENT_IN = 0.123f;
    shaped.block->SG_GRID_X = 8;
    shaped.block->SG_SHAPE_MORPH_MODE = 2;
    // Copying the first shape makes the morph stack one entry longer; Update_Morph follows each
    // change to the stack.
    shaped.shapes.push_back(std::make_unique<VORN_SHAPE_Store>(*shaped.shapes.front()));
    shaped.Update_Morph();
    const size_t stack = shaped.shapes.size();
    const auto root = c.write();

    knob.block->SG_GUI_POS_CURRENT_IN = 0.9f;
    shaped.block->SG_GRID_X = 16;
    shaped.block->SG_SHAPE_MORPH_MODE = 1;
    shaped.shapes.resize(1);
    shaped.Update_Morph();

    // A full load restores the position, the grid, the morph mode and the length of the stack.
    c.chain().Load_XML_VORN_PRESET(root->getFirstChildElement(), false);
    EXPECT_FLOAT_EQ(knob.block->SG_GUI_POS_CURRENT_IN, 0.123f);
    EXPECT_EQ(shaped.block->SG_GRID_X, 8);
    EXPECT_EQ(shaped.block->SG_SHAPE_MORPH_MODE, 2);
    EXPECT_EQ(shaped.shapes.size(), stack);
}

TEST(PresetDocument, ElementsWithoutAPositiveSlotNumberAreIgnored)
{
    LoadedBuiltInChain c;
    SG& knob = c.by_slot(kKnobSlot);
    const float before = knob.block->SG_GUI_POS_CURRENT_IN;
    // PR0 and negative, non-numeric or oversized numbers name no slot; the nested PR11 shows that
    // only direct children of Preset_Data are read.
    for (const char* name : { "PR0", "Preset_Data", "PRX", "PR-25", "PR99999999999999999999", "X" })
    {
        juce::XmlElement data("Preset_Data");
        data.setAttribute("SHO", 1);
        auto* child = data.createNewChildElement(name);
        child->setAttribute("PA", 10000);
        child->setAttribute("HS", 0);
        child->createNewChildElement("PR11")->setAttribute("PA", 20000);   // nested: never read
        c.chain().Load_XML_VORN_PRESET(&data, false);
        EXPECT_EQ(knob.block->SG_GUI_POS_CURRENT_IN, before) << name;
    }
}

TEST(PresetDocument, PendingHeightAndNameNeedAPositiveHeightAndThreeCharacters)
{
    struct Case
    {
        const char* height;   // null: no "GUIH"
        const char* name;
        bool stored;
        int pixels;
    };
    // Height and name are stored only for a height above 0 and a name of at least three
    // characters; heights are then raised to at least 200 and capped at 16384.
    const Case cases[] = {
        { "600", "ABC", true, 600 },
        { "600", "AB", false, 0 },
        { "0", "ABC", false, 0 },
        { nullptr, "ABC", false, 0 },
        { "-5", "ABC", false, 0 },
        { "50", "ABC", true, 200 },              // below the editor's minimum height
        { "2147483648000", "ABC", true, 16384 }, // beyond int: saturates, then capped
    };
    for (const Case& k : cases)
    {
        LoadedBuiltInChain c;
        juce::XmlElement data("Preset_Data");
        if (k.height != nullptr)
            data.setAttribute("GUIH", k.height);
        data.setAttribute("LP", k.name);
        c.chain().Load_XML_VORN_PRESET(&data, false);
        EXPECT_EQ(c.chain().pending_editor_height, k.stored) << k.height << " " << k.name;
        if (k.stored)
        {
            EXPECT_EQ(c.chain().pending_editor_height_px, k.pixels) << k.height;
            EXPECT_EQ(c.chain().pending_preset_name, k.name);
        }
    }
}

TEST(PresetDocument, LockValueProtectsInItsModes)
{
    // Per lock value, which of modes 0, 1, 2 it protects.
    const bool table[7][3] = {
        { true, false, false }, { false, true, false }, { false, false, true }, { true, true, false },
        { true, false, true },  { false, true, true },  { true, true, true },
    };
    for (int lock = 0; lock < 7; ++lock)
        for (int mode = 0; mode < 3; ++mode)
            EXPECT_EQ(Engine_FX_Chain::lock_protects(lock, mode), table[lock][mode]) << lock << "/" << mode;
    for (int lock : { -1, 7, std::numeric_limits<int>::max() })
        for (int mode : { -1, 0, 1, 2, 3 })
            EXPECT_FALSE(Engine_FX_Chain::lock_protects(lock, mode)) << lock << "/" << mode;
    EXPECT_FALSE(Engine_FX_Chain::lock_protects(6, -1));
}

TEST(PresetDocument, PartialLoadSkipsLockedShapeGeneratorsFullLoadAppliesThem)
{
    struct Case
    {
        bool partial;
        int mode;
        bool applied;
    };
    // Lock 5 protects modes 1 and 2, and it is read from the master copy; a partial load in mode 1
    // skips the element and keeps 0.5, while mode 0, mode -1 or a full load applies PA 25000 as
    // 0.25.
    const Case cases[] = { { true, 1, false }, { true, 0, true }, { true, -1, true }, { false, 1, true } };
    for (const Case& k : cases)
    {
        LoadedBuiltInChain c;
        SG& knob = c.by_slot(kKnobSlot);
        c.master_copy_of(knob).block->SG_VPG[VORN_VPG_LOCK] = 5;
        c.chain().editor_load_mode = k.mode;

        juce::XmlElement data("Preset_Data");
        data.setAttribute("SHO", 1);
        auto* child = data.createNewChildElement("PR11");
        child->setAttribute("PA", 25000);
        child->setAttribute("HS", 0);
        c.chain().Load_XML_VORN_PRESET(&data, k.partial);
        EXPECT_FLOAT_EQ(knob.block->SG_GUI_POS_CURRENT_IN, k.applied ? 0.25f : 0.5f)
            << k.partial << " mode " << k.mode;
    }
}

TEST(PresetDocument, OnlyTheFirstShapeGeneratorWithASlotReceivesTheElement)
{
    LoadedBuiltInChain c;
    std::vector<SG*> knobs;
    for (SG* sg : c.chain().structure)
        if (sg->block->SG_IS_CONNECTED_TO_MASTER && sg->block->SG_MODE == 0)
            knobs.push_back(sg);
    ASSERT_GE(knobs.size(), 2u);
    // Two generators with SG_MODE 0 share slot 40 (element PR41); only the first in structure
    // order takes PA 10000 as 0.1.
    constexpr int kSharedSlot = 40;
    for (SG* sg : { knobs[0], knobs[1] })
    {
        sg->block->SG_VPG[VORN_VPG_PRESET] = kSharedSlot;
        sg->block->SG_GUI_POS_CURRENT_IN = 0.75f;
    }

    juce::XmlElement data("Preset_Data");
    data.setAttribute("SHO", 1);
    auto* child = data.createNewChildElement("PR41");
    child->setAttribute("PA", 10000);
    child->setAttribute("HS", 0);
    c.chain().Load_XML_VORN_PRESET(&data, false);
    EXPECT_FLOAT_EQ(knobs[0]->block->SG_GUI_POS_CURRENT_IN, 0.1f);
    EXPECT_FLOAT_EQ(knobs[1]->block->SG_GUI_POS_CURRENT_IN, 0.75f);
}

TEST(PresetDocument, PositionsOfEitherFormAreClampedSoMinusOneReadsAsZero)
{
    struct Case
    {
        bool short_keys;
        const char* stored;
        float expected;
    };
    // A short-form PA is divided by 100000 and a long-form value is read as given; both are then
    // clamped to 0 to 1, with -1 and values that are not numbers reading as 0.
    const Case cases[] = {
        { true, "-1", 0.0f },      { true, "250000", 1.0f }, { true, "-40000", 0.0f },
        { true, "99999999999999999999", 1.0f }, { true, "abc", 0.0f }, { true, "25000", 0.25f },
        { false, "-1", 0.0f },     { false, "1.5", 1.0f },   { false, "-0.4", 0.0f },
        { false, "nan", 0.0f },    { false, "0.25", 0.25f },
    };
    for (const Case& k : cases)
    {
        LoadedBuiltInChain c;
        juce::XmlElement data("Preset_Data");
        if (k.short_keys)
            data.setAttribute("SHO", 1);
        auto* child = data.createNewChildElement("PR11");
        child->setAttribute(k.short_keys ? "PA" : "SG_GUI_POS_CURRENT_IN", k.stored);
        child->setAttribute(k.short_keys ? "HS" : "has_shape", 0);
        c.chain().Load_XML_VORN_PRESET(&data, false);
        EXPECT_EQ(c.by_slot(kKnobSlot).block->SG_GUI_POS_CURRENT_IN, k.expected)
            << (k.short_keys ? "short " : "long ") << k.stored;
    }
}
