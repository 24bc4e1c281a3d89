/*
 * Checks FX_Catalogue, the static table of effect kinds, by what init_param writes into a shape
 * generator's SG_PARAM_BLOCK. For each type it checks the label, ids, unit, display mode, default
 * and knob rectangle, alongside the catalogue's own getters. The file keeps its own summary of
 * every kind (kSummary). It recomputes each knob's expected rectangle from the layout formula in
 * expected_rect and compares it with what the catalogue writes. Ids 12–59 are empty kinds with one
 * placeholder parameter, ids outside the table have none, and an out-of-range type or index must
 * leave the block untouched.
 */
#include "engine/FX_Catalogue.h"

#include "shapes/SG.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

// Distinct non-zero ids, one of them negative, so swapped or zeroed ids show up in the blocks.
constexpr int kRack = 3;
constexpr int kLevel = -2;
constexpr int kSlot = 5;
constexpr float kTol = 1e-6f;

// A fresh shape generator with parameter index of kind type written into it.
SG_PARAM_BLOCK init_block(int type, int index)
{
    // The returned value copies the block, so it stays valid after sg goes out of scope.
    SG sg;
    FX_Catalogue::init_param(&sg, type, index, kRack, kLevel, kSlot);
    return *sg.block;
}

// One kind as the catalogue should lay it out: its parameter count, whether knobs sit in two rows,
// the number of layout columns, and the column of the first ordinary knob.
struct KindSummary
{
    int type;
    const char* name;
    int count;
    bool two_rows;
    int columns;
    int first_column;
};

// The kinds as the menu and the panel layout know them.
const KindSummary kSummary[] = {
    { 0, "Delay", 6, false, 10, 2 },
    { 1, "Filter", 6, false, 10, 2 },
    { 2, "Distortion", 5, false, 10, 2 },
    { 3, "Flanger/Chorus", 6, false, 10, 2 },
    { 4, "Phaser", 5, false, 10, 2 },
    { 5, "Reverb", 4, false, 10, 2 },
    { 6, "Volume", 5, false, 10, 2 },
    { 7, "Ring/Amp Mod", 11, false, 10, 2 },
    { 8, "Bit/Samplerate", 6, false, 10, 2 },
    { 9, "OldFilter", 6, false, 10, 2 },
    { 10, "MegaVerb", 9, false, 10, 1 },
    { 11, "Vask", 11, false, 10, 2 },
    { 60, "Norvale Color Me", 16, false, 18, 1 },
    { 61, "Norvale Compex", 9, false, 10, 1 },
    { 62, "Norvale Delay", 12, false, 13, 1 },
    { 63, "Norvale Diode Clipper", 6, false, 10, 2 },
    { 64, "Norvale Dist 3", 16, true, 16, 0 },
    { 65, "Norvale Dist APF", 5, false, 10, 2 },
    { 66, "Norvale Disto 2X", 20, true, 26, 0 },
    { 67, "Norvale Disto PWM", 3, false, 10, 2 },
    { 68, "Norvale Disto PWM 2", 5, false, 10, 2 },
    { 69, "Norvale Disto Simple", 5, false, 10, 2 },
    { 70, "Norvale Dist Tone", 5, false, 10, 2 },
    { 71, "Norvale Flancho", 13, false, 15, 1 },
    { 72, "Norvale Freeverb", 10, false, 11, 1 },
    { 73, "Norvale Frequency Shifter", 3, false, 10, 2 },
    { 74, "Norvale Harmonic Tremolo", 22, true, 28, 0 },
    { 75, "Norvale Zuriv Udav", 28, true, 36, 0 },
    { 76, "Norvale Moog LPF", 12, false, 14, 1 },
    { 77, "Norvale Viviz Odadud", 11, false, 13, 1 },
    { 78, "Norvale Zevoz Ozeduver", 27, true, 36, 0 },
    { 79, "Norvale Phaser", 17, true, 23, 0 },
    { 80, "Norvale Phaser 2", 20, true, 26, 0 },
    { 81, "Norvale Pitch Shifter", 4, false, 10, 2 },
    { 82, "Norvale Vevid Edov", 21, true, 27, 0 },
    { 83, "Norvale Speaker Emulator", 9, false, 11, 1 },
    { 84, "Norvale Squeezer", 7, false, 10, 2 },
    { 85, "Norvale Tremolo", 7, false, 10, 2 },
    { 86, "Norvale Wah", 4, false, 10, 2 },
    { 87, "Norvale Wah 2", 4, false, 10, 2 },
};

// A linear search. Empty kinds and unknown ids are not in the table and give null.
const KindSummary* summary_of(int type)
{
    for (const KindSummary& kind : kSummary)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// One-row knobs that leave the column sequence.
int one_row_column(const KindSummary& kind, int index, const std::string& name)
{
    if (name == "On")
        return 0;
    if (name == "Dry/Wet")
        return kind.columns;
    if (kind.type == 7 && name == "Scale")
        return 1;
    if (kind.type == 7 && name == "Vask")
        return 8;
    if (kind.type == 7 && name == "Volume")
        return 9;
    if (kind.type == 11 && name == "Volume")
        return 1;
    return index + kind.first_column;
}

struct Rect
{
    float x, y, w, h;
};

// x is the left edge of a knob centred on its column. For the Delay's "Time", w = 0.78 / 10 =
// 0.078 and the column is 2, giving 0.1166 + 0.156 − 0.039 = 0.2336. Two-row kinds use a fixed
// width whose half is 0.0229358. On and Dry/Wet are centred vertically, and ordinary knobs go in
// pairs: index / 2 + 1 picks the pair, even indices take the top row and odd indices the lower.
// For "Gain" in type 64, index 1, w = 0.04875, so x = 0.1166 + 0.0975 − 0.0229358 = 0.1911642 and
// y = 0.5.
Rect expected_rect(const KindSummary& kind, int index, const std::string& name)
{
    const float w = 0.78f / kind.columns;
    if (!kind.two_rows)
        return { 0.1166f + one_row_column(kind, index, name) * w - w / 2, 0.075f, w, 0.85f };
    if (name == "On")
        return { 0.1166f - 0.0229358f, 0.25f, 0.0458716f, 0.5f };
    if (name == "Dry/Wet")
        return { 0.1166f + kind.columns * w - 0.0229358f, 0.25f, 0.0458716f, 0.5f };
    return { 0.1166f + 2 * w * (index / 2 + 1) - 0.0229358f, index % 2 == 0 ? 0.0f : 0.5f, 0.0458716f, 0.5f };
}

void expect_rect(const SG_PARAM_BLOCK& b, const Rect& r)
{
    // All four edges are compared within kTol, since the layout is computed in float.
    EXPECT_NEAR(b.SG_GUI_X, r.x, kTol);
    EXPECT_NEAR(b.SG_GUI_Y, r.y, kTol);
    EXPECT_NEAR(b.SG_GUI_W, r.w, kTol);
    EXPECT_NEAR(b.SG_GUI_H, r.h, kTol);
}

TEST(FX_Catalogue, EveryIdHasItsCountNameSwitchesAndLayout)
{
    // The loop runs to kTypeCount inclusive, so the id one past the last kind is checked as well.
    for (int type = -1; type <= FX_Catalogue::kTypeCount; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        const KindSummary* kind = summary_of(type);
        const bool empty = type >= 12 && type <= 59;
        // Ids in the summary use its count, the empty kinds 12–59 have one parameter, and any
        // other id has none.
        const int expected_count = kind != nullptr ? kind->count : empty ? 1 : 0;
        ASSERT_EQ(FX_Catalogue::get_param_count(type), expected_count);
        if (kind == nullptr)
            continue;

        juce::String menu_name;
        // The name is appended to the text (see GetFxNameAppendsToWhatTheTextHolds), so it starts
        // empty.
        _GET_FX_NAME(menu_name, type);
        EXPECT_EQ(menu_name, juce::String(kind->name));

        int on_count = 0;
        int dry_wet_count = 0;
        for (int i = 0; i < kind->count; ++i)
        {
            SCOPED_TRACE("index " + std::to_string(i));
            const std::string name = FX_Catalogue::get_param_name(type, i);
            const SG_PARAM_BLOCK b = init_block(type, i);
            const float d = FX_Catalogue::get_param_default(type, i);

            EXPECT_EQ(std::string(b.SG_NAME), name + ":" + kind->name);
            EXPECT_EQ(b.ID_RK, kRack);
            EXPECT_EQ(b.ID_LV, kLevel);
            EXPECT_EQ(b.ID_FX, kSlot);
            EXPECT_EQ(b.ID_SG, i);
            EXPECT_EQ(b.SG_MODE, 0);
            // The catalogue writes its default into all four position fields and keeps SHOWS_IS
            // equal to SHOWS_AS.
            EXPECT_EQ(b.SG_GUI_SHOWS_IS, b.SG_GUI_SHOWS_AS);
            EXPECT_EQ(b.SG_GUI_SHOWS_AS_FORCED, -1);
            EXPECT_EQ(b.SG_UNIT, FX_Catalogue::get_param_unit(type, i));
            EXPECT_GE(d, 0.0f);
            EXPECT_LE(d, 1.0f);
            EXPECT_EQ(b.SG_GUI_POS_CURRENT_IN, d);
            EXPECT_EQ(b.SG_GUI_POS_CURRENT_OUT, d);
            EXPECT_EQ(b.SG_GUI_POS_FOLLOW_OUT, d);
            EXPECT_EQ(b.SG_GUI_POS_DEFAULT, d);
            EXPECT_FALSE(b.value_changed);
            expect_rect(b, expected_rect(*kind, i, name));

            // On and Dry/Wet are recognised by name. Each kind must have exactly one of each, at
            // the index its getter reports, with fixed units 11 and 12.
            EXPECT_EQ(b.is_on_switch, name == "On");
            EXPECT_EQ(b.is_dry_wet, name == "Dry/Wet");
            if (b.is_on_switch)
            {
                ++on_count;
                EXPECT_EQ(FX_Catalogue::get_on_index(type), i);
                EXPECT_EQ(b.SG_UNIT, 11);
                EXPECT_EQ(b.SG_GUI_SHOWS_AS, FX_Catalogue::kSwitch);
            }
            if (b.is_dry_wet)
            {
                ++dry_wet_count;
                EXPECT_EQ(FX_Catalogue::get_dry_wet_index(type), i);
                EXPECT_EQ(b.SG_UNIT, 12);
            }
        }
        EXPECT_EQ(on_count, 1);
        EXPECT_EQ(dry_wet_count, 1);
    }
}

TEST(FX_Catalogue, UsesExactlyTheKnownUnitCodes)
{
    std::set<int> used;
    // Empty kinds are included. They keep the fresh shape generator's unit, 0, which is why 0
    // appears in the known set. Comparing sets means no unused code is listed and no unlisted code
    // is used.
    for (int type = 0; type < FX_Catalogue::kTypeCount; ++type)
        for (int i = 0; i < FX_Catalogue::get_param_count(type); ++i)
            used.insert(init_block(type, i).SG_UNIT);
    const std::set<int> known = { 0, 3, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 49, 50, 53, 57 };
    EXPECT_EQ(used, known);
}

TEST(FX_Catalogue, GetFxNameAppendsToWhatTheTextHolds)
{
    struct Case
    {
        const char* before;
        int type;
        const char* after;
    };
    // Ids 12 and 59 bracket the empty kinds, which append "--". Ids 88 and −1 append nothing.
    const Case cases[] = {
        { "", 0, "Delay" },
        { "Menu: ", 7, "Menu: Ring/Amp Mod" },
        { "x", 12, "x--" },
        { "x", 59, "x--" },
        { "x", 60, "xNorvale Color Me" },
        { "x", 87, "xNorvale Wah 2" },
        { "x", 88, "x" },
        { "x", -1, "x" },
    };
    for (const Case& c : cases)
    {
        juce::String text(c.before);
        _GET_FX_NAME(text, c.type);
        EXPECT_EQ(text, juce::String(c.after)) << "type " << c.type;
    }
}

TEST(FX_Catalogue, KnobsSitAtTheWorkedLayoutValues)
{
    struct Case
    {
        int type;
        int index;
        Rect rect;
    };
    // For the Delay, "On" at column 0 gives 0.1166 − 0.039 = 0.0776 and "Dry/Wet" at column 10
    // gives 0.1166 + 0.78 − 0.039 = 0.8576.
    const Case cases[] = {
        { 0, 0, { 0.2336f, 0.075f, 0.078f, 0.85f } },       // Delay "Time"
        { 0, 5, { 0.0776f, 0.075f, 0.078f, 0.85f } },       // Delay "On"
        { 0, 2, { 0.8576f, 0.075f, 0.078f, 0.85f } },       // Delay "Dry/Wet"
        { 0, 3, { 0.4676f, 0.075f, 0.078f, 0.85f } },       // Delay "Send", column 5
        { 0, 4, { 0.5456f, 0.075f, 0.078f, 0.85f } },       // Delay "L/R", column 6
        { 64, 1, { 0.1911642f, 0.5f, 0.0458716f, 0.5f } },  // Dist 3 "Gain"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(c.index));
        expect_rect(init_block(c.type, c.index), c.rect);
        float x, y, w, h;
        // get_knob_rect must report the same x that init_param writes into the block.
        ASSERT_TRUE(FX_Catalogue::get_knob_rect(c.type, c.index, x, y, w, h));
        EXPECT_NEAR(x, c.rect.x, kTol);
    }
}

TEST(FX_Catalogue, DelayLeavesColumnFourEmpty)
{
    // Column 4 is at 0.3896. The Delay's index 2 is Dry/Wet and moves to the last column, so index
    // + 2 never lands on column 4.
    const float column_4_x = 0.1166f + 4 * 0.078f - 0.039f;
    for (int i = 0; i < FX_Catalogue::get_param_count(0); ++i)
        EXPECT_GT(std::abs(init_block(0, i).SG_GUI_X - column_4_x), 0.01f) << "index " << i;
}

// With an odd count of ordinary knobs, the last one has an even index and goes to the top row. No
// other knob may share its column, so the lower place beneath it stays empty.
TEST(FX_Catalogue, TwoRowKindsWithAnOddCountLeaveTheLastLowerKnobEmpty)
{
    struct Case
    {
        int type;
        int ordinary;   // parameters besides On and Dry/Wet
    };
    const Case cases[] = { { 78, 25 }, { 79, 15 }, { 82, 19 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        ASSERT_EQ(FX_Catalogue::get_param_count(c.type), c.ordinary + 2);
        // The test takes the ordinary knobs to be indices 0 to ordinary − 1, so the last one is
        // ordinary − 1.
        const SG_PARAM_BLOCK last = init_block(c.type, c.ordinary - 1);
        EXPECT_EQ(last.SG_GUI_Y, 0.0f);
        for (int i = 0; i < c.ordinary + 2; ++i)
        {
            const SG_PARAM_BLOCK b = init_block(c.type, i);
            if (i != c.ordinary - 1 && std::abs(b.SG_GUI_X - last.SG_GUI_X) < kTol)
                ADD_FAILURE() << "index " << i << " shares the last pair's column";
        }
    }
}

TEST(FX_Catalogue, LabelsJoinParameterAndKindNames)
{
    struct Case
    {
        int type;
        int index;
        const char* label;
    };
    // A label is the parameter name, a colon and the kind name. An empty kind gives "NA:--".
    const Case cases[] = {
        { 0, 0, "Time:Delay" },
        { 11, 7, "Vask:Vask" },
        { 6, 2, "Main D/W:Volume" },
        { 12, 0, "NA:--" },
        { 62, 11, "On:Norvale Delay" },
        { 75, 9, "0_TIME_MULT:Norvale Zuriv Udav" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(init_block(c.type, c.index).SG_NAME, c.label);
}

TEST(FX_Catalogue, EmptyKindsKeepTheShapeGeneratorsModeUnitAndDisplay)
{
    for (int type = 12; type <= 59; ++type)
    {
        SCOPED_TRACE("type " + std::to_string(type));
        // A fresh block for an empty kind has mode 1, unit 0, display 0 and default 0. It is
        // flagged as neither On nor Dry/Wet, and it sits at the column-2 rectangle of a ten-column
        // layout.
        const SG_PARAM_BLOCK fresh = init_block(type, 0);
        EXPECT_STREQ(fresh.SG_NAME, "NA:--");
        EXPECT_EQ(fresh.SG_MODE, 1);
        EXPECT_EQ(fresh.SG_UNIT, 0);
        EXPECT_EQ(fresh.SG_GUI_SHOWS_AS, 0);
        EXPECT_EQ(fresh.SG_GUI_POS_DEFAULT, 0.0f);
        EXPECT_FALSE(fresh.is_on_switch);
        EXPECT_FALSE(fresh.is_dry_wet);
        EXPECT_EQ(FX_Catalogue::get_on_index(type), -1);
        EXPECT_EQ(FX_Catalogue::get_dry_wet_index(type), -1);
        expect_rect(fresh, { 0.2336f, 0.075f, 0.078f, 0.85f });

        // Values written beforehand survive init_param for empty kinds. The only change is that
        // SHOWS_IS is made to follow SHOWS_AS.
        SG sg;
        sg.block->SG_MODE = 2;
        sg.block->SG_UNIT = 9;
        sg.block->SG_GUI_SHOWS_AS = 1;
        FX_Catalogue::init_param(&sg, type, 0, kRack, kLevel, kSlot);
        EXPECT_EQ(sg.block->SG_MODE, 2);
        EXPECT_EQ(sg.block->SG_UNIT, 9);
        EXPECT_EQ(sg.block->SG_GUI_SHOWS_AS, 1);
        EXPECT_EQ(sg.block->SG_GUI_SHOWS_IS, 1);
    }
}

// A prior display mode of 5 survives on the stepped parameters listed as kept; the others are
// reset to kKnob. The last row shows that Filter's "Type" is reset while OldFilter's is kept.
TEST(FX_Catalogue, SteppedParametersKeepTheirDisplayMode)
{
    struct Case
    {
        int type;
        int index;
        bool kept;
    };
    const Case cases[] = {
        { 7, 2, true },    // Ring/Amp Mod "OSC"
        { 7, 8, true },    // "Scale"
        { 7, 9, true },    // "Vask"
        { 7, 10, true },   // "Volume"
        { 7, 5, false },   // "Modulation"
        { 11, 2, true },   // Vask "OSC"
        { 11, 6, true },   // "Scale"
        { 11, 7, true },   // "Vask"
        { 11, 8, true },   // "Volume"
        { 11, 5, false },  // "Trigs"
        { 8, 2, true },    // Bit/Samplerate "WS"
        { 9, 2, true },    // OldFilter "Type"
        { 1, 2, false },   // Filter "Type"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(c.index));
        SG sg;
        sg.block->SG_GUI_SHOWS_AS = 5;
        FX_Catalogue::init_param(&sg, c.type, c.index, kRack, kLevel, kSlot);
        EXPECT_EQ(sg.block->SG_GUI_SHOWS_AS, c.kept ? 5 : FX_Catalogue::kKnob);
        EXPECT_EQ(sg.block->SG_GUI_SHOWS_IS, sg.block->SG_GUI_SHOWS_AS);
        EXPECT_EQ(sg.block->SG_MODE, 0);
    }
}

TEST(FX_Catalogue, OutOfRangeLeavesTheBlockUntouched)
{
    struct Case
    {
        int type;
        int index;
    };
    // {12, 1} asks past an empty kind's single parameter, and {87, 4} asks past the four
    // parameters of type 87.
    const Case cases[] = { { -1, 0 }, { 88, 0 }, { 0, -1 }, { 0, 6 }, { 12, 1 }, { 87, 4 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(c.index));
        SG sg;
        unsigned char before[sizeof(SG_PARAM_BLOCK)];
        // Comparing the block byte for byte catches a write to any field, not just those the other
        // tests read.
        std::memcpy(before, sg.block.get(), sizeof before);
        FX_Catalogue::init_param(&sg, c.type, c.index, kRack, kLevel, kSlot);
        EXPECT_EQ(std::memcmp(before, sg.block.get(), sizeof before), 0);

        // −7 sentinels show that a failed lookup leaves its output parameters alone.
        float x = -7.0f, y = -7.0f, w = -7.0f, h = -7.0f;
        EXPECT_FALSE(FX_Catalogue::get_knob_rect(c.type, c.index, x, y, w, h));
        EXPECT_EQ(x, -7.0f);
        EXPECT_EQ(FX_Catalogue::get_param_name(c.type, c.index), nullptr);
        EXPECT_EQ(FX_Catalogue::get_param_default(c.type, c.index), 0.0f);
    }
    // Passes a null shape generator and expects init_param simply to return.
    FX_Catalogue::init_param(nullptr, 0, 0, kRack, kLevel, kSlot);
}

// Kinds of the built-in chain, every parameter: default, unit and display mode.
TEST(FX_Catalogue, BuiltInChainKindsStartAtTheirDefaults)
{
    // One parameter's expected default, unit code and display mode, listed in index order.
    struct Row
    {
        float value;
        int unit;
        int shows_as;
    };
    struct Case
    {
        int type;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        { 11,
          { { 0.1f, 3, 0 }, { 0.5f, 49, 1 }, { 0.0f, 15, 0 }, { 0.0f, 7, 0 }, { 0.5f, 10, 1 }, { 0.0f, 57, 0 },
            { 0.0f, 50, 0 }, { 0.0f, 7, 0 }, { 1.0f, 14, 0 }, { 0.3f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 8, { { 0.5f, 7, 0 }, { 0.5f, 7, 0 }, { 0.0f, 17, 0 }, { 0.1f, 14, 0 }, { 0.1f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 76,
          { { 0.0f, 25, 0 }, { 0.0f, 7, 0 }, { 0.8f, 7, 0 }, { 0.2f, 7, 0 }, { 0.0f, 7, 0 }, { 0.0f, 7, 0 },
            { 0.0f, 7, 0 }, { 0.0f, 7, 3 }, { 0.5f, 7, 1 }, { 0.0f, 7, 0 }, { 0.0f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 69, { { 0.15f, 7, 0 }, { 0.0f, 7, 0 }, { 0.0f, 7, 0 }, { 1.0f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 1, { { 0.8f, 19, 0 }, { 0.4f, 7, 0 }, { 0.0f, 7, 0 }, { 0.5f, 10, 1 }, { 1.0f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 61,
          { { 0.5f, 7, 0 }, { 0.5f, 7, 0 }, { 0.5f, 7, 0 }, { 0.25f, 7, 0 }, { 0.25f, 7, 0 }, { 0.5f, 7, 0 },
            { 0.25f, 7, 0 }, { 1.0f, 12, 0 }, { 1.0f, 11, 3 } } },
        { 6, { { 1.0f, 14, 0 }, { 0.5f, 10, 1 }, { 0.0f, 11, 3 }, { 1.0f, 12, 0 }, { 1.0f, 11, 3 } } },
    };
    for (const Case& c : cases)
    {
        // The rows must cover every parameter of the kind, so a parameter added to the catalogue
        // fails here until it gets a row.
        ASSERT_EQ(FX_Catalogue::get_param_count(c.type), (int) c.rows.size()) << "type " << c.type;
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(i));
            const SG_PARAM_BLOCK b = init_block(c.type, (int) i);
            // Exact float equality, since the expected defaults must be the very values the
            // catalogue writes.
            EXPECT_EQ(b.SG_GUI_POS_DEFAULT, c.rows[i].value);
            EXPECT_EQ(b.SG_UNIT, c.rows[i].unit);
            EXPECT_EQ(b.SG_GUI_SHOWS_AS, c.rows[i].shows_as);
        }
    }
}

TEST(FX_Catalogue, SpotCheckedParametersMatchTheirKinds)
{
    struct Case
    {
        int type;
        int index;
        const char* name;
        float value;
        int unit;
        int shows_as;
    };
    const Case cases[] = {
        { 0, 0, "Time", 0.1f, 0, 0 },
        { 3, 2, "Invert", 0.0f, 11, 3 },
        { 3, 0, "Position", 0.2f, 20, 0 },
        { 4, 0, "Position", 0.2f, 21, 0 },
        { 5, 2, "Dry/Wet", 0.3f, 12, 0 },
        { 7, 5, "Modulation", 0.0f, 53, 0 },
        { 9, 2, "Type", 0.0f, 18, 0 },
        { 10, 5, "R_Rnd 1", 0.5f, 7, 0 },
        { 60, 3, "Transp", 0.5f, 13, 1 },
        { 60, 4, "N.Form", 0.0f, 22, 0 },
        { 60, 12, "Type 4", 0.6f, 23, 0 },
        { 60, 13, "Set 4", 0.0f, 24, 0 },
        { 62, 4, "L Filter", 0.5f, 7, 1 },
        { 62, 8, "R Filter", 0.0f, 7, 0 },
        { 65, 1, "Slewrate", 0.0f, 19, 0 },
        { 71, 3, "Fdbk", 0.7f, 7, 1 },
        { 75, 22, "3_NOTE", 0.5f, 7, 0 },
        { 78, 22, "B8 Freq", 0.8f, 7, 0 },
        { 80, 17, "Phase Set", 0.5f, 7, 1 },
        { 84, 4, "Type", 0.5f, 7, 0 },
        { 85, 1, "Amount", 1.0f, 7, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(c.index));
        // Each row checks the name together with the default, unit and display mode, so a
        // parameter placed at the wrong index shows up.
        const SG_PARAM_BLOCK b = init_block(c.type, c.index);
        EXPECT_STREQ(FX_Catalogue::get_param_name(c.type, c.index), c.name);
        EXPECT_EQ(b.SG_GUI_POS_DEFAULT, c.value);
        EXPECT_EQ(b.SG_UNIT, c.unit);
        EXPECT_EQ(b.SG_GUI_SHOWS_AS, c.shows_as);
    }
}

}   // namespace
