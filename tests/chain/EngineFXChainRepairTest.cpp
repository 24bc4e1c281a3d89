/*
 * Tests how Engine_FX_Chain repairs a structure of shape generators when it is loaded, and how it
 * renumbers one when a generator is deleted. Each case builds a StructureDocument by hand, loads
 * it through ChainUnderTest, and reads the result back as (level, number) pairs in stored order,
 * or as single blocks found by level and number. level_fed_by_two gives the deletion tests a
 * common level of three generators. Those tests then call delete_P___and_reorder_level on the
 * loaded chain and check the inputs, the parents and the edited identity.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/Engine_FX.h"
#include "shapes/SG.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using Identity = std::pair<int, int>;   // level, number

// Lists (ID_LV, ID_SG) of each structure entry in the chain's own order, so comparing against a
// vector also checks the ordering.
std::vector<Identity> structure_identities(const Engine_FX_Chain& chain)
{
    std::vector<Identity> result;
    for (const SG* sg : chain.structure)
        result.emplace_back(sg->block->ID_LV, sg->block->ID_SG);
    return result;
}

// Returns the block of the parameter generator that find_param_sg finds for effect fx and
// parameter number; the tests only ask for parameters that exist.
const SG_PARAM_BLOCK& param(const Engine_FX_Chain& chain, int fx, int number)
{
    return *chain.find_param_sg(fx, number)->block;
}

// Passes 0 as the first and third lookup arguments, so that only the level and the number vary
// between the tests.
const SG_PARAM_BLOCK& sg_at(const Engine_FX_Chain& chain, int lv, int number)
{
    return *chain.find_structure_sg(0, lv, 0, number)->block;
}

// Level 0: number 0 (the slot's parameter hangs on it) fed by 2 at its In
// input and by 1 at its Up input.
StructureDocument level_fed_by_two()
{
    StructureDocument doc;
    doc.slot(6);
    // A parameter's last two arguments give the level and number of the generator it hangs on, as
    // later tests show through CONNECTED_TO_PARENT_LV and _SG.
    doc.param(0, 0, 0, 0);
    juce::XmlElement& target = doc.sg(0, 0);
    StructureDocument::feed(target, SG_INPUT_IN, 2);
    StructureDocument::feed(target, SG_INPUT_UP, 1);
    doc.sg(0, 1);
    doc.sg(0, 2);
    return doc;
}
}   // namespace

TEST(ChainRepair, RelationIsParentThenSameLevelInputThenNone)
{
    SG a, b;
    a.block->ID_LV = 3;
    a.block->ID_SG = 1;
    b.block->ID_LV = 3;
    b.block->ID_SG = 0;
    // The slot starts at 7, so the first check shows that the call writes -1 when there is no
    // relation.
    int slot = 7;
    EXPECT_EQ(Engine_FX_Chain::are_they_parent_and_child(&a, &b, &slot), 0);
    EXPECT_EQ(slot, -1);

    // Here b's Rate input names number 1, which is a's number on the same level, so the result is
    // 2 and the slot reports which input it is.
    b.block->SGC_P[SG_INPUT_RATE] = 1;
    EXPECT_EQ(Engine_FX_Chain::are_they_parent_and_child(&a, &b, &slot), 2);
    EXPECT_EQ(slot, SG_INPUT_RATE);

    // With b's parent set to a as well, the parent link wins and gives 1, although the Rate input
    // still points at a.
    b.block->CONNECTED_TO_PARENT_LV = 3;
    b.block->CONNECTED_TO_PARENT_SG = 1;
    EXPECT_EQ(Engine_FX_Chain::are_they_parent_and_child(&a, &b, &slot), 1);

    // The parent is cleared and b moves to level 4 while its Rate input stays set, and the result
    // is 0; a null slot pointer is also accepted.
    b.block->CONNECTED_TO_PARENT_SG = -1;
    b.block->ID_LV = 4;
    EXPECT_EQ(Engine_FX_Chain::are_they_parent_and_child(&a, &b, nullptr), 0) << "inputs stay on one level";
}

TEST(ChainRepair, OrphansAreDroppedInCascade)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.sg(0, 0);
    StructureDocument::parent(doc.sg(1, 0), 2, 0);   // nobody's parent: dropped first
    doc.sg(2, 0);                                      // its parent: dropped next
    // Loading runs the repair: each pass drops generators that nothing hangs on, until only (0, 0)
    // remains, which the parameter holds.
    ChainUnderTest t;
    t.load(doc);
    EXPECT_EQ(structure_identities(*t.chain), (std::vector<Identity> { { 0, 0 } }));
}

TEST(ChainRepair, StructureComesOutOrderedByLevelThenNumber)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 1, 0);
    doc.param(0, 1, 0, 0);
    // (1, 1) stays only because (1, 0) takes it as its Morph input; the elements are added out of
    // order so that the sort shows.
    StructureDocument::feed(doc.sg(1, 0), SG_INPUT_MORPH, 1);
    doc.sg(1, 1);
    doc.sg(0, 0);
    ChainUnderTest t;
    t.load(doc);
    EXPECT_EQ(structure_identities(*t.chain), (std::vector<Identity> { { 0, 0 }, { 1, 0 }, { 1, 1 } }));
}

TEST(ChainRepair, NumbersOfALevelCloseUpWithEveryReferenceRewritten)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.param(0, 1, 0, 2);
    // Per the assertions, GC loads as CONNECTED_TO_CHILD_GUI_FOLLOW_SG and goes through the same
    // renumbering as the other references.
    juce::XmlElement& follower = doc.param(0, 2, 1, 0);
    follower.setAttribute("GD", 0);
    follower.setAttribute("GC", 5);
    StructureDocument::feed(doc.sg(0, 0), SG_INPUT_INERTIA, 5);
    doc.sg(0, 2);
    doc.sg(0, 5);
    juce::XmlElement& upper = doc.sg(1, 0);
    StructureDocument::parent(upper, 0, 5);
    upper.setAttribute("GD", 0);
    upper.setAttribute("GC", 2);
    ChainUnderTest t;
    t.load(doc);
    const Engine_FX_Chain& c = *t.chain;

    // Level 0 held 0, 2 and 5, which close up to 0, 1 and 2; the checks below trace that map
    // through the Inertia input (5 to 2), the parent of (1, 0) (5 to 2), its follow (2 to 1), the
    // parent of parameter 1 (2 to 1) and the follow of parameter 2 (5 to 2).
    EXPECT_EQ(structure_identities(c), (std::vector<Identity> { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 } }));
    EXPECT_EQ(sg_at(c, 0, 0).SGC_P[SG_INPUT_INERTIA], 2);
    EXPECT_EQ(sg_at(c, 1, 0).CONNECTED_TO_PARENT_SG, 2);
    EXPECT_EQ(sg_at(c, 1, 0).CONNECTED_TO_CHILD_GUI_FOLLOW_SG, 1);
    EXPECT_EQ(param(c, 0, 1).CONNECTED_TO_PARENT_SG, 1);
    EXPECT_EQ(param(c, 0, 2).CONNECTED_TO_CHILD_GUI_FOLLOW_SG, 2);
}

TEST(ChainRepair, AnUnconnectedFeederShowsWhatItsInputNeeds)
{
    struct Case
    {
        int input;
        int shows_as;
    };
    // Retrig, Resync and Trig expect 2, Mixer expects 1, and Rate and In expect 0.
    const Case cases[] = {
        { SG_INPUT_RETRIG, 2 }, { SG_INPUT_RESYNC, 2 }, { SG_INPUT_TRIG, 2 },
        { SG_INPUT_MIXER, 1 },  { SG_INPUT_RATE, 0 },   { SG_INPUT_IN, 0 },
    };
    for (const Case& k : cases)
    {
        StructureDocument doc;
        doc.slot(6);
        doc.param(0, 0, 0, 0);
        StructureDocument::feed(doc.sg(0, 0), k.input, 1);
        // The feeder gets PN 6; what it shows as depends only on which input of (0, 0) it feeds.
        doc.sg(0, 1).setAttribute("PN", 6);
        ChainUnderTest t;
        t.load(doc);
        EXPECT_EQ(sg_at(*t.chain, 0, 1).SG_GUI_SHOWS_AS, k.shows_as) << "input " << k.input;
    }
}

TEST(ChainRepair, DeletingAMiddleShapeGeneratorRenumbersTheRestOfItsLevel)
{
    StructureDocument doc = level_fed_by_two();
    ChainUnderTest t;
    t.load(doc);
    Engine_FX_Chain& c = *t.chain;
    ASSERT_EQ(c.structure.size(), 3u);

    // With structure.front() at (0, 0), the call removes number 1 of level 0.
    c.delete_P___and_reorder_level(1, c.structure.front());
    EXPECT_EQ(structure_identities(c), (std::vector<Identity> { { 0, 0 }, { 0, 1 } }));
    // The In input pointed at 2, which moves down to 1; the Up input pointed at the deleted
    // generator and becomes -1.
    EXPECT_EQ(sg_at(c, 0, 0).SGC_P[SG_INPUT_IN], 1);
    EXPECT_EQ(sg_at(c, 0, 0).SGC_P[SG_INPUT_UP], -1);

    // A later rebuild keeps the same two generators, so the repair accepts the result of the
    // deletion unchanged.
    c.Rebuild_FX_and_send_to_GUI();
    EXPECT_EQ(structure_identities(c), (std::vector<Identity> { { 0, 0 }, { 0, 1 } }));
}

TEST(ChainRepair, TheEditedIdentityFollowsItsGeneratorThroughTheRenumbering)
{
    struct Case
    {
        int edited_lv;
        int edited_sg;
        int expected;
    };
    // Level 0 holds 0 (fed by 1 and 2), 1 and 2; number 1 is deleted.
    const Case cases[] = { { 0, 2, 1 }, { 0, 0, 0 }, { 0, 1, -1 }, { 1, 2, 2 } };
    for (const Case& k : cases)
    {
        StructureDocument doc = level_fed_by_two();
        ChainUnderTest t;
        t.load(doc);
        Engine_FX_Chain& c = *t.chain;
        c.edited_rk = 0;
        c.edited_lv = k.edited_lv;
        c.edited_sg = k.edited_sg;
        // Numbers above the deleted one drop by one, the deleted number becomes -1, and an
        // identity on level 1 is left alone.
        c.delete_P___and_reorder_level(1, c.structure.front());
        EXPECT_EQ(c.edited_lv, k.edited_lv);
        EXPECT_EQ(c.edited_sg, k.expected) << "level " << k.edited_lv << " number " << k.edited_sg;
    }
}

TEST(ChainRepair, DeletingOnALevelRenumbersOnlyParametersHangingOnThatLevel)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.param(0, 1, 0, 2);
    doc.param(0, 2, 1, 2);
    doc.param(0, 3, 1, 0);
    doc.sg(0, 0);
    doc.sg(0, 1);
    doc.sg(0, 2);
    doc.sg(1, 0);
    doc.sg(1, 1);
    doc.sg(1, 2);
    ChainUnderTest t;
    t.load(doc);
    Engine_FX_Chain& c = *t.chain;
    // On each level number 1 had no child and was dropped; 2 became 1.
    ASSERT_EQ(param(c, 0, 1).CONNECTED_TO_PARENT_SG, 1);
    ASSERT_EQ(param(c, 0, 2).CONNECTED_TO_PARENT_SG, 1);

    // Deleting number 0 of level 0 clears the parameter that hung on it and moves the one on (0,
    // 1) to 0; parameter 2 hangs on level 1 and keeps its number.
    c.delete_P___and_reorder_level(0, c.structure.front());
    EXPECT_EQ(param(c, 0, 0).CONNECTED_TO_PARENT_SG, -1);
    EXPECT_EQ(param(c, 0, 1).CONNECTED_TO_PARENT_SG, 0);
    EXPECT_EQ(param(c, 0, 2).CONNECTED_TO_PARENT_SG, 1) << "parent on level 1 keeps its number";
}

TEST(ChainRepair, AnEmptiedLevelClosesWithTheLevelTable)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.param(0, 1, 2, 0);
    doc.sg(0, 0);
    doc.sg(2, 0);
    // EN<n> and EC<n> hold the name and colour of level n; level 1 has no generator, so its
    // entries go and those of level 2 move down to index 1.
    doc.pgui().setAttribute("EN0", "zero");
    doc.pgui().setAttribute("EN1", "one");
    doc.pgui().setAttribute("EN2", "two");
    doc.pgui().setAttribute("EC2", 9);
    ChainUnderTest t;
    t.load(doc);
    const Engine_FX_Chain& c = *t.chain;
    EXPECT_EQ(structure_identities(c), (std::vector<Identity> { { 0, 0 }, { 1, 0 } }));
    EXPECT_EQ(param(c, 0, 1).CONNECTED_TO_PARENT_LV, 1);
    EXPECT_STREQ(c.level_name[0], "zero");
    EXPECT_STREQ(c.level_name[1], "two");
    EXPECT_EQ(c.level_colour[1], 9);
    // The last entry, freed by the shift, reads as an empty string.
    EXPECT_STREQ(c.level_name[2], "");
}

TEST(ChainRepair, CyclesOfInputsAndParentsEndTheWalks)
{
    StructureDocument doc;
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    juce::XmlElement& a = doc.sg(0, 0);
    juce::XmlElement& b = doc.sg(0, 1);
    StructureDocument::feed(a, SG_INPUT_MORPH, 1);
    StructureDocument::feed(b, SG_INPUT_MORPH, 0);
    // The two level-1 generators name each other as parent, so each one has a child and neither is
    // dropped as an orphan.
    StructureDocument::parent(doc.sg(1, 0), 1, 1);
    StructureDocument::parent(doc.sg(1, 1), 1, 0);
    ChainUnderTest t;
    t.load(doc);
    const Engine_FX_Chain& c = *t.chain;
    // All four survive and the load returns, so the walks over inputs and parents stop when they
    // meet a cycle.
    EXPECT_EQ(c.structure.size(), 4u);
    const SG* first = c.find_structure_sg(0, 0, 0, 0);
    ASSERT_NE(first, nullptr);
    // bottom_children holds what the walk from (0, 0) reached; the parameter's block carries level
    // -1.
    const auto& bottom = first->bottom_children;
    EXPECT_TRUE(std::any_of(bottom.begin(), bottom.end(), [](const SG* sg) { return sg->block->ID_LV == -1; }))
        << "the walk still reaches the parameter";
}
