/*
 * Checks the committed Kinds.xml against what KindsStructure builds from KindsList.txt and against
 * FX_Catalogue. The regenerated document must match the committed text exactly. Its FXCHAIN must
 * list one slot for each non-empty catalogue type, in ascending type order. Its structure must
 * hold an on generator and a dry/wet generator for each slot. The exact error messages that parse
 * gives for bad list lines are pinned as well.
 */
#include "KindsStructure.h"
#include "engine/FX_Catalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The path comes from the build definition ONDRIX_KINDS_DIR.
const juce::File kKindsDir(ONDRIX_KINDS_DIR);

// A failed parse shows as a test failure carrying the parser's message, and the slots filled so
// far are still returned.
std::vector<KindsStructure::Slot> listed_slots()
{
    std::vector<KindsStructure::Slot> slots;
    juce::String error;
    EXPECT_TRUE(KindsStructure::parse(kKindsDir.getChildFile("KindsList.txt").loadFileAsString(), slots, error))
        << error;
    return slots;
}

// Lists catalogue kinds in ascending type number and skips empty types; the slots of the
// definition must follow this order.
std::vector<int> catalogue_kinds()
{
    std::vector<int> kinds;
    for (int type = 0; type < FX_Catalogue::kTypeCount; ++type)
        if (!FX_Catalogue::is_empty_type(type))
            kinds.push_back(type);
    return kinds;
}
}   // namespace

TEST(KindsStructure, RegeneratingFromTheListAndTheCatalogueGivesTheCommittedDefinition)
{
    const juce::String committed = kKindsDir.getChildFile("Kinds.xml").loadFileAsString();
    // The comparison covers the whole text, so a difference in formatting alone fails; the second
    // argument is passed as the source name.
    EXPECT_EQ(KindsStructure::document(listed_slots(), "structures/KindsList.txt"), committed)
        << "regenerate with the build target ondrix_update_kinds";
}

TEST(KindsStructure, DefinitionHasOneSlotPerCatalogueKindInCatalogueOrder)
{
    const auto document = juce::parseXML(kKindsDir.getChildFile("Kinds.xml"));
    ASSERT_NE(document, nullptr);
    const auto* chain = document->getChildByName("ALL_FX")->getChildByName("FXC")->getChildByName("FXCHAIN");
    ASSERT_NE(chain, nullptr);
    std::vector<int> kinds;
    // Attribute A holds the slot count; slot n is element FX<n>, and its D attribute gives the
    // kind.
    for (int slot = 0; slot < chain->getIntAttribute("A"); ++slot)
        kinds.push_back(chain->getChildByName("FX" + juce::String(slot))->getIntAttribute("D"));
    EXPECT_EQ(kinds, catalogue_kinds());
}

TEST(KindsStructure, EverySlotHasAHostOnStartingOffAndAHostDryWetAtTheKindsSetting)
{
    const auto document = juce::parseXML(kKindsDir.getChildFile("Kinds.xml"));
    ASSERT_NE(document, nullptr);
    const auto* structure = document->getChildByName("ALL_FX")->getChildByName("SGC")->getChildByName("SGCHAIN")
                                ->getChildByName("Structure");
    const auto slots = listed_slots();
    // As counts the structure generators, two for each listed slot.
    ASSERT_EQ(structure->getIntAttribute("As"), 2 * (int) slots.size());
    for (int slot = 0; slot < (int) slots.size(); ++slot)
    {
        // Slot n owns SG<2n> as its on generator and SG<2n+1> as its dry/wet generator, with GI
        // 100 + n and 200 + n.
        const auto* on = structure->getChildByName("SG" + juce::String(2 * slot));
        const auto* dry_wet = structure->getChildByName("SG" + juce::String(2 * slot + 1));
        EXPECT_EQ(on->getIntAttribute("GI"), 100 + slot);
        EXPECT_EQ(on->getIntAttribute("PA"), 0);
        EXPECT_EQ(dry_wet->getIntAttribute("GI"), 200 + slot);
        const int kind = slots[(size_t) slot].kind;
        // The expected setting starts at the catalogue default of the kind's dry/wet parameter and
        // is replaced by a Dry/Wet knob value when the list gives one.
        float setting = FX_Catalogue::get_param_default(kind, FX_Catalogue::get_dry_wet_index(kind));
        for (const auto& knob : slots[(size_t) slot].knobs)
            if (knob.name == "Dry/Wet")
                setting = knob.value;
        // PA holds the setting scaled by 100000, so 0.5 is stored as 50000.
        EXPECT_NEAR(dry_wet->getIntAttribute("PA") / 100000.0f, setting, 1.0e-5f) << slot;
        // No glide or inertia: the Up, Down and Inertia inputs are absent, so 0.
        for (const char* key : { "PQ1", "PQ2", "PQ3", "PT1", "PT2", "PT3" })
            EXPECT_FALSE(on->hasAttribute(key) || dry_wet->hasAttribute(key)) << key;
    }
}

TEST(KindsStructure, ListRefusesWhatWouldHideOrBreakAKind)
{
    struct Case
    {
        const char* list;
        const char* error;
    };
    // The cases cover a repeated kind, numbers or text that name no kind, unknown knob names and
    // values outside 0 to 1; a comment line still counts toward the reported line number.
    const Case cases[] = {
        { "1\n1\n", "line 2: kind 1 is listed twice" },
        { "12\n", "line 1: \"12\" is not an effect kind" },
        { "88\n", "line 1: \"88\" is not an effect kind" },
        { "x1\n", "line 1: \"x1\" is not an effect kind" },
        { "6: Loudness=0.5\n", "line 1: \"Loudness\" is not a knob of Volume" },
        { "6: On=0\n", "line 1: \"On\" is not a knob of Volume" },
        { "6: Level=1.5\n", "line 1: \"Level=1.5\" needs a value from 0 to 1" },
        { "# comment\n6: Level=-1\n", "line 2: \"Level=-1\" needs a value from 0 to 1" },
    };
    for (const Case& c : cases)
    {
        std::vector<KindsStructure::Slot> slots;
        juce::String error;
        EXPECT_FALSE(KindsStructure::parse(c.list, slots, error)) << c.list;
        EXPECT_EQ(error, c.error) << c.list;
    }
}
