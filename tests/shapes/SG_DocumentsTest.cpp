/*
 * Checks how a generator reads and writes its XML forms. The full form, load_XML_this, sets the
 * whole parameter block from one element in either the short or the long key set, and replaces the
 * shape stack only when an ALL_SHAPES child is present. The preset form, fill_XML_this_PRESET with
 * load_XML_this_PRESET, carries the knob positions, and carries the grid, the modes and an
 * all_shapes child only when the shape is included. Values read from outside are clamped,
 * saturated or replaced by defaults, as the key table lists case by case.
 */
#include "shapes/SG.h"

#include "shapes/ShapeTestHelpers.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <limits>

using shape_test::set_flat_stack;

namespace
{

// A generator read from one element in the given key set.
std::unique_ptr<SG> read_full(const char* xml, bool short_keys)
{
    // A null text gives a null element, so the loader takes its missing-element path.
    auto sg = std::make_unique<SG>();
    const auto element = xml != nullptr ? juce::parseXML(juce::String(xml)) : nullptr;
    sg->load_XML_this(element.get(), short_keys);
    return sg;
}

}   // namespace

// A missing element resets the block to the document defaults, which differ from the construction
// values, mode 0 instead of 1 and follow-out values of 0 instead of 0.81 and 0.5, while the two
// shapes set before stay.
TEST(SGFullForm, MissingElementGivesTheDocumentDefaultsAndKeepsTheShapes)
{
    SG sg;
    set_flat_stack(sg, {0.2f, 0.4f});
    sg.load_XML_this(nullptr, true);
    const SG_PARAM_BLOCK& b = *sg.block;
    EXPECT_EQ(b.SG_MODE, 0);
    EXPECT_TRUE(b.SG_STICK_SECOND_LFO_TO_HOST);
    EXPECT_EQ(b.SG_GUI_SHOWS_AS_FORCED, -1);
    EXPECT_EQ(b.SG_GUI_W, 0.1f);
    EXPECT_EQ(b.SG_MASTER_GUI_X, -1.0f);
    EXPECT_EQ(b.SG_MASTER_FINAL_UNIT_HSIZE, 0.25f);
    EXPECT_EQ(b.SG_SYNC_BAR_IN_SECOND, 4.0);
    for (int i = 0; i < SG_INPUT_COUNT; ++i)
    {
        EXPECT_EQ(b.SGC_P[i], -1);
        EXPECT_EQ(b.SGC_GUI_FOLLOW_OUT[i], 0.0f);
    }
    EXPECT_EQ(b.FFX_PARAM[52], 1.0f);
    EXPECT_EQ(b.FFX_PARAM[53], 0.341f);
    EXPECT_EQ(sg.shapes.size(), 2u);
}

TEST(SGFullForm, KeyEncodingTable)
{
    struct Case
    {
        const char* xml;
        bool short_keys;
        std::function<bool(const SG_PARAM_BLOCK&)> holds;
        const char* what;
    };
    // Short-key floats are whole numbers over 100000, so '50000' is 0.5 and '0.5' reads as the
    // integer 0; -1 and NaN give the default width 0.1. Long-form colours keep the low 32 bits:
    // 8589934593 is 2^33 + 1, leaving 1. Integers read like atoi, so ' -7x' is -7 and 'abc' 0, and
    // out-of-range ones saturate at the int32 limits.
    const Case cases[] = {
        {"<G MC='50000'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.5f; }, "short float"},
        {"<G MC='-1'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.1f; }, "-1 is the default"},
        {"<G SG_GUI_W='0.5'/>", false, [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.5f; }, "long float"},
        {"<G MC='0.5'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.0f; }, "short floats are integers"},
        {"<G PG='2.5'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_SYNC_BAR_IN_SECOND == 2.5; }, "unscaled"},
        {"<G H3='4294901760'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_COLOR_[3] == 0xFFFF0000u; },
         "colour"},
        {"<G SG_COLOR_3='8589934593.7'/>", false, [](const SG_PARAM_BLOCK& b) { return b.SG_COLOR_[3] == 1u; },
         "colour keeps the low 32 bits"},
        {"<G NG='50000'/>", true,
         [](const SG_PARAM_BLOCK& b) { return b.SG_MASTER_FINAL_UNIT_HSIZE == 0.5f; }, "unit size follows label size"},
        {"<G PN='3'/>", true, [](const SG_PARAM_BLOCK& b) { return b.FFX_PARAM[52] == 0.0f && b.FFX_PARAM[53] == 0.0f; },
         "buttons draw no arc"},
        {"<G E='Cutoff' K='yes' L=' true' LS='0'/>", true,
         [](const SG_PARAM_BLOCK& b) {
             return juce::String(b.SG_NAME) == "Cutoff" && b.SG_IS_MASTER && b.SG_IS_CONNECTED_TO_MASTER
                    && !b.SG_GENERATES_VORN_TRIGS;
         },
         "text and bools"},
        {"<G PT4=' -7x' O='abc'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SGC_P[4] == -7 && b.SG_MODE == 0; },
         "integers read like atoi"},
        {"<G mc='50000'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.1f; }, "keys match case"},
        // Values from outside are checked.
        {"<G D='99999999999999999999' GI='-99999999999'/>", true,
         [](const SG_PARAM_BLOCK& b) {
             return b.ID_SG == std::numeric_limits<int32_t>::max() && b.SG_VPG[0] == std::numeric_limits<int32_t>::min();
         },
         "integers saturate"},
        {"<G SG_GUI_W='nan' SG_GUI_X='7' PS4='-3'/>", false,
         [](const SG_PARAM_BLOCK& b) { return b.SG_GUI_W == 0.1f && b.SG_GUI_X == 1.0f && b.SGC_GUI_FOLLOW_OUT[4] == 0.0f; },
         "positions clamped, NaN is the default"},
        {"<G PS4='250000'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SGC_GUI_FOLLOW_OUT[4] == 1.0f; },
         "inputs clamped"},
        {"<G PJ='0' PK='-3' PG='0'/>", true,
         [](const SG_PARAM_BLOCK& b) { return b.SG_GRID_X == 2 && b.SG_GRID_Y == 2 && b.SG_SYNC_BAR_IN_SECOND == 4.0; },
         "grids at least 2, bar length positive"},
        {"<G PJ='65' PK='1000000'/>", true, [](const SG_PARAM_BLOCK& b) { return b.SG_GRID_X == 64 && b.SG_GRID_Y == 64; },
         "grids at most 64"},
        {"<G FFX_PARAM7='1e300' I8='1'/>", false,
         [](const SG_PARAM_BLOCK& b) { return b.FFX_PARAM[7] == std::numeric_limits<float>::max(); },
         "floats stay in range"},
    };
    // Each case reads into a fresh generator, so no value carries from one case to the next.
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(*read_full(c.xml, c.short_keys)->block)) << c.what << ": " << c.xml;
}

TEST(SGFullForm, AllShapesChildReplacesTheStackWhateverItsCase)
{
    // The child's tag is upper case here, while the preset writer uses lower case, and the 30000
    // values read as 0.3 on the same 1/100000 scale; the two shapes read give one prepared pair.
    auto sg = read_full("<G><ALL_SHAPES HS='2'><SH0 nos='1'><S0 b='30000' f='30000'/></SH0>"
                        "<SH1 nos='1'><S0/></SH1></ALL_SHAPES></G>",
                        true);
    ASSERT_EQ(sg->shapes.size(), 2u);
    EXPECT_EQ(sg->morph_start.size(), 1u);
    EXPECT_NEAR(sg->shapes[0]->segments[0].y1, 0.3f, 1e-6f);

    // Without the child the default one-shape stack is kept.
    auto kept = read_full("<G O='1'/>", true);
    EXPECT_EQ(kept->shapes.size(), 1u);
}

TEST(SGPresetForm, ShortAndLongFormsRoundTrip)
{
    for (bool short_keys : {true, false})
    {
        SCOPED_TRACE(short_keys ? "short keys" : "long keys");
        SG source;
        source.block->SG_GUI_POS_CURRENT_IN = 0.123456f;
        source.block->SG_GUI_POS_FOLLOW_OUT = 0.75f;
        source.block->SG_GRID_X = 8;
        source.block->SG_PENCIL_MODE = 3;
        source.block->SG_SHAPE_MORPH_MODE = 2;
        set_flat_stack(source, {0.1f, 0.9f});
        juce::XmlElement element("SG");
        source.fill_XML_this_PRESET(&element, short_keys, true);
        if (short_keys)
        {
            // 0.123456 is written as 12346, the value times 100000 rounded, which is why the short
            // form reads back 0.12346.
            EXPECT_EQ(element.getStringAttribute("PA"), "12346");
            EXPECT_FALSE(element.hasAttribute("PB"));
            EXPECT_EQ(element.getStringAttribute("HS"), "1");
        }
        else
        {
            EXPECT_TRUE(element.hasAttribute("SG_GUI_POS_CURRENT_IN"));
            EXPECT_EQ(element.getStringAttribute("has_shape"), "1");
        }
        // The shapes are written as the last child element.
        ASSERT_EQ(element.getChildElement(element.getNumChildElements() - 1)->getTagName(), "all_shapes");

        SG copy;
        copy.load_XML_this_PRESET(&element, short_keys);
        // The long form keeps the full value, while the short form loses the digits past the
        // fifth.
        EXPECT_NEAR(copy.block->SG_GUI_POS_CURRENT_IN, short_keys ? 0.12346f : 0.123456f, 1e-7f);
        EXPECT_EQ(copy.block->SG_GUI_POS_FOLLOW_OUT, 0.75f);
        EXPECT_EQ(copy.block->SG_GRID_X, 8);
        EXPECT_EQ(copy.block->SG_PENCIL_MODE, 3);
        EXPECT_EQ(copy.block->SG_SHAPE_MORPH_MODE, 2);
        ASSERT_EQ(copy.shapes.size(), 2u);
        EXPECT_NEAR(copy.shapes[1]->segments[0].y1, 0.9f, 0.00001f);
        EXPECT_EQ(copy.morph_start.size(), 1u);
    }
}

TEST(SGPresetForm, WithoutShapeOnlyTheKnobPositionsChange)
{
    SG source;
    source.block->SG_GUI_POS_CURRENT_OUT = 0.5f;
    source.block->SG_GRID_X = 4;
    juce::XmlElement element("SG");
    // Leaving out the shape writes HS 0 and neither the grid key nor any child element.
    source.fill_XML_this_PRESET(&element, true, false);
    EXPECT_EQ(element.getStringAttribute("HS"), "0");
    EXPECT_FALSE(element.hasAttribute("PJ"));
    EXPECT_EQ(element.getNumChildElements(), 0);

    SG target;
    set_flat_stack(target, {0.3f, 0.6f, 0.8f});
    target.block->SG_GRID_X = 12;
    target.block->SG_SHAPE_MORPH_MODE = 0;
    // Loading applies the knob position but keeps the target's grid, morph mode and three-shape
    // stack.
    target.load_XML_this_PRESET(&element, true);
    EXPECT_EQ(target.block->SG_GUI_POS_CURRENT_OUT, 0.5f);
    EXPECT_EQ(target.block->SG_GRID_X, 12);
    EXPECT_EQ(target.block->SG_SHAPE_MORPH_MODE, 0);
    EXPECT_EQ(target.shapes.size(), 3u);

    // A null element changes nothing.
    target.load_XML_this_PRESET(nullptr, true);
    EXPECT_EQ(target.block->SG_GUI_POS_CURRENT_OUT, 0.5f);
}
