/*
 * Tests the audio path and panel records of a chain. The audio checks cover process_Stereo in
 * stopped and playing modes, bar length and tempo-change tracking, and how a resync request is
 * used up. The record checks cover the order in which queued records are drained from the root and
 * its slots, splitting colour words, and the element lists in the display record 510. playing_at
 * builds a playing host position. Block holds a 64-sample stereo signal and a trigger block.
 * Drained takes the root's queue and releases every record when it goes out of scope.
 * ChainPanelLayout builds one level of 23 knobs without rectangles to check the automatic grid.
 */
#include "chain/ENGINE_FX_CHAIN.h"
#include "engine/COMMAND_POST.h"
#include "engine/Engine_FX.h"
#include "engine/FFX_Element.h"
#include "shapes/SG.h"
#include "shapes/SG_TRIG_BLOCK.h"
#include "support/StructureDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using Position = juce::AudioPlayHead::CurrentPositionInfo;

Position playing_at(double bpm, int numerator, int denominator)
{
    Position p;
    // Resets every field first, so position fields other than tempo and signature hold defined
    // values.
    p.resetToDefault();
    p.bpm = bpm;
    p.timeSigNumerator = numerator;
    p.timeSigDenominator = denominator;
    p.isPlaying = true;
    return p;
}

struct Block
{
    float left[64];
    float right[64];
    SG_TRIG_BLOCK trigs;

    Block()
    {
        for (int i = 0; i < 64; ++i)
        {
            // Right is left times -0.5, so the channels differ and a swap or mix of them would
            // change the bytes that memcmp compares.
            left[i] = std::sin(0.1f * static_cast<float>(i));
            right[i] = -0.5f * left[i];
        }
    }
};

std::vector<FFX_Element*>& display_records(COMMAND_POST& record)
{
    // Only valid for a record whose data holds an element vector, as the 510 record does in these
    // tests.
    return *static_cast<std::vector<FFX_Element*>*>(record.data);
}

// Drains the root and returns its 510 record (or null) and the others' numbers.
struct Drained
{
    explicit Drained(Engine_FX_Chain& chain) { chain.COMMAND_get_ENGINE_POST_to_GUI(&records); }
    // Releases each record even when an ASSERT leaves the test before the end.
    ~Drained()
    {
        for (COMMAND_POST* record : records)
            COMMAND_POST_release(record);
    }
    // Returns the first record with that command number, or null.
    COMMAND_POST* find(int command) const
    {
        for (COMMAND_POST* record : records)
            if (record->command == command)
                return record;
        return nullptr;
    }
    std::vector<COMMAND_POST*> records;
};
}   // namespace

TEST(ChainProcessing, StoppedModeRunsTheGraphButLeavesTheAudioBitIdentical)
{
    ChainUnderTest t;
    t.load_built_in();
    Engine_FX_Chain& c = *t.chain;
    ASSERT_TRUE(c.resync_requested());

    Position p = playing_at(120.0, 4, 4);
    p.isPlaying = false;
    Block block;
    // Built by the same constructor, so it holds the unprocessed signal for the byte comparison.
    const Block original;
    for (int k = 0; k < 8; ++k)
        c.process_Stereo(true, &p, block.left, block.right, nullptr, nullptr, block.trigs.words, 64);
    EXPECT_EQ(std::memcmp(block.left, original.left, sizeof(block.left)), 0);
    EXPECT_EQ(std::memcmp(block.right, original.right, sizeof(block.right)), 0);
    EXPECT_FALSE(c.resync_requested()) << "the graph ran";
    // 120 bpm in 4/4 gives 4 beats of 0.5 s, that is 2.0 s per bar.
    EXPECT_DOUBLE_EQ(c.get_seconds_per_bar(), 2.0);
}

TEST(ChainProcessing, PlayingRunsEverySlotOnTheSameBuffersWithoutCrashing)
{
    ChainUnderTest t;
    t.load_built_in();
    Position p = playing_at(120.0, 4, 4);
    Block block;
    float dry_left[64], dry_right[64];
    // The output of each sub-block is fed back as the next input, while the dry buffers get a copy
    // of it first. Triggers are cleared and the play position moves on by 64 samples each time.
    for (int k = 0; k < 200; ++k)
    {
        std::memcpy(dry_left, block.left, sizeof(dry_left));
        std::memcpy(dry_right, block.right, sizeof(dry_right));
        block.trigs = SG_TRIG_BLOCK();
        t.chain->process_Stereo(false, &p, block.left, block.right, dry_left, dry_right, block.trigs.words, 64);
        p.timeInSamples += 64;
    }
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(std::isfinite(block.left[i]) && std::isfinite(block.right[i])) << i;
}

// Bar length is numerator × 60 / bpm: 3 × 0.5 = 1.5 s, and at 60 bpm in 2/4, 2 × 1 = 2.0 s. A
// tempo that is zero, negative, NaN or infinite, or a numerator of zero or below, is ignored: the
// change flag stays down and the last length is kept. Returning to 120 bpm in 3/8 is then no
// change.
TEST(ChainProcessing, BarLengthFollowsTempoAndSignatureAndIgnoresImpossibleOnes)
{
    struct Step
    {
        double bpm;
        int numerator;
        int denominator;
        bool changed;
        double seconds_per_bar;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Step steps[] = {
        { 120.0, 4, 4, true, 2.0 },   // the first tempo counts as a change
        { 120.0, 4, 4, false, 2.0 },
        { 120.0, 3, 4, true, 1.5 },   // numerator only
        { 120.0, 3, 4, false, 1.5 },
        { 120.0, 3, 8, true, 1.5 },   // the denominator flags but does not enter the length
        { 0.0, 3, 8, false, 1.5 },
        { -90.0, 3, 8, false, 1.5 },
        { nan, 3, 8, false, 1.5 },
        { inf, 3, 8, false, 1.5 },
        { 60.0, 0, 4, false, 1.5 },
        { 60.0, -2, 4, false, 1.5 },
        { 120.0, 3, 8, false, 1.5 },   // back to the last real signature
        { 60.0, 2, 4, true, 2.0 },
    };
    ChainUnderTest t;
    // A rebuild on the empty chain before processing; the loop passes the same buffers as dry and
    // wet.
    t.chain->Rebuild_FX_and_send_to_GUI();
    Block block;
    for (const Step& s : steps)
    {
        Position p = playing_at(s.bpm, s.numerator, s.denominator);
        t.chain->process_Stereo(false, &p, block.left, block.right, block.left, block.right, block.trigs.words, 64);
        EXPECT_EQ(t.chain->tempo_changed_in_last_sub_block(), s.changed) << s.bpm << " " << s.numerator;
        EXPECT_DOUBLE_EQ(t.chain->get_seconds_per_bar(), s.seconds_per_bar) << s.bpm << " " << s.numerator;
    }
}

TEST(ChainProcessing, ResyncRequestIsConsumedByOneSubBlock)
{
    ChainUnderTest t;
    t.chain->Rebuild_FX_and_send_to_GUI();
    // A rebuild raises the resync request, and one process_Stereo call must clear it.
    EXPECT_TRUE(t.chain->resync_requested());
    Position p = playing_at(120.0, 4, 4);
    Block block;
    t.chain->process_Stereo(false, &p, block.left, block.right, block.left, block.right, block.trigs.words, 64);
    EXPECT_FALSE(t.chain->resync_requested());
}

TEST(ChainProcessing, DrainTakesTheRootThenEachSlotsEngineThenItsNode)
{
    StructureDocument doc;
    doc.slot(6);
    doc.slot(1);
    doc.slot(6);
    doc.param(0, 0, 0, 0);
    doc.sg(0, 0);
    ChainUnderTest t;
    t.load(doc);
    Engine_FX_Chain& c = *t.chain;
    ASSERT_EQ(c.children.size(), 3u);
    // Discards the loading records, so only the seven posted below are drained.
    t.drain_numbers();

    int order = 0;
    // Each post carries the running count, which the drain returns as int_a.
    const auto post = [&order](POST_COMMAND& box) {
        box.___POST(509, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, order++, 0, 0, nullptr, nullptr);
    };
    post(c);
    for (Engine_FX_Chain* slot : c.children)
    {
        post(*slot->get_FX());
        post(*slot);
    }
    Drained drained(c);
    ASSERT_EQ(drained.records.size(), 7u);
    // The root's record comes first, then for each slot its engine's record and then the slot's
    // own.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(drained.records[static_cast<size_t>(i)]->int_a, i);
}

TEST(ChainProcessing, UpdateSyncRestartsOnlyRunningShapeGenerators)
{
    ChainUnderTest t;
    t.load_built_in();
    for (SG* sg : t.chain->structure)
        sg->block->resync_pending = false;
    Position p = playing_at(120.0, 4, 4);
    // Starting from no pending resync, only shape generators with SG_MODE 1 must be marked.
    t.chain->update_Sync(&p, true, true, 44100.0);
    for (const SG* sg : t.chain->structure)
        EXPECT_EQ(sg->block->resync_pending, sg->block->SG_MODE == 1) << sg->block->SG_NAME;
}

TEST(ChainPanel, ColourWordsSplitIntoComponents)
{
    float rgba[4];
    // 0x80FF4020 splits as 0x80 = 128 alpha, 0xFF = 255 red, 0x40 = 64 green and 0x20 = 32 blue,
    // and comes back in RGBA order as floats.
    FFX_colour_components(0x80FF4020u, rgba);
    EXPECT_EQ(rgba[0], 255.0f);
    EXPECT_EQ(rgba[1], 64.0f);
    EXPECT_EQ(rgba[2], 32.0f);
    EXPECT_EQ(rgba[3], 128.0f);
}

TEST(ChainPanel, ShowModeZeroSendsSettingsWithoutDisplayRecords)
{
    ChainUnderTest t;
    // A fresh chain is in show mode 0, so only the 505 record is queued, with int_a 0 and no
    // display record.
    t.chain->resend_MASTER_ZOLT_LOCK_WH_INFO();
    Drained drained(*t.chain);
    ASSERT_EQ(drained.records.size(), 1u);
    EXPECT_EQ(drained.records[0]->command, 505);
    EXPECT_EQ(drained.records[0]->int_a, 0);
}

// Level 0 holds 23 shape generators shown as knobs, numbers 0..17 feeding
// number 18 and 20..22 feeding number 19; none has a rectangle of its own.
class ChainPanelLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.slot(6);
        // Two slot parameters hang on shape generators 18 and 19.
        doc.param(0, 0, 0, 18);
        doc.param(0, 1, 0, 19);
        juce::XmlElement* first = nullptr;
        juce::XmlElement* second = nullptr;
        for (int n = 0; n < 23; ++n)
        {
            juce::XmlElement& e = doc.sg(0, n);
            e.setAttribute("O", 2);   // neither curve nor modulator: the repair keeps its display kind
            e.setAttribute("L", 1);
            e.setAttribute("PN", 0);
            // Pointers to 18 and 19 are kept so their inputs can be attached once all 23 exist.
            if (n == 18)
                first = &e;
            if (n == 19)
                second = &e;
        }
        // Generator 18 takes generators 0..17 as inputs 0..17, and generator 19 takes 20..22 as
        // inputs 0..2.
        for (int n = 0; n < 18; ++n)
            StructureDocument::feed(*first, n, n);
        for (int n = 20; n < 23; ++n)
            StructureDocument::feed(*second, n - 20, n);
    }

    StructureDocument doc;
};

TEST_F(ChainPanelLayout, ElementsWithoutARectangleGoOnATenByTwoGrid)
{
    ChainUnderTest t;
    t.load(doc);
    const Engine_FX_Chain& c = *t.chain;
    // Three decoration entries, the 23 knobs and the front entry.
    ASSERT_EQ(c.master.size(), 3u + 23u + 1u);
    struct Case
    {
        int position;
        float x, y;
    };
    // A cell is 0.1 wide and 0.5 high; x = (p mod 10) × 0.1 and y = ((p / 10) mod 2) × 0.5. So 13
    // gives (0.3, 0.5), and 22 wraps back to row 0, giving (0.2, 0.0).
    for (const Case& k : { Case { 13, 0.3f, 0.5f }, Case { 22, 0.2f, 0.0f }, Case { 0, 0.0f, 0.0f } })
    {
        // The expected ID_SG shows that master position 3 + p holds shape generator p.
        const SG_PARAM_BLOCK& b = *c.master[3u + static_cast<size_t>(k.position)]->block;
        EXPECT_EQ(b.ID_SG, k.position);
        EXPECT_FLOAT_EQ(b.SG_GUI_X, k.x) << k.position;
        EXPECT_FLOAT_EQ(b.SG_GUI_Y, k.y) << k.position;
        EXPECT_FLOAT_EQ(b.SG_GUI_W, 0.1f);
        EXPECT_FLOAT_EQ(b.SG_GUI_H, 0.5f);
        EXPECT_TRUE(b.SG_IS_MASTER);
        EXPECT_FALSE(b.SG_IS_CONNECTED_TO_MASTER);
    }
}

TEST_F(ChainPanelLayout, DisplayKindDecidesSlotAndElementKind)
{
    struct Case
    {
        int shows_as;
        int mode;
        bool shown;
        int kind;
    };
    const Case cases[] = {
        { 0, 2, true, FFX_KIND_KNOB },     { 6, 2, true, FFX_KIND_KNOB },
        { 3, 2, true, FFX_KIND_BUTTONS },  { 5, 2, true, FFX_KIND_SHAPE_NONE },
        { 7, 2, false, 0 },                { 8, 2, false, 0 },
        { 9, 2, false, 0 },                { 12, 2, false, 0 },
    };
    // The 510 record holds three decoration elements and the front element, plus one element when
    // the knob is shown. Display kinds 0, 6, 3 and 5 are shown; 7, 8, 9 and 12 are not.
    for (const Case& k : cases)
    {
        StructureDocument d;
        d.slot(6);
        d.param(0, 0, 0, 0);
        juce::XmlElement& e = d.sg(0, 0);
        e.setAttribute("O", k.mode);
        e.setAttribute("L", 1);
        e.setAttribute("PN", k.shows_as);
        ChainUnderTest t;
        t.load(d);
        Drained drained(*t.chain);
        COMMAND_POST* record = drained.find(510);
        ASSERT_NE(record, nullptr);
        const auto& elements = display_records(*record);
        ASSERT_EQ(elements.size(), k.shown ? 5u : 4u) << "shows as " << k.shows_as;
        EXPECT_EQ(elements[0]->kind, FFX_KIND_BACK);
        EXPECT_EQ(elements[1]->kind, FFX_KIND_PLAQUE);
        EXPECT_EQ(elements[2]->kind, FFX_KIND_PLAQUE2);
        EXPECT_EQ(elements.back()->kind, FFX_KIND_FRONT);
        if (!k.shown)
            continue;
        EXPECT_EQ(elements[3]->kind, k.kind) << "shows as " << k.shows_as;
        EXPECT_EQ(elements[3]->shape, nullptr);
        // The element has no shape, and its proportion is expected to be 6.5.
        EXPECT_FLOAT_EQ(elements[3]->proportion, 6.5f);
    }
}

TEST(ChainPanel, BuiltInShapeDisplaysCarryAShapeAndTheirLabel)
{
    ChainUnderTest t;
    t.load_built_in();
    Drained drained(*t.chain);
    COMMAND_POST* record = drained.find(510);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->int_a, 18);
    const auto& elements = display_records(*record);
    // The built-in chain's display record has one element per master entry.
    ASSERT_EQ(elements.size(), t.chain->master.size());
    // Element 3 is the first shape display; it must be the level-25 morph shape, with a shape
    // attached, the expected label prefix and x 0.63.
    const FFX_Element& sequencer = *elements[3];
    EXPECT_EQ(sequencer.level, 25);
    EXPECT_EQ(sequencer.kind, FFX_KIND_MORPH_SHAPE);
    EXPECT_NE(sequencer.shape, nullptr);
    EXPECT_EQ(std::strncmp(sequencer.label, "DRY/WET:VASKARC0", 16), 0);
    EXPECT_FLOAT_EQ(sequencer.x, 0.63f);
}
