/*
 * Tests loading a structure document and the built-in definition. The checks cover which slots,
 * shape generators, level-table entries and panel settings a chain keeps, the order of its master
 * list, and the record numbers a rebuild queues. StructureDocument builds the XML. with_anchor
 * gives a minimal valid chain, which the small tests then edit. Two tests serialise the document,
 * change the XML directly or replace it, and load the bytes through
 * Load_Vorn_FX_and_send_to_GUI_from_Block to probe tag matching and foreign documents.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/COMMAND_POST.h"
#include "engine/Engine_FX.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace
{
using Identity = std::pair<int, int>;   // level, number

// Lists (ID_LV, ID_SG) in master order, so one EXPECT_EQ checks the whole order and shows where it
// differs.
std::vector<Identity> master_identities(const Engine_FX_Chain& chain)
{
    std::vector<Identity> result;
    for (const SG* entry : chain.master)
        result.emplace_back(entry->block->ID_LV, entry->block->ID_SG);
    return result;
}

// One slot of type 6 whose first parameter hangs on 0/0, so that 0/0 stays.
StructureDocument with_anchor()
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.sg(0, 0);
    return doc;
}
}   // namespace

TEST(ChainLoading, BuiltInDefinitionGivesItsSlotsStructureLevelsAndPanelSettings)
{
    ChainUnderTest t;
    t.load_built_in();
    const Engine_FX_Chain& c = *t.chain;

    // Slot i must have types[i] as its engine type and i as its index.
    const int types[] = { 11, 8, 76, 69, 1, 61, 6 };
    ASSERT_EQ(c.children.size(), std::size(types));
    for (size_t i = 0; i < c.children.size(); ++i)
    {
        EXPECT_EQ(c.children[i]->get_FX()->get_type(), types[i]) << "slot " << i;
        EXPECT_EQ(c.children[i]->get_index(), static_cast<int>(i));
    }

    // 42 structure entries, from level 0 at the front to level 28 at the back.
    ASSERT_EQ(c.structure.size(), 42u);
    EXPECT_EQ(c.structure.front()->block->ID_LV, 0);
    EXPECT_EQ(c.structure.back()->block->ID_LV, 28);
    EXPECT_EQ(c.level_colour[0], 12);
    EXPECT_STREQ(c.level_name[0], "Level:Volume");
    EXPECT_STREQ(c.level_name[28], "WET ONLY");
    // Levels 29 and above are empty in the definition, so they keep the defaults: width 13, colour
    // 21, shown, no name. ASSERT stops at the first bad level.
    for (int k = 29; k < Engine_FX_Chain::kLevels; ++k)
    {
        ASSERT_EQ(c.level_width[k], 13.0f) << k;
        ASSERT_EQ(c.level_colour[k], 21) << k;
        ASSERT_TRUE(c.level_shown[k]) << k;
        ASSERT_STREQ(c.level_name[k], "") << k;
    }

    EXPECT_EQ(c.show_mode, 2);
    EXPECT_FLOAT_EQ(c.window_proportion, 2.7253f);
    EXPECT_FLOAT_EQ(c.screen_divider, 0.84316f);
    EXPECT_TRUE(c.lock_wh);
    EXPECT_EQ(c.opengl_edited, 18);
    EXPECT_STREQ(c.preset_owner, "ZOLT Ondrix");
    EXPECT_NE(c.node_list, nullptr);
}

TEST(ChainLoading, BuiltInMasterListIsDecorThenShapeDisplaysKnobsAndButtonsThenFront)
{
    ChainUnderTest t;
    t.load_built_in();
    const std::vector<Identity> expected = {
        { 0, 0 },                                                            // BACK
        { 0, 0 },                                                            // PLAQUE 1
        { 0, 0 },                                                            // PLAQUE 2
        { 25, 0 }, { 26, 0 },                                                // shape displays
        { 6, 0 }, { 9, 0 }, { 10, 1 }, { 12, 0 }, { 15, 0 }, { 16, 0 }, { 21, 0 }, { 27, 0 },   // knobs
        { 3, 0 }, { 13, 0 },                                                 // knobs shown as 1
        { 1, 0 }, { 4, 0 }, { 23, 0 }, { 28, 0 },                            // buttons
        { 0, 0 },                                                            // FRONT
    };
    // The master list is expected as three decoration entries, the two shape displays, the knobs,
    // the knobs shown as 1, the buttons and then the front.
    EXPECT_EQ(master_identities(*t.chain), expected);
    EXPECT_EQ(t.chain->master[0]->block->SG_GUI_SHOWS_AS, 7);
    EXPECT_EQ(t.chain->master[1]->block->SG_GUI_SHOWS_AS, 9);
    EXPECT_EQ(t.chain->master[2]->block->SG_GUI_SHOWS_AS, 10);
    EXPECT_EQ(t.chain->master.back()->block->SG_GUI_SHOWS_AS, 8);
    // Each master entry is either special or a master knob.
    for (const SG* entry : t.chain->master)
        EXPECT_TRUE(entry->block->is_special || entry->block->SG_IS_MASTER);
}

TEST(ChainLoading, RebuildPostsSettingsDisplayRecordsValueTextsThenOwner)
{
    ChainUnderTest t;
    t.load_built_in();
    const std::vector<int> numbers = t.drain_numbers();
    ASSERT_GE(numbers.size(), 3u);
    // The queue must start with 505 and 510 and end with 523.
    EXPECT_EQ(numbers[0], 505);
    EXPECT_EQ(numbers[1], 510);
    EXPECT_EQ(numbers.back(), 523);
    // One value text per front-panel label beginning with "*": Math, Vask
    // Center Note, Scale Snap and LFO Rate.
    const std::vector<int> texts(numbers.begin() + 2, numbers.end() - 1);
    EXPECT_EQ(texts, std::vector<int>(4, 512));
}

TEST(ChainLoading, ShowModeIsTwoWhateverTheDocumentSays)
{
    StructureDocument doc = with_anchor();
    // The document asks for show mode 0, yet the loaded chain must report 2.
    doc.pgui().setAttribute("F", 0);
    ChainUnderTest t;
    t.load(doc);
    EXPECT_EQ(t.chain->show_mode, 2);
}

TEST(ChainLoading, LevelEntriesAboveTheHighestLevelKeepTheirDefaults)
{
    // The anchor chain's highest level is 0, so EN1 and EC1 are ignored and level 1 keeps an empty
    // name and colour 21.
    StructureDocument doc = with_anchor();
    doc.pgui().setAttribute("EN0", "Zero");
    doc.pgui().setAttribute("EC0", 4);
    doc.pgui().setAttribute("EP0", 650000);
    doc.pgui().setAttribute("EN1", "Above");
    doc.pgui().setAttribute("EC1", 5);
    ChainUnderTest t;
    t.load(doc);
    const Engine_FX_Chain& c = *t.chain;
    EXPECT_STREQ(c.level_name[0], "Zero");
    EXPECT_EQ(c.level_colour[0], 4);
    // An EP0 of 650000 must come back as a width of 6.5, that is, divided by 100000.
    EXPECT_FLOAT_EQ(c.level_width[0], 6.5f);
    EXPECT_STREQ(c.level_name[1], "");
    EXPECT_EQ(c.level_colour[1], 21);
}

TEST(ChainLoading, TagsMatchWithoutRegardToCaseButAttributeNamesExactly)
{
    StructureDocument doc = with_anchor();
    // A slot tagged "fx1" must still load as the second child, of type 1, so tag names match
    // without regard to case.
    doc.slot(1).setTagName("fx1");
    ChainUnderTest t;
    t.load(doc);
    ASSERT_EQ(t.chain->children.size(), 2u);
    EXPECT_EQ(t.chain->children[1]->get_FX()->get_type(), 1);

    juce::MemoryBlock block = doc.block();
    // Round-trips through the AudioProcessor binary XML form so the FXCHAIN attributes can be
    // edited directly.
    auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    juce::XmlElement* chain = xml->getChildByName("ALL_FX")->getChildByName("FXC")->getChildByName("FXCHAIN");
    chain->removeAttribute("A");
    // Renaming attribute "A" to "a" must leave no slots, so attribute names match exactly.
    chain->setAttribute("a", 2);
    juce::MemoryBlock lower;
    juce::AudioProcessor::copyXmlToBinary(*xml, lower);
    ChainUnderTest u;
    u.chain->Load_Vorn_FX_and_send_to_GUI_from_Block(lower, &u.knobs);
    EXPECT_TRUE(u.chain->children.empty());
}

TEST(ChainLoading, DocumentOtherThanAStructureLeavesAnEmptyPanel)
{
    juce::XmlElement other("PRESET");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(other, block);
    ChainUnderTest t;
    t.chain->Load_Vorn_FX_and_send_to_GUI_from_Block(block, &t.knobs);
    EXPECT_TRUE(t.chain->children.empty());
    EXPECT_TRUE(t.chain->structure.empty());
    // With nothing loaded the show mode is 0, so only 505 and 523 are queued, as the message
    // states.
    EXPECT_EQ(t.drain_numbers(), (std::vector<int> { 505, 523 })) << "show mode 0: no display records";
}

TEST(ChainLoading, ShapeGeneratorsOutsideTheLevelTableAreNotLoaded)
{
    StructureDocument doc = with_anchor();
    // Levels -1 and kLevels both lie outside the level table, so only the anchor's shape generator
    // is kept.
    doc.sg(-1, 0);
    doc.sg(Engine_FX_Chain::kLevels, 0);
    ChainUnderTest t;
    t.load(doc);
    EXPECT_EQ(t.chain->structure.size(), 1u);
}

TEST(ChainLoading, OwnerNameIsCutAtACharacterBoundary)
{
    StructureDocument doc = with_anchor();
    juce::String owner;
    for (int i = 0; i < 70; ++i)
        owner += juce::String::fromUTF8("\xc3\xa9");   // two bytes each
    doc.pgui().setAttribute("H", owner);
    ChainUnderTest t;
    t.load(doc);
    // 126 bytes is 63 whole characters; a cut at 127 would split one, so the cut falls on a
    // character boundary and the result stays valid UTF-8.
    EXPECT_EQ(std::strlen(t.chain->preset_owner), 126u);
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(t.chain->preset_owner, 128));
}
